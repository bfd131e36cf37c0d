import { useStrings } from '../i18n/StringsContext';
import './SaveFailedBanner.css';

interface SaveFailedBannerProps {
  show: boolean;
  /** Why, in plain words, when the program's store said so ("the disk is full"). */
  reason?: string | null;
  /** Why the program could make no backup copy of the plans, though it saves them. */
  copyProblem?: string | null;
}

/**
 * Lasting warning while the plans cannot be written (or, less grave, while
 * no backup copy of them can be made): the user is told at once and why, and
 * asked to export. It blocks nothing and goes when a later write
 * succeeds. In the program the changes wait in the window and are sent again
 * until they are saved; in a browser only the next change tries again.
 */
export function SaveFailedBanner({ show, reason, copyProblem = null }: SaveFailedBannerProps) {
  const t = useStrings();
  if (!show && copyProblem !== null) {
    return (
      <div className="vuo-save-failed" role="alert">
        <strong className="vuo-save-failed__title">No backup copies are being made</strong>
        <span>
          Your plans are saved, but Vuoplan could not make its backup copy of them: {copyProblem}. Vuoplan tries again
          with your changes; this notice goes away as soon as a copy is made.
        </span>
      </div>
    );
  }
  if (!show) return null;
  const exportAdvice = (
    <>Please export the plan now (&ldquo;{t('ui.export_csv')}&rdquo; in the Calculator tab) to keep a copy.</>
  );
  return (
    <div className="vuo-save-failed" role="alert">
      <strong className="vuo-save-failed__title">Changes are not being saved</strong>
      {reason ? (
        <span>
          Vuoplan could not write your plans to this computer: {reason}. Your changes are kept in this window and
          Vuoplan keeps trying to save them; this notice goes away as soon as that works. Until then, closing Vuoplan
          loses them. {exportAdvice}
        </span>
      ) : (
        <span>
          Vuoplan could not write your plans to this computer&apos;s storage, so recent changes will be lost when the
          program is closed. {exportAdvice} This notice goes away as soon as saving works again.
        </span>
      )}
    </div>
  );
}
