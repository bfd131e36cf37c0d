import type { ImportCheck, ImportMode } from '../core/types';
import { useStrings } from '../i18n/StringsContext';
import { Dialog, PrimaryButton, SecondaryButton } from '../shell/Dialog';
import './ImportDialog.css';

/** Rows left out (or texts cut) that the dialog names one by one; the rest are counted. */
const LISTED_ROWS = 5;

interface ImportDialogProps {
  /** What the core read of the file: its cleaned name, rows left out, values that look wrong. */
  check: ImportCheck;
  /** The open plan, which "Replace Current" replaces; null when none is open. */
  currentPlanName: string | null;
  mode: ImportMode;
  onModeChange: (mode: ImportMode) => void;
  onCancel: () => void;
  onImport: () => void;
}

/** What the reading of the file left out or changed, the first few line by line. */
function ReadingNotes({ title, rows, count }: { title: string; rows: readonly string[]; count: number }) {
  if (count === 0) return null;
  const listed = rows.slice(0, LISTED_ROWS);
  return (
    <div className="vuo-import__notes">
      <p className="vuo-import__notes-title">{title}</p>
      <ul>
        {listed.map((row) => (
          <li key={row}>{row}</li>
        ))}
        {count > listed.length && <li>and {count - listed.length} more</li>}
      </ul>
    </div>
  );
}

function ValueNotes({ notes }: { notes: ImportCheck['notes'] }) {
  if (notes.length === 0) return null;
  return (
    <div className="vuo-import__notes">
      <p className="vuo-import__notes-title">Values in this file that look wrong:</p>
      <ul>
        {notes.map((note) => (
          <li key={note.field}>
            <b>{note.label}</b>: {note.text}
          </li>
        ))}
      </ul>
    </div>
  );
}

export function ImportDialog({ check, currentPlanName, mode, onModeChange, onCancel, onImport }: ImportDialogProps) {
  const t = useStrings();
  const choices: { mode: ImportMode; label: string; detail: string }[] = [
    { mode: 'new', label: t('ui.create_new'), detail: '' },
    {
      mode: 'replace',
      label: t('ui.replace_current'),
      detail:
        currentPlanName === null
          ? 'No plan is open: imports as a new plan.'
          : `Replaces “${currentPlanName}”. Undo brings it back.`,
    },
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
      <div className="vuo-import__file-name">{check.fileName}</div>
      <ReadingNotes
        title={check.skippedRowCount === 1 ? '1 row is left out:' : `${check.skippedRowCount} rows are left out:`}
        rows={check.skippedRows}
        count={check.skippedRowCount}
      />
      <ReadingNotes
        title={
          check.cutTextCount === 1
            ? '1 text is too long to keep whole and is cut:'
            : `${check.cutTextCount} texts are too long to keep whole and are cut:`
        }
        rows={check.cutTexts}
        count={check.cutTextCount}
      />
      <ReadingNotes title="Numbers this file writes two ways:" rows={check.readNotes} count={check.readNotes.length} />
      <ValueNotes notes={check.notes} />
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
            <span>
              {choice.label}
              {choice.detail !== '' && <span className="vuo-import__choice-detail">{choice.detail}</span>}
            </span>
          </label>
        ))}
      </fieldset>
    </Dialog>
  );
}
