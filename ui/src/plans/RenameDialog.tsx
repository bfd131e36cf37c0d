import { useStrings } from '../i18n/StringsContext';
import { Dialog, PrimaryButton, SecondaryButton } from '../shell/Dialog';

interface RenameDialogProps {
  text: string;
  onTextChange: (text: string) => void;
  onCancel: () => void;
  onConfirm: () => void;
}

export function RenameDialog({ text, onTextChange, onCancel, onConfirm }: RenameDialogProps) {
  const t = useStrings();
  return (
    <Dialog
      title="Rename"
      onCancel={onCancel}
      onConfirm={onConfirm}
      buttons={
        <>
          <SecondaryButton onClick={onCancel}>{t('ui.cancel')}</SecondaryButton>
          <PrimaryButton onClick={onConfirm}>{t('ui.confirm')}</PrimaryButton>
        </>
      }
    >
      <input
        className="vuo-dialog__text-field"
        type="text"
        aria-label="Rename"
        value={text}
        onChange={(event) => onTextChange(event.target.value)}
      />
    </Dialog>
  );
}
