import type { Core } from '../core/types';
import { SHOWN_VERSION } from '../productVersion';
import { EquivalenceConverter } from './EquivalenceConverter';
import { PageFrame } from './PageFrame';
import { ReferenceTable } from './ReferenceTable';
import { VIEW_HEADING } from '../shell/viewFocus';
import './ReferencePage.css';

/** "Benzo Equiv. Table": approximate diazepam equivalents, to help choose a jump dose. */
export function ReferencePage({ core }: { core: Core }) {
  const rows = core.referenceRows();
  return (
    <PageFrame>
      <h1 className="vuo-page__heading" {...VIEW_HEADING}>
        Benzo Equiv. Table
      </h1>
      <p className="vuo-reference__disclaimer">
        The information below is provided as a quick reference and planning aid. Dose equivalence tables are{' '}
        <strong>approximate</strong> and may differ between sources and individuals.
        <strong> You use this reference at your own risk.</strong> The author takes <strong>no responsibility</strong>{' '}
        for decisions made using it, and it is up to each individual to decide whether to rely on it. Always use
        clinical judgement and consult a suitably informed clinician.
      </p>
      <section className="vuo-page__box">
        <div className="vuo-reference__title">Approximate diazepam equivalents (Ashton-style)</div>
        <p className="vuo-reference__intro">
          Approximate equivalents to <strong>diazepam 10 mg</strong>. These values are included for convenience and are
          commonly attributed to the Ashton guidance and to related clinical tables.
        </p>
        <ReferenceTable rows={rows} />
        <p className="vuo-reference__notes">
          Sources and values may differ across guidelines. Always cross-check and individualise.
          <br />
          <br />
          Tip: regularly <strong>export</strong> your data as a backup, and <strong>print</strong> a copy when possible.
        </p>
      </section>
      <EquivalenceConverter core={core} rows={rows} />
      <section className="vuo-page__box" aria-labelledby="vuo-pace-guidance">
        <h2 className="vuo-reference__title" id="vuo-pace-guidance">
          The pace of a taper
        </h2>
        <p className="vuo-reference__pace">
          A step is marked <strong>fast</strong> when it cuts more than 10% of the daily amount per 14 days, and{' '}
          <strong>very fast</strong> above 25% per 14 days. The marks follow published guidance: the joint ASAM
          guideline on benzodiazepine tapering (2025) suggests starting with 5 to 10% every 2 to 4 weeks, typically no
          more than 25% every 2 weeks, and slowing down or pausing when symptoms are significant; NICE guideline NG222
          advises taking the next step when withdrawal symptoms have resolved or are tolerable. Agree every change of
          pace with your prescriber.
        </p>
      </section>
      <p className="vuo-page__version">Version {SHOWN_VERSION}</p>
    </PageFrame>
  );
}
