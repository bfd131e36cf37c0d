// The Emscripten module built from ui/bindings (generated/vuo_core.mjs).
declare module '*/vuo_core.mjs' {
  import type { PlanCard, StoragePort } from './types';

  export interface Columns {
    count: number;
    numbers: Float64Array;
    texts: string; // JSON array
  }

  export interface CoreFacade {
    plans(): PlanCard[];
    createNewSchedule(name: string): void;
    loadSchedule(id: string): void;
    renameSchedule(id: string, text: string): void;
    deleteSchedule(id: string): void;
    duplicateSchedule(id: string): void;
    currentScheduleId(): string | null;
    currentScheduleName(): string;
    setup(): import('./types').Setup;
    tableColumns(): Columns;
    summary(): import('./types').Summary | null;
    chartColumns(): Columns;
    canUndo(): boolean;
    canRedo(): boolean;
    undo(): void;
    redo(): void;
    setSetupField(field: string, entry: string): void;
    numberText(value: number): string;
    longOrdinal(isoDate: string): string;
    dateFormats(): import('./types').DateFormatOption[];
    generate(): import('./types').GenerateOutcome;
    confirmGenerate(): void;
    cancelGenerate(): void;
    applyJumpDose(fieldText: string): void;
    completeEdit(rowId: number, field: string, entry: string): void;
    pickDate(rowId: number, event: string, value: string): string | null;
    addRow(): void;
    deleteRow(rowId: number): void;
    applyPercentToAllBelow(position: number, percent: number): void;
    fillDateIntervalBelow(position: number, days: number): void;
    applyDosesPerDayToAllBelow(position: number, count: number): void;
    dosesPerDayCount(position: number): number;
    saveDiary(position: number, text: string): void;
    diaryRangeLabel(position: number): string;
    diaryPreviewLines(position: number, limit: number): string[];
    revision(): number;
    autosaveWanted(): boolean;
    autosave(): void;
    lastWriteFailed(): boolean;
    takeConsoleMessages(): string[];
    exportFile(): { text: string; fileName: string };
    readImportFile(text: string, fileName: string): boolean;
    importName(): string;
    completeImport(mode: string): void;
  }

  export interface VuoCoreModule {
    CoreFacade: new (storage: StoragePort) => CoreFacade;
  }

  const createVuoCore: () => Promise<VuoCoreModule>;
  export default createVuoCore;
}
