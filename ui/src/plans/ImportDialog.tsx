import type { ImportMode } from '../core/types';
import { useStrings } from '../i18n/StringsContext';
import { Dialog, PrimaryButton, SecondaryButton } from '../shell/Dialog';
import './ImportDialog.css';

interface ImportDialogProps {
  /** The cleaned name of the file read. */
  fileName: string;
  mode: ImportMode;
  /** The open plan, which Replace Current replaces; null when none is open. */
  openPlanName: string | null;
  onModeChange: (mode: ImportMode) => void;
  onCancel: () => void;
  onImport: () => void;
}

export function ImportDialog({ fileName, mode, openPlanName, onModeChange, onCancel, onImport }: ImportDialogProps) {
  const t = useStrings();
  const choices: { mode: ImportMode; label: string }[] = [
    { mode: 'new', label: t('ui.create_new') },
    { mode: 'replace', label: t('ui.replace_current') },
  ];
  return (
    <Dialog
      title={t('ui.import_schedule')}
      onCancel={onCancel}
      onConfirm={onImport}
      buttons={
        <>
          <SecondaryButton onClick={onCancel}>{t('ui.cancel')}</SecondaryButton>
          <PrimaryButton onClick={onImport}>{t('ui.import')}</PrimaryButton>
        </>
      }
    >
      <div className="vuo-import__file-name">{fileName}</div>
      <fieldset className="vuo-import__action">
        <legend className="vuo-dialog__field-label">{t('ui.action')}</legend>
        {choices.map((choice) => (
          <label key={choice.mode} className="vuo-import__choice">
            <input
              type="radio"
              name="vuo-import-mode"
              value={choice.mode}
              checked={mode === choice.mode}
              onChange={() => onModeChange(choice.mode)}
            />
            {choice.label}
            {choice.mode === 'replace' && openPlanName !== null && (
              <span className="vuo-import__plan-name">{openPlanName}</span>
            )}
          </label>
        ))}
      </fieldset>
    </Dialog>
  );
}
