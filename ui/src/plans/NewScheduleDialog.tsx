import { useId } from 'react';
import { CutNote } from '../entry/CutNote';
import { useBoundedEntry } from '../entry/useBoundedEntry';
import { useStrings } from '../i18n/StringsContext';
import { Dialog, PrimaryButton, SecondaryButton } from '../shell/Dialog';

interface NewScheduleDialogProps {
  name: string;
  /** The most a plan's name keeps (the core's limit): no more is taken. */
  nameMost: number | undefined;
  onNameChange: (name: string) => void;
  onCancel: () => void;
  onCreate: () => void;
}

export function NewScheduleDialog({ name, nameMost, onNameChange, onCancel, onCreate }: NewScheduleDialogProps) {
  const t = useStrings();
  const fieldId = useId();
  const entry = useBoundedEntry(nameMost, "a plan's name", name);
  return (
    <Dialog
      title={t('ui.new_schedule')}
      onCancel={onCancel}
      onConfirm={onCreate}
      buttons={
        <>
          <SecondaryButton onClick={onCancel}>{t('ui.cancel')}</SecondaryButton>
          <PrimaryButton onClick={onCreate}>{t('ui.create')}</PrimaryButton>
        </>
      }
    >
      <label className="vuo-dialog__field-label" htmlFor={fieldId}>
        {t('ui.name')}
      </label>
      <input
        id={fieldId}
        className="vuo-dialog__text-field"
        type="text"
        value={name}
        aria-describedby={entry.noteId}
        onChange={(event) => onNameChange(entry.take(event.currentTarget))}
      />
      <CutNote entry={entry} />
    </Dialog>
  );
}
