import { useId } from 'react';
import { useStrings } from '../i18n/StringsContext';
import { Dialog, PrimaryButton, SecondaryButton } from '../shell/Dialog';

interface NewScheduleDialogProps {
  name: string;
  onNameChange: (name: string) => void;
  onCancel: () => void;
  onCreate: () => void;
}

export function NewScheduleDialog({ name, onNameChange, onCancel, onCreate }: NewScheduleDialogProps) {
  const t = useStrings();
  const fieldId = useId();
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
        onChange={(event) => onNameChange(event.target.value)}
      />
    </Dialog>
  );
}
