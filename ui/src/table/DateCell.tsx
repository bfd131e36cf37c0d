import type { MouseEvent } from 'react';
import type { TableRow } from '../core/types';
import { DateField } from './DateField';
import type { RowActions } from './rowActions';

/** A row's date box (the Initial row's greyed and never picked) and the days since the step before. */
export function DateCell({ row, actions }: { row: TableRow; actions: RowActions }) {
  const onContextMenu = (event: MouseEvent) => {
    event.preventDefault();
    actions.openMenu('date', row, event.clientX, event.clientY);
  };
  return (
    <td className="vuo-col-date" onContextMenu={onContextMenu}>
      <div
        className={
          row.isInitial
            ? 'vuo-table-box vuo-table-box--date vuo-table-box--baseline'
            : 'vuo-table-box vuo-table-box--date'
        }
        title={row.isInitial ? 'Baseline date' : 'Click to pick date'}
      >
        {row.dateText}
        {!row.isInitial && <DateField rowId={row.id} isoDate={row.date} pickDate={actions.pickDate} />}
      </div>
      {row.daysFromPrev > 0 && <div className="vuo-table-note">+{row.daysFromPrev}d</div>}
    </td>
  );
}
