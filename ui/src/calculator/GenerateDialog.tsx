import { useStrings } from '../i18n/StringsContext';
import { Dialog, PrimaryButton, SecondaryButton } from '../shell/Dialog';

interface GenerateDialogProps {
  /** The core's question: what the new rows replace, steps and diary notes counted. */
  question: string;
  /** The open plan, whose rows Continue replaces. */
  planName: string;
  onCancel: () => void;
  onContinue: () => void;
}

/** Asked before a new schedule replaces rows the user may have shaped by hand. */
export function GenerateDialog({ question, planName, onCancel, onContinue }: GenerateDialogProps) {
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
      <p className="vuo-dialog__message">{question}</p>
      <p className="vuo-dialog__plan-name">{planName}</p>
    </Dialog>
  );
}
