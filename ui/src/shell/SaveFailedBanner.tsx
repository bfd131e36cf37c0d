import { useStrings } from '../i18n/StringsContext';
import './SaveFailedBanner.css';

/**
 * Lasting warning while the plan store cannot be written: the plans in this
 * window are then lost when it closes, so the user is told at once and asked
 * to export. It blocks nothing and goes when a later write succeeds.
 */
export function SaveFailedBanner({ show }: { show: boolean }) {
  const t = useStrings();
  if (!show) return null;
  return (
    <div className="vuo-save-failed" role="alert">
      <strong className="vuo-save-failed__title">Changes are not being saved</strong>
      <span>
        Vuoplan could not write your plans to this computer&apos;s storage, so recent changes will be lost when the
        program is closed. Please export the plan now (&ldquo;{t('ui.export_csv')}&rdquo; in the Calculator tab) to keep
        a backup. This notice goes away as soon as saving works again.
      </span>
    </div>
  );
}
