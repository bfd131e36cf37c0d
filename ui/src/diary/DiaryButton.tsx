import type { TableRow } from '../core/types';
import type { RowActions } from '../table/rowActions';
import './DiaryButton.css';

/** A row's diary button: 📝 when the step has notes, 📅 when it has none. */
export function DiaryButton({ row, actions }: { row: TableRow; actions: RowActions }) {
  return (
    <button
      type="button"
      className={row.hasDiary ? 'vuo-diary-button vuo-diary-button--filled' : 'vuo-diary-button'}
      aria-label={`Diary of step ${row.isInitial ? 'Initial' : row.id}`}
      onClick={() => actions.openDiary(row)}
      onMouseEnter={(event) => {
        if (row.hasDiary) actions.showDiaryHover(row, event.clientX, event.clientY, event.currentTarget);
      }}
      onMouseLeave={(event) => actions.leaveDiaryHover(event.relatedTarget)}
    >
      {row.hasDiary ? '📝' : '📅'}
    </button>
  );
}
