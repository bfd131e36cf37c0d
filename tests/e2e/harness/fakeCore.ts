// A stand-in for the plan core, for the shell's tests until the real core is
// mounted: it keeps plans in memory and records every call made to it.
import type { Core, ImportMode, PlanCard } from '../../../ui/src/core/types';

interface Plan {
  id: string;
  name: string;
  hasRows: boolean;
}

export interface FakeCoreOptions {
  plans?: Plan[];
  /** What readImportFile answers. */
  importAccepted?: boolean;
}

export type FakeCore = Core & {
  calls: unknown[][];
  plansState: Plan[];
  failWrites: boolean;
  importAccepted: boolean;
};

export function createFakeCore({ plans = [], importAccepted = true }: FakeCoreOptions = {}): FakeCore {
  let open: string | null = null;
  let revision = 0;
  let pending = false;
  let history = { index: 0, length: 1 };
  let lastWriteFailed = false;
  let importName = '';
  let nextId = 1;
  const calls: unknown[][] = [];
  const state = [...plans];
  const openPlan = () => state.find((plan) => plan.id === open) ?? null;
  const change = () => {
    revision++;
    pending = openPlan()?.hasRows ?? false;
  };
  const record = (...call: unknown[]) => calls.push(call);
  const unused = () => {
    throw new Error('not used by the shell');
  };

  const core: FakeCore = {
    calls,
    plansState: state,
    failWrites: false,
    importAccepted,
    plans: (): PlanCard[] => state.map((plan) => ({ id: plan.id, name: plan.name, isOpen: plan.id === open })),
    createNewSchedule(name) {
      record('createNewSchedule', name);
      const plan = { id: `new${nextId++}`, name, hasRows: false };
      state.unshift(plan);
      open = plan.id;
      history = { index: 0, length: 1 };
      change();
    },
    loadSchedule(id) {
      record('loadSchedule', id);
      if (!state.some((plan) => plan.id === id)) return;
      open = id;
      history = { index: 0, length: 3 };
      change();
    },
    renameSchedule(id, text) {
      record('renameSchedule', id, text);
      const plan = state.find((candidate) => candidate.id === id);
      if (plan && text.trim()) plan.name = text.trim();
    },
    deleteSchedule(id) {
      record('deleteSchedule', id);
      state.splice(
        state.findIndex((plan) => plan.id === id),
        1,
      );
      if (open === id) {
        open = null;
        change();
      }
    },
    duplicateSchedule(id) {
      record('duplicateSchedule', id);
      const plan = state.find((candidate) => candidate.id === id);
      if (plan) state.unshift({ ...plan, id: `copy${nextId++}`, name: `${plan.name} (Copy)` });
    },
    currentScheduleId: () => open,
    currentScheduleName: () => openPlan()?.name ?? '',
    canUndo: () => history.index > 0,
    canRedo: () => history.index < history.length - 1,
    undo() {
      record('undo');
      if (history.index > 0) history.index--;
      change();
    },
    redo() {
      record('redo');
      if (history.index < history.length - 1) history.index++;
      change();
    },
    revision: () => revision,
    autosaveWanted: () => pending,
    autosave() {
      record('autosave', open);
      pending = false;
      lastWriteFailed = core.failWrites;
    },
    lastWriteFailed: () => lastWriteFailed,
    readImportFile(text, fileName) {
      record('readImportFile', text, fileName);
      importName = fileName.replace('.vuo', '').replace('.csv', '');
      return core.importAccepted;
    },
    importName: () => importName,
    completeImport(mode: ImportMode) {
      record('completeImport', mode);
      if (mode === 'new') {
        const plan = { id: `import${nextId++}`, name: importName, hasRows: true };
        state.unshift(plan);
        open = plan.id;
        change();
      } else if (open) {
        change();
      }
    },
    setup: unused,
    rows: () => [],
    summary: () => null,
    chartPoints: () => [],
    setSetupField: unused,
    numberText: unused,
    longOrdinal: unused,
    generate: unused,
    confirmGenerate: unused,
    cancelGenerate: unused,
    applyJumpDose: unused,
    completeEdit: unused,
    pickDate: unused,
    addRow: unused,
    deleteRow: unused,
    applyPercentToAllBelow: unused,
    fillDateIntervalBelow: unused,
    applyDosesPerDayToAllBelow: unused,
    dosesPerDayCount: unused,
    saveDiary: unused,
    diaryRangeLabel: unused,
    diaryPreviewLines: unused,
    exportFile: unused,
  };
  return core;
}
