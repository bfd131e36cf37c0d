import { useStrings } from '../i18n/StringsContext';
import { Dialog, PrimaryButton, SecondaryButton } from '../shell/Dialog';

export function DeleteDialog({ onCancel, onConfirm }: { onCancel: () => void; onConfirm: () => void }) {
  const t = useStrings();
  return (
    <Dialog
      title="Delete?"
      onBackdropClick={onCancel}
      buttons={
        <>
          <SecondaryButton onClick={onCancel}>{t('ui.cancel')}</SecondaryButton>
          <PrimaryButton onClick={onConfirm}>{t('ui.confirm')}</PrimaryButton>
        </>
      }
    >
      <p className="vuo-dialog__message">{t('ui.are_you_sure')}</p>
    </Dialog>
  );
}
