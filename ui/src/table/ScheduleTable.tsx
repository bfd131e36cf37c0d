import { useCallback, useEffect, useMemo, useRef, useState, type ReactElement } from 'react';
import type { EditField, TableColumn, TableRow } from '../core/types';
import { DiaryDialog } from '../diary/DiaryDialog';
import { DiaryHover } from '../diary/DiaryHover';
import { useDiary } from '../diary/useDiary';
import { useStrings } from '../i18n/StringsContext';
import type { TypedDraft } from '../session/typedText';
import { useHeldText } from '../session/TypedTextContext';
import type { CoreCalls } from '../session/useCoreCalls';
import { announce } from '../shell/Announcer';
import { CORE_CALL, marked } from './editMarks';
import { MeasuringLegend } from './MeasuringLegend';
import type { CellEdit, MenuKind, RowActions } from './rowActions';
import { ScheduleRow } from './ScheduleRow';
import { TableHead } from './TableHead';
import { TableMenu, type OpenMenu } from './TableMenu';
import { usePrintParts } from './printParts';
import { PrintPageMargins, PrintRunningLine } from '../print/PrintRunningLine';
import { usePrintMode } from '../print/printMode';
import { useRowWindow } from './useRowWindow';
import { useShownRows } from './useShownRows';
import { stepOf } from './stepWords';
import './ScheduleTable.css';
import './ScheduleTable.print.css';

/** The schedule's heading, where "Skip to the schedule" takes the focus. */
export const SCHEDULE_HEADING = 'vuo-schedule-heading';

/** How the table names a step when it speaks of it. */
const stepName = (row: TableRow) => (row.isInitial ? 'Initial' : String(row.id));

/** What an edited field now holds, as said after the step's name. */
const EDIT_NEWS: Record<EditField, (row: TableRow) => string> = {
  reductionPercent: (row) => `cut changed to ${row.cutText}`,
  dosesPerDay: (row) => `doses per day changed to ${row.dosesPerDayText}`,
  comment: (row) => (row.commentText === '' ? 'comment removed' : 'comment saved'),
};

/** Plans longer than this draw only the rows near the view (every row in print). */
const WINDOWED_FROM_ROWS = 150;
/** How long a step that was asked for stays highlighted. */
const FLASH_MS = 2600;

const NO_COLUMNS: readonly TableColumn[] = [];

function sameColumns(a: readonly TableColumn[], b: readonly TableColumn[]): boolean {
  return a.length === b.length && a.every((column, i) => column.key === b[i].key);
}

/** A step to bring into view; a new request (even for the same step) has a new serial. */
export interface StepToShow {
  position: number;
  serial: number;
}

interface ScheduleTableProps {
  calls: CoreCalls;
  /** How many lines the open plan has: the table reads from the core those it draws. */
  rowCount: number;
  /** The measuring tools' closing lines of the plan's summary. */
  toolNotes: readonly string[];
  stepToShow: StepToShow | null;
}

/** The schedule table card of the calculator: one line per step of the open plan. */
export function ScheduleTable({ calls, rowCount, toolNotes, stepToShow }: ScheduleTableProps) {
  const t = useStrings();
  const core = calls.core;
  // The core's columns: the same headings, and the same switches, as every
  // other output. Kept while they stay the same, so the rows are not drawn again.
  const shownColumns = core?.tableColumns() ?? NO_COLUMNS;
  const columnsRef = useRef(shownColumns);
  if (!sameColumns(columnsRef.current, shownColumns)) columnsRef.current = shownColumns;
  const columns = columnsRef.current;

  const [edit, setEdit] = useState<CellEdit | null>(null);
  const editRef = useRef<CellEdit | null>(null);
  const [menu, setMenu] = useState<OpenMenu | null>(null);
  const diary = useDiary(calls);
  // Only the report prints the table; the summary leaves it as it is.
  const print = usePrintMode();
  const printing = print.printing && print.subject === 'report';
  const page = printing ? print.page : null;

  const scroller = useRef<HTMLDivElement>(null);
  const head = useRef<HTMLTableSectionElement>(null);
  const body = useRef<HTMLTableSectionElement>(null);
  const elements = useMemo(() => ({ scroller, head, body }), []);
  const linesIn = useShownRows(core);
  const parts = usePrintParts(page, rowCount, scroller);
  const drawn = useRowWindow(
    rowCount,
    elements,
    !printing && rowCount > WINDOWED_FROM_ROWS,
    edit === null || edit.position >= rowCount ? null : edit.position,
  );

  const [flash, setFlash] = useState<number | null>(null);
  const offsetOf = useRef(drawn.offsetOf);
  offsetOf.current = drawn.offsetOf;
  useEffect(() => {
    if (stepToShow === null) return;
    const { position } = stepToShow;
    const line = () => body.current?.querySelector(`tr[data-position="${position}"]`) ?? null;
    const bringIntoView = () => line()?.scrollIntoView({ block: 'center' });
    if (line() === null && scroller.current) {
      // A long plan draws the step once the scroll area reaches it.
      scroller.current.scrollTop = offsetOf.current(position);
      requestAnimationFrame(bringIntoView);
    } else {
      bringIntoView();
    }
    setFlash(position);
    const timer = setTimeout(() => setFlash(null), FLASH_MS);
    return () => clearTimeout(timer);
  }, [stepToShow]);

  // What a screen reader hears of an edit, said once the table shows its outcome.
  const toAnnounce = useRef<{ rowId: number; position: number; say: (row: TableRow) => string } | null>(null);
  const revision = core?.revision() ?? -1;
  useEffect(() => {
    const pending = toAnnounce.current;
    toAnnounce.current = null;
    const [row] = pending ? linesIn(pending.position, pending.position + 1) : [];
    if (pending && row?.id === pending.rowId) announce(pending.say(row));
  }, [revision, linesIn]);

  const closeMenu = useCallback(() => setMenu(null), []);
  const diaryActions = useRef(diary);
  diaryActions.current = diary;

  const actions = useMemo<RowActions>(() => {
    let focusReturn: { rowId: number; field: EditField } | null = null;
    const commitEdit = () => {
      const done = editRef.current;
      if (done === null) return;
      editRef.current = null;
      setEdit(null);
      toAnnounce.current = { ...done, say: (row) => `Step ${stepName(row)} ${EDIT_NEWS[done.field](row)}` };
      calls.call((c) => marked(CORE_CALL, () => c.completeEdit(done.rowId, done.field, done.text)));
    };
    const entryText = (row: TableRow, field: EditField): string => {
      if (field === 'comment') return row.comment;
      const value = field === 'reductionPercent' ? row.reductionPercent : row.dosesPerDay;
      return calls.core?.numberText(value) ?? String(value);
    };
    return {
      commentMaxLength: () => calls.core?.textLimits().comment,
      startEdit(row, field) {
        const current = editRef.current;
        if (current !== null && current.rowId === row.id && current.field === field) return;
        commitEdit();
        const text = entryText(row, field);
        editRef.current = { rowId: row.id, position: row.position, field, text, from: text };
        setEdit(editRef.current);
      },
      changeEditText(text) {
        if (editRef.current === null) return;
        editRef.current = { ...editRef.current, text };
        setEdit(editRef.current);
      },
      commitEdit,
      cancelEdit() {
        editRef.current = null;
        setEdit(null);
      },
      returnFocusAfterEdit() {
        const current = editRef.current;
        focusReturn = current && { rowId: current.rowId, field: current.field };
      },
      boxDrawn(rowId, field, box) {
        if (focusReturn === null || focusReturn.rowId !== rowId || focusReturn.field !== field) return;
        focusReturn = null;
        box.focus({ preventScroll: true });
      },
      setRowDate({ id: rowId, position }, text) {
        toAnnounce.current = { rowId, position, say: (row) => `Step ${stepName(row)} date changed to ${row.dateText}` };
        const message = calls.call((c) => c.setRowDate(rowId, text)) ?? null;
        if (message !== null) toAnnounce.current = null;
        return message;
      },
      openMenu(kind: MenuKind, row, x, y) {
        const c = calls.core;
        if (!c) return;
        let title: string;
        let value = 0;
        if (kind === 'date') {
          title = `Fill dates from step ${row.isInitial ? 'Initial' : row.id}`;
        } else if (kind === 'percent') {
          value = row.reductionPercent;
          title = `Apply ${c.numberText(value)}%`;
        } else {
          value = c.dosesPerDayCount(row.position);
          title = `Doses/Day: ${value}`;
        }
        setMenu({ kind, x, y, position: row.position, title, value });
      },
      deleteRow(rowId) {
        calls.call((c) => c.deleteRow(rowId));
        announce(`Step ${rowId} deleted`);
      },
      openDiary: (row) => diaryActions.current.openDiary(row),
      showDiaryHover: (row, x, y, anchor) => diaryActions.current.showHover(row, x, y, anchor),
      leaveDiaryHover: (to) => diaryActions.current.leaveHover(to),
      diaryPrintLines: (position) => calls.core?.diaryPreviewLines(position, 6) ?? [],
    };
  }, [calls]);

  // A cell's entry typed in: kept as a draft, and committed when the window closes, as leaving it does.
  const planId = core?.currentScheduleId() ?? null;
  const [editedRow] = edit === null ? [] : linesIn(edit.position, edit.position + 1);
  useHeldText(
    planId === null ? null : `cell:${planId}`,
    planId !== null && edit !== null && editedRow?.id === edit.rowId && edit.text !== edit.from
      ? {
          planId,
          place: { kind: 'cell', rowId: edit.rowId, step: stepOf(editedRow), date: editedRow.date, field: edit.field },
          text: edit.text,
        }
      : null,
    actions.commitEdit,
  );
  const diaryDraft = (text: string): TypedDraft | null => {
    const [row] = diary.open === null ? [] : linesIn(diary.open.position, diary.open.position + 1);
    if (planId === null || row === undefined || diary.open === null || text === diary.open.initialText) return null;
    return { planId, place: { kind: 'diary', rowId: row.id, step: stepOf(row), date: row.date }, text };
  };

  const rowLines = (start: number, end: number): ReactElement[] =>
    linesIn(start, end).map((row) => (
      <ScheduleRow
        key={row.position}
        row={row}
        columns={columns}
        edit={edit !== null && edit.rowId === row.id ? edit : null}
        flash={flash === row.position}
        actions={actions}
        t={t}
      />
    ));

  const lines: ReactElement[] = [];
  drawn.segments.forEach((segment, index) => {
    if (segment.spaceBefore > 0) lines.push(<Space key={`space-${index}`} height={segment.spaceBefore} />);
    lines.push(...rowLines(segment.start, segment.end));
  });
  if (drawn.spaceAfter > 0) lines.push(<Space key="space-end" height={drawn.spaceAfter} />);

  // Printed on a page the host named: one part per page, each with the
  // running line and its own table (measured first as one part).
  const planName = core?.currentScheduleName() ?? '';
  const pageParts = parts.heights === null ? [0] : parts.starts;
  const tables =
    page === null ? (
      <table className="vuo-schedule-table" aria-labelledby={SCHEDULE_HEADING}>
        <TableHead headRef={head} columns={columns} />
        <tbody ref={body}>{lines}</tbody>
      </table>
    ) : (
      pageParts.map((start, part) => (
        <div key={start} className="vuo-print-page" style={{ height: parts.heights?.[part] }}>
          <PrintRunningLine planName={planName} page={part + 1} pages={pageParts.length} />
          <table className="vuo-schedule-table">
            <TableHead headRef={part === 0 ? head : undefined} columns={columns} />
            <tbody ref={part === 0 ? body : undefined}>{rowLines(start, pageParts[part + 1] ?? rowCount)}</tbody>
          </table>
        </div>
      ))
    );

  return (
    <section className="vuo-schedule">
      <div className="vuo-schedule__bar no-print">
        <h2 id={SCHEDULE_HEADING} className="vuo-schedule__title" tabIndex={-1}>
          {t('ui.schedule')}
        </h2>
        <button
          type="button"
          className="vuo-schedule__add"
          disabled={rowCount === 0}
          onClick={() => {
            calls.call((c) => c.addRow());
            announce('Step added at the end');
          }}
        >
          {t('ui.add_row')}
        </button>
      </div>
      <p className="vuo-schedule__hint no-print">{t('ui.light_blue_cells_are_editable_click_to_e')}</p>
      <MeasuringLegend notes={toolNotes} />
      <div ref={scroller} className="vuo-schedule__scroll">
        {tables}
      </div>
      {/* In the document before any print begins: a page rule added while the browser prints cuts the print short. */}
      {page === null && <PrintPageMargins planName={planName} />}
      {menu !== null && <TableMenu menu={menu} calls={calls} onClose={closeMenu} />}
      {diary.open !== null && (
        <DiaryDialog
          label={core?.diaryRangeLabel(diary.open.position) ?? 'Diary'}
          initialText={diary.open.initialText}
          checkIns={core ? core.stepCheckIns(diary.open.position).entries : []}
          onSaveAndClose={diary.saveAndClose}
          maxLength={core?.textLimits().diaryText}
          draftKey={planId === null ? null : `diary:${planId}`}
          draftOf={diaryDraft}
        />
      )}
      {diary.hover !== null && <DiaryHover hover={diary.hover} cardRef={diary.hoverCard} onLeave={diary.leaveHover} />}
    </section>
  );
}

/** Blank space standing in for rows that are not drawn. */
function Space({ height }: { height: number }) {
  return (
    <tr className="vuo-row-space" aria-hidden="true" style={{ height }}>
      <td colSpan={16} />
    </tr>
  );
}
