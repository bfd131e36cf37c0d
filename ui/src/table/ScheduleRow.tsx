import { memo, type KeyboardEvent, type MouseEvent, type ReactNode } from 'react';
import type { ColumnKey, EditField, TableColumn, TableRow } from '../core/types';
import { DiaryButton } from '../diary/DiaryButton';
import { DiaryPrintEntry } from '../diary/DiaryPrintEntry';
import type { Translate } from '../i18n/StringsContext';
import { DateCell } from './DateCell';
import { EditableValue } from './EditableValue';
import { MeasuredAmountCell } from './MeasuredAmountCell';
import { isMenuKey, menuPlace } from './menuKeys';
import type { CellEdit, MenuKind, RowActions } from './rowActions';
import { ShareLeftBar } from './ShareLeftBar';

interface ScheduleRowProps {
  row: TableRow;
  columns: readonly TableColumn[];
  /** The edit of a cell of this row, else null (so other rows are not drawn again while typing). */
  edit: CellEdit | null;
  /** Briefly highlighted: the step a summary chip asked to be shown. */
  flash: boolean;
  actions: RowActions;
  t: Translate;
}

function rowClass(row: TableRow): string {
  if (row.isInitial) return 'vuo-row vuo-row--initial';
  return row.atJumpDose ? 'vuo-row vuo-row--jump' : 'vuo-row';
}

/** One line of the schedule table; drawn again only when its row, its edit or the columns change. */
export const ScheduleRow = memo(function ScheduleRow({ row, columns, edit, flash, actions, t }: ScheduleRowProps) {
  const editText = (field: EditField) => (edit !== null && edit.field === field ? edit.text : null);
  const menu = (kind: MenuKind) => (event: MouseEvent) => {
    event.preventDefault();
    actions.openMenu(kind, row, event.clientX, event.clientY);
  };
  const menuByKey = (kind: MenuKind) => (event: KeyboardEvent) => {
    if (!isMenuKey(event)) return;
    event.preventDefault();
    const { x, y } = menuPlace(event);
    actions.openMenu(kind, row, x, y);
  };
  const plain = (key: ColumnKey, content: ReactNode) => (
    <td key={key} className={`vuo-col-${key}`}>
      {content}
    </td>
  );

  const cell = (key: ColumnKey): ReactNode => {
    switch (key) {
      case 'step':
        return plain(
          key,
          <>
            {row.stepText}
            {row.atJumpDose && <span className="vuo-jump-badge">{t('ui.jump')}</span>}
          </>,
        );
      case 'date':
        return <DateCell key={key} row={row} actions={actions} />;
      case 'diary':
        return plain(
          key,
          <>
            <DiaryButton row={row} actions={actions} />
            {row.hasDiary && <DiaryPrintEntry lines={actions.diaryPrintLines(row.position)} />}
          </>,
        );
      case 'day':
        return plain(key, row.dayName);
      case 'cut':
        // The Initial row has no cut: no entry and no menu, and not the browser's menu either.
        return row.isInitial ? (
          <td key={key} className="vuo-col-cut" onContextMenu={(event) => event.preventDefault()}>
            {row.cutText}
          </td>
        ) : (
          <td key={key} className={paceClass(row)} onContextMenu={menu('percent')} onKeyDown={menuByKey('percent')}>
            <EditableValue
              row={row}
              field="reductionPercent"
              label="% Cut"
              shown={row.cutText}
              editText={editText('reductionPercent')}
              actions={actions}
              note={row.paceNote}
            />
            <PaceSign check={row.paceCheck} />
          </td>
        );
      case 'dose':
        return plain(key, row.doseText);
      case 'dosesPerDay':
        return (
          <td
            key={key}
            className="vuo-col-dosesPerDay"
            onContextMenu={menu('dosesPerDay')}
            onKeyDown={menuByKey('dosesPerDay')}
          >
            <EditableValue
              row={row}
              field="dosesPerDay"
              label="Doses/Day"
              shown={row.dosesPerDayText}
              editText={editText('dosesPerDay')}
              actions={actions}
            />
          </td>
        );
      case 'perDose':
        return plain(key, row.dosePerServingText);
      case 'tablets':
        return (
          <MeasuredAmountCell
            key={key}
            column={key}
            shown={row.tabletsText}
            measuredText={row.tabletsMadeText}
            check={row.tabletsNote === '' ? null : 'coarse'}
            note={row.tabletsNote}
            tool="tablets"
          />
        );
      case 'pillWeight':
        return plain(key, row.pillWeightText);
      case 'pillPerDose':
        return (
          <MeasuredAmountCell
            key={key}
            column={key}
            shown={row.pillPerServingText}
            measuredText={row.pillPerServingMeasuredText}
            check={row.dryCheck}
            note={row.dryCheckNote}
            tool="scale"
          />
        );
      case 'liquid':
        return plain(key, row.liquidMlText);
      case 'liquidRemove':
        return (
          <MeasuredAmountCell
            key={key}
            column={key}
            shown={row.liquidRemoveText}
            measuredText={row.liquidRemoveMeasuredText}
            check={row.liquidCheck}
            note={row.liquidCheckNote}
            tool="syringe"
          />
        );
      case 'liquidPerDose':
        return plain(key, row.liquidPerDoseText);
      case 'left':
        return plain(key, <ShareLeftBar percent={row.percentOfOriginal} text={row.percentLeftText} />);
      case 'comment':
        return plain(
          key,
          <EditableValue
            row={row}
            field="comment"
            label="Comment"
            shown={row.commentText === '' ? '—' : row.commentText}
            editText={editText('comment')}
            actions={actions}
          />,
        );
      case 'delete':
        return plain(
          key,
          !row.isInitial && (
            <button
              type="button"
              className="vuo-delete-button"
              aria-label={`Delete step ${row.id}`}
              onClick={() => actions.deleteRow(row.id)}
            >
              ×
            </button>
          ),
        );
    }
  };

  return (
    <tr className={flash ? `${rowClass(row)} vuo-row--flash` : rowClass(row)} data-position={row.position}>
      {columns.map((column) => cell(column.key))}
    </tr>
  );
});

/** A step faster than the guidance is marked like a step too fine to measure: amber when fast, red when very fast. */
function paceClass(row: TableRow): string {
  if (row.paceCheck === 'fast') return 'vuo-col-cut vuo-step-check vuo-step-check--coarse';
  if (row.paceCheck === 'veryFast') return 'vuo-col-cut vuo-step-check vuo-step-check--none';
  return 'vuo-col-cut';
}

function PaceSign({ check }: { check: TableRow['paceCheck'] }) {
  if (check !== 'fast' && check !== 'veryFast') return null;
  return (
    <span
      className="vuo-step-check__sign"
      role="img"
      aria-label={check === 'fast' ? 'a fast step' : 'a very fast step'}
    >
      ⚠
    </span>
  );
}
