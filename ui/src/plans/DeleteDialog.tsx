import { useStrings } from '../i18n/StringsContext';
import { Dialog, PrimaryButton, SecondaryButton } from '../shell/Dialog';

interface DeleteDialogProps {
  /** The plan that Confirm deletes, named so that the right one goes. */
  planName: string;
  onCancel: () => void;
  onConfirm: () => void;
}

export function DeleteDialog({ planName, onCancel, onConfirm }: DeleteDialogProps) {
  const t = useStrings();
  return (
    <Dialog
      title="Delete?"
      role="alertdialog"
      onCancel={onCancel}
      buttons={
        <>
          <SecondaryButton onClick={onCancel}>{t('ui.cancel')}</SecondaryButton>
          <PrimaryButton onClick={onConfirm}>{t('ui.confirm')}</PrimaryButton>
        </>
      }
    >
      <p className="vuo-dialog__message">{t('ui.are_you_sure')}</p>
      <p className="vuo-dialog__plan-name">{planName}</p>
    </Dialog>
  );
}
