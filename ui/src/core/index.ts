// The views' one way into the core: the WebAssembly module wrapped in the
// `Core` interface. Strings are made well-formed before they cross (a lone
// surrogate has no UTF-8 form); console diagnostics of the core are written
// after each call that can produce them.
import createVuoCore, { type CoreFacade } from './generated/vuo_core.mjs';
import { tableRows } from './tableRows';
import type {
  ChartPoint,
  Core,
  DateFormatOption,
  EditField,
  GenerateOutcome,
  ImportMode,
  PickerEvent,
  PlanCard,
  Setup,
  SetupField,
  StoragePort,
  Summary,
  TableRow,
} from './types';

export type * from './types';

function wellFormed(text: string): string {
  const s = text as string & { toWellFormed?: () => string };
  return typeof s.toWellFormed === 'function' ? s.toWellFormed() : text;
}

class WasmCore implements Core {
  private rowsCache: { revision: number; rows: TableRow[] } = { revision: -1, rows: [] };
  private formats: DateFormatOption[] | null = null;
  private chartCache: { revision: number; points: ChartPoint[] } = { revision: -1, points: [] };

  constructor(private readonly facade: CoreFacade) {}

  private changed<T>(result: T): T {
    for (const message of this.facade.takeConsoleMessages()) console.error(message);
    return result;
  }

  plans(): PlanCard[] {
    return this.facade.plans();
  }
  createNewSchedule(name: string): void {
    this.changed(this.facade.createNewSchedule(wellFormed(name)));
  }
  loadSchedule(id: string): void {
    this.changed(this.facade.loadSchedule(id));
  }
  renameSchedule(id: string, text: string): void {
    this.changed(this.facade.renameSchedule(id, wellFormed(text)));
  }
  deleteSchedule(id: string): void {
    this.changed(this.facade.deleteSchedule(id));
  }
  duplicateSchedule(id: string): void {
    this.changed(this.facade.duplicateSchedule(id));
  }

  currentScheduleId(): string | null {
    return this.facade.currentScheduleId();
  }
  currentScheduleName(): string {
    return this.facade.currentScheduleName();
  }
  setup(): Setup {
    return this.facade.setup();
  }
  rows(): TableRow[] {
    const revision = this.facade.revision();
    if (this.rowsCache.revision !== revision) {
      this.rowsCache = { revision, rows: tableRows(this.facade.tableColumns(), this.rowsCache.rows) };
    }
    return this.rowsCache.rows;
  }
  summary(): Summary | null {
    return this.facade.summary();
  }
  chartPoints(): ChartPoint[] {
    const revision = this.facade.revision();
    if (this.chartCache.revision !== revision) {
      const columns = this.facade.chartColumns();
      const texts = JSON.parse(columns.texts) as string[];
      const points: ChartPoint[] = new Array(columns.count);
      for (let i = 0; i < columns.count; i++) {
        const n = columns.numbers;
        points[i] = { id: n[3 * i], dose: n[3 * i + 1], dateValue: n[3 * i + 2], dateText: texts[i] };
      }
      this.chartCache = { revision, points };
    }
    return this.chartCache.points;
  }
  canUndo(): boolean {
    return this.facade.canUndo();
  }
  canRedo(): boolean {
    return this.facade.canRedo();
  }
  undo(): void {
    this.changed(this.facade.undo());
  }
  redo(): void {
    this.changed(this.facade.redo());
  }

  setSetupField(field: SetupField, entry: string): void {
    this.changed(this.facade.setSetupField(field, wellFormed(entry)));
  }
  numberText(value: number): string {
    return this.facade.numberText(value);
  }
  longOrdinal(isoDate: string): string {
    return this.facade.longOrdinal(wellFormed(isoDate));
  }
  dateFormats(): DateFormatOption[] {
    this.formats ??= this.facade.dateFormats();
    return this.formats;
  }
  generate(): GenerateOutcome {
    return this.changed(this.facade.generate());
  }
  confirmGenerate(): void {
    this.changed(this.facade.confirmGenerate());
  }
  cancelGenerate(): void {
    this.facade.cancelGenerate();
  }
  applyJumpDose(fieldText: string): void {
    this.changed(this.facade.applyJumpDose(wellFormed(fieldText)));
  }

  completeEdit(rowId: number, field: EditField, entry: string): void {
    this.changed(this.facade.completeEdit(rowId, field, wellFormed(entry)));
  }
  pickDate(rowId: number, event: PickerEvent, value: string): string | null {
    return this.changed(this.facade.pickDate(rowId, event, wellFormed(value)));
  }
  addRow(): void {
    this.changed(this.facade.addRow());
  }
  deleteRow(rowId: number): void {
    this.changed(this.facade.deleteRow(rowId));
  }
  applyPercentToAllBelow(position: number, percent: number): void {
    this.changed(this.facade.applyPercentToAllBelow(Math.trunc(position), percent));
  }
  fillDateIntervalBelow(position: number, days: number): void {
    this.changed(this.facade.fillDateIntervalBelow(Math.trunc(position), days));
  }
  applyDosesPerDayToAllBelow(position: number, count: number): void {
    this.changed(this.facade.applyDosesPerDayToAllBelow(Math.trunc(position), count));
  }
  dosesPerDayCount(position: number): number {
    return this.facade.dosesPerDayCount(Math.trunc(position));
  }

  saveDiary(position: number, text: string): void {
    this.changed(this.facade.saveDiary(Math.trunc(position), wellFormed(text)));
  }
  diaryRangeLabel(position: number): string {
    return this.facade.diaryRangeLabel(Math.trunc(position));
  }
  diaryPreviewLines(position: number, max: number): string[] {
    return this.facade.diaryPreviewLines(Math.trunc(position), Math.trunc(max));
  }

  revision(): number {
    return this.facade.revision();
  }
  autosaveWanted(): boolean {
    return this.facade.autosaveWanted();
  }
  autosave(): void {
    this.changed(this.facade.autosave());
  }
  lastWriteFailed(): boolean {
    return this.facade.lastWriteFailed();
  }

  exportFile(): { text: string; fileName: string } {
    return this.facade.exportFile();
  }
  readImportFile(text: string, fileName: string): boolean {
    return this.facade.readImportFile(wellFormed(text), wellFormed(fileName));
  }
  importName(): string {
    return this.facade.importName();
  }
  completeImport(mode: ImportMode): void {
    this.changed(this.facade.completeImport(mode));
  }
}

/** Instantiates the WebAssembly core and reads the plan store through `storage`. */
export async function loadCore(storage: StoragePort): Promise<Core> {
  const module = await createVuoCore();
  return new WasmCore(new module.CoreFacade(storage));
}
