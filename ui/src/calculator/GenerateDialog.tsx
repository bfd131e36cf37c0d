import { useStrings } from '../i18n/StringsContext';
import { Dialog, PrimaryButton, SecondaryButton } from '../shell/Dialog';

interface GenerateDialogProps {
  /** The open plan, whose rows Continue replaces. */
  planName: string;
  onCancel: () => void;
  onContinue: () => void;
}

/** Asked before a new schedule replaces rows the user may have shaped by hand. */
export function GenerateDialog({ planName, onCancel, onContinue }: GenerateDialogProps) {
  const t = useStrings();
  return (
    <Dialog
      title="Generate schedule?"
      role="alertdialog"
      onCancel={onCancel}
      buttons={
        <>
          <SecondaryButton onClick={onCancel}>{t('ui.cancel')}</SecondaryButton>
          <PrimaryButton onClick={onContinue}>Continue</PrimaryButton>
        </>
      }
    >
      <p className="vuo-dialog__message">This will regenerate the table and replace your current rows.</p>
      <p className="vuo-dialog__plan-name">{planName}</p>
    </Dialog>
  );
}
