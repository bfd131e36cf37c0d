import type { KeyboardEvent } from 'react';
import type { EditField, TableRow } from '../core/types';
import { CellEntry } from './CellEntry';
import type { RowActions } from './rowActions';

interface EditableValueProps {
  row: TableRow;
  field: EditField;
  label: string;
  shown: string;
  /** The entry's text while this cell is edited, else null. */
  editText: string | null;
  actions: RowActions;
  /** Why the value is marked (the core's words), else empty: shown when pointed at, read as the description. */
  note?: string;
}

/** What a screen reader says of the box: where it is, what it holds, and that it edits ("Step 4, % Cut: 10.0%, edit"). */
export function editableValueName(row: TableRow, label: string, shown: string): string {
  const where = row.isInitial ? 'Initial row' : `Step ${row.stepText}`;
  return `${where}, ${label}: ${shown === '—' || shown === '' ? 'empty' : shown}, edit`;
}

/** A light-blue value box that turns into its entry when clicked. */
export function EditableValue({ row, field, label, shown, editText, actions, note = '' }: EditableValueProps) {
  if (editText !== null) return <CellEntry field={field} label={label} text={editText} actions={actions} />;
  // Enter and Space as on any button, F2 as in a spreadsheet.
  const onKeyDown = (event: KeyboardEvent) => {
    if (event.key !== 'Enter' && event.key !== ' ' && event.key !== 'F2') return;
    event.preventDefault();
    actions.startEdit(row, field);
  };
  return (
    <div
      className={field === 'comment' ? 'vuo-table-box vuo-table-box--comment' : 'vuo-table-box'}
      role="button"
      tabIndex={0}
      ref={(box) => box && actions.boxDrawn(row.id, field, box)}
      aria-label={editableValueName(row, label, shown)}
      title={note === '' ? 'Click to edit' : note}
      onClick={() => actions.startEdit(row, field)}
      onKeyDown={onKeyDown}
    >
      {shown}
    </div>
  );
}
