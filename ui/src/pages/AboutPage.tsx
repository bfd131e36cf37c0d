import { ExternalLink } from '../publisher/ExternalLink';
import { PUBLISHER } from '../publisher/publisherLinks';
import { SHOWN_VERSION } from '../productVersion';
import { PageFrame } from './PageFrame';
import { VIEW_HEADING } from '../shell/viewFocus';
import './AboutPage.css';

// Shown in place of an address that this build does not carry.
const NO_ADDRESS = 'not included in this version';

export function AboutPage() {
  return (
    <PageFrame>
      <h1 className="vuo-page__heading" {...VIEW_HEADING}>
        About
      </h1>
      <div className="vuo-about__identity">
        <img className="vuo-about__logo" src="vuo-logo.png" alt="VUO logo" width={140} height={140} />
        <div>
          <div className="vuo-about__name">VUO (Vuoplan)</div>
          <div className="vuo-about__tagline">A local planner for slow, gradual tapers.</div>
        </div>
      </div>
      <p className="vuo-about__intro">
        <strong>VUO (Vuoplan)</strong> is a local desktop app made to help people plan and track slow, gradual tapers.
      </p>
      <section className="vuo-page__box">
        <h2 className="vuo-about__box-title">Important</h2>
        <p className="vuo-about__box-text">
          This app is <strong>not medical advice</strong> and is provided for informational and planning purposes only.{' '}
          <strong>You use this tool at your own risk.</strong> The author takes <strong>no responsibility</strong> for
          how it is used, and it is up to each individual to decide whether to rely on it. Everyone&apos;s situation is
          different, so always work with a suitably informed clinician.
        </p>
      </section>
      <section className="vuo-about__more">
        <h2 className="vuo-about__box-title">More info &amp; tutorials</h2>
        <ul>
          <li>
            {PUBLISHER.videoPlatform || 'Video channel'}:{' '}
            <ExternalLink url={PUBLISHER.videoChannelUrl} fallback={NO_ADDRESS} />
          </li>
          <li>
            Website: <ExternalLink url={PUBLISHER.websiteUrl} fallback={NO_ADDRESS} />
          </li>
        </ul>
      </section>
      <section className="vuo-about__backup">
        <h2 className="vuo-about__box-title">Backup recommendation</h2>
        <p className="vuo-about__box-text">
          I strongly recommend <strong>exporting</strong> your taper plans regularly as a backup, and{' '}
          <strong>printing</strong> a copy when possible.
        </p>
      </section>
      <p className="vuo-page__version">Version {SHOWN_VERSION}</p>
    </PageFrame>
  );
}
