// What a drawn row may ask of the table. The table hands every row the same
// object for its whole life, so rows whose values did not change are skipped
// when the table is drawn again.
import type { EditField, TableRow } from '../core/types';

export type MenuKind = 'date' | 'dosesPerDay' | 'percent';

/** The cell being edited (its row's id and place) and the text of its entry. */
export interface CellEdit {
  rowId: number;
  position: number;
  field: EditField;
  text: string;
  /** The entry's text when the edit began. */
  from: string;
}

export interface RowActions {
  startEdit(row: TableRow, field: EditField): void;
  changeEditText(text: string): void;
  commitEdit(): void;
  cancelEdit(): void;
  /** The edit ends by a key (Enter, Escape): the focus goes back to its box, not to the page. */
  returnFocusAfterEdit(): void;
  /** A value box was drawn: it takes the focus when its edit just ended by a key. */
  boxDrawn(rowId: number, field: EditField, box: HTMLElement): void;
  /** A step's date, typed or chosen (YYYY-MM-DD); the message to show when it is not taken. */
  setRowDate(row: TableRow, text: string): string | null;
  openMenu(kind: MenuKind, row: TableRow, x: number, y: number): void;
  deleteRow(rowId: number): void;
  openDiary(row: TableRow): void;
  /** The pointer entered `anchor`, a row's diary button, at (x, y). */
  showDiaryHover(row: TableRow, x: number, y: number, anchor: Element): void;
  /** The pointer left the button or the preview, towards `to`. */
  leaveDiaryHover(to: EventTarget | null): void;
  /** The first lines of a row's diary for the printed report. */
  diaryPrintLines(position: number): string[];
  /** The most a comment keeps (the core's limit): its entry takes no more. */
  commentMaxLength(): number | undefined;
}
