import { CutNote } from '../entry/CutNote';
import { useBoundedEntry } from '../entry/useBoundedEntry';
import { useStrings } from '../i18n/StringsContext';
import { Dialog, PrimaryButton, SecondaryButton } from '../shell/Dialog';

interface RenameDialogProps {
  text: string;
  /** The most a plan's name keeps (the core's limit): no more is taken. */
  nameMost: number | undefined;
  onTextChange: (text: string) => void;
  onCancel: () => void;
  onConfirm: () => void;
}

export function RenameDialog({ text, nameMost, onTextChange, onCancel, onConfirm }: RenameDialogProps) {
  const t = useStrings();
  const entry = useBoundedEntry(nameMost, "a plan's name", text);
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
        aria-describedby={entry.noteId}
        onChange={(event) => onTextChange(entry.take(event.currentTarget))}
      />
      <CutNote entry={entry} />
    </Dialog>
  );
}
