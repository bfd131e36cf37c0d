// The core as the views see it. Every rule about plans lives behind this
// interface (in C++, compiled to WebAssembly); the views only draw what it
// returns and hand every user action to it.

export type DateFormatKey = 'ordinal' | 'dd/mm/yyyy' | 'mm/dd/yyyy' | 'yyyy-mm-dd' | 'long-us' | 'long-eu';

/** A display format of plan dates, as the Date Format list offers it. */
export interface DateFormatOption {
  key: DateFormatKey;
  label: string;
}

export interface Setup {
  initialActiveDose: number;
  initialPillWeight: number;
  initialLiquidMl: number;
  initialDosesPerDay: number;
  startDate: string; // YYYY-MM-DD, or '' once the picker was cleared
  jumpDose: number;
  defaultInterval: number;
  defaultRate: number;
  useLiquidMethod: boolean;
  showDryTaper: boolean;
  dateFormat: string;
}

export type SetupField = keyof Setup;

/** One line of the schedule table: a row, its derived values and display texts. */
export interface TableRow {
  position: number; // 0-based place in the table
  id: number;
  isInitial: boolean;
  date: string; // YYYY-MM-DD for the date picker; '' without a day
  dateText: string; // in the plan's date format; '' without a day
  dayName: string; // 'Sun' … 'Sat'; '' without a day
  dosesPerDay: number;
  reductionPercent: number;
  dose: number;
  pillWeight: number;
  comment: string; // as stored
  commentText: string; // as shown: bidirectional controls removed
  diaryText: string; // '' when none
  hasDiary: boolean; // the diary holds more than white space
  dosePerServing: number;
  pillPerServing: number;
  liquidMl: number;
  liquidRemove: number;
  liquidPerDose: number;
  percentOfOriginal: number;
  atJumpDose: boolean;
  daysFromPrev: number; // NaN when a date is missing
}
// Numbers without a finite result (NaN, ±Infinity) are shown as not available.

export interface Summary {
  totalSteps: number;
  totalWeeks: number;
  totalMonths: string; // one decimal
  endDateText: string; // in the plan's date format
}

export interface ChartPoint {
  id: number;
  dose: number;
  dateValue: number; // the date's local midnight in ms (0 without a date)
  dateText: string; // in the plan's date format
}

export interface PlanCard {
  id: string;
  name: string;
  isOpen: boolean;
}

export type EditField = 'reductionPercent' | 'dosesPerDay' | 'comment';
export type PickerEvent = 'proposed' | 'committed' | 'left';
export type ImportMode = 'new' | 'replace';
export type GenerateOutcome = { kind: 'applied' } | { kind: 'confirm' } | { kind: 'refused'; message: string };

export interface Core {
  // --- Plan list (newest first) ---
  plans(): PlanCard[];
  createNewSchedule(name: string): void;
  loadSchedule(id: string): void;
  renameSchedule(id: string, text: string): void;
  deleteSchedule(id: string): void;
  duplicateSchedule(id: string): void;

  // --- The open plan ---
  currentScheduleId(): string | null;
  currentScheduleName(): string;
  setup(): Setup;
  rows(): TableRow[]; // unchanged rows keep their object identity between calls
  summary(): Summary | null;
  chartPoints(): ChartPoint[];
  canUndo(): boolean;
  canRedo(): boolean;
  undo(): void;
  redo(): void;

  // --- Setup panel ---
  /** Sets one field from its entry with the panel's coercions; records no history. */
  setSetupField(field: SetupField, entry: string): void;
  /** The plain text of a number (7.5 → "7.5"), as the deferred fields show it. */
  numberText(value: number): string;
  /** 2026-03-01 → "1st March 2026"; other texts unchanged. */
  longOrdinal(isoDate: string): string;
  /** The date formats in the order the Date Format list offers them. */
  dateFormats(): DateFormatOption[];
  /** Generate: applied at once on an empty plan, else held until confirmed. */
  generate(): GenerateOutcome;
  confirmGenerate(): void;
  cancelGenerate(): void;
  applyJumpDose(fieldText: string): void;

  // --- Schedule table ---
  completeEdit(rowId: number, field: EditField, entry: string): void;
  /** The date picker of a step's date cell; returns the message to show, if any. */
  pickDate(rowId: number, event: PickerEvent, value: string): string | null;
  addRow(): void;
  deleteRow(rowId: number): void;
  applyPercentToAllBelow(position: number, percent: number): void;
  fillDateIntervalBelow(position: number, days: number): void;
  applyDosesPerDayToAllBelow(position: number, count: number): void;
  /** The row's doses per day read as a whole number of at least 1 (menu title and fill). */
  dosesPerDayCount(position: number): number;

  // --- Diary ---
  saveDiary(position: number, text: string): void;
  diaryRangeLabel(position: number): string;
  diaryPreviewLines(position: number, max: number): string[];

  // --- Saving ---
  /** Increases with every change that restarts the autosave timer. */
  revision(): number;
  /** A change waits to be written and the open plan has rows: (re)start the 500 ms timer. */
  autosaveWanted(): boolean;
  /** The timer ran out (or the page is hidden or closed): write the open plan back now. */
  autosave(): void;
  /** The last write of the plan store failed (storage full or unavailable). */
  lastWriteFailed(): boolean;

  // --- Exchange file ---
  exportFile(): { text: string; fileName: string };
  /** Reads a chosen file's text; false when it is no plan ("Failed to parse file"). */
  readImportFile(text: string, fileName: string): boolean;
  importName(): string; // the cleaned file name of the file read
  completeImport(mode: ImportMode): void;
}

/** Local storage as the core needs it; every failure is caught by the adapter. */
export interface StoragePort {
  get(key: string): string | null;
  set(key: string, value: string): boolean;
}
