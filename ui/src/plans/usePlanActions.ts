import type { Core, ImportMode } from '../core/types';
import type { CoreCalls } from '../session/useCoreCalls';
import { withRecord, type FetchRecord } from '../session/withRecord';

/** The plan "Try an example plan" makes: the default values, generated; a plan like any other. */
export const EXAMPLE_PLAN_NAME = 'Example plan';

export interface PlanActions {
  create(name: string): void;
  tryExample(): void;
  open(id: string): void;
  duplicate(id: string): void;
  rename(id: string, text: string): void;
  remove(id: string): void;
  completeImport(mode: ImportMode): void;
}

/** How a plan came to be shown: opened from the list, or made by New or an import. */
export type ShownBy = 'opened' | 'made';

/**
 * The plan list's actions on the core; `onPlanShown` runs when one of them
 * opened a plan, `onUnreadable` when a plan's record could not be read.
 */
export function usePlanActions(
  calls: CoreCalls,
  onPlanShown: (by: ShownBy) => void,
  fetchRecord?: FetchRecord,
  onUnreadable: (reason: string) => void = () => {},
): PlanActions {
  const current = () => calls.core?.currentScheduleId() ?? null;
  const recordFirst = (id: string, action: () => void) => withRecord(calls.core, fetchRecord, id, action, onUnreadable);

  // Another plan is about to replace the open one: its waiting change is
  // written first, or opening would drop it.
  const openOther = (
    action: (core: Core) => void,
    opened: (before: string | null, after: string | null) => boolean,
    by: ShownBy = 'made',
  ) => {
    calls.flushAutosave();
    const before = current();
    calls.call(action);
    if (opened(before, current())) onPlanShown(by);
  };
  const isNew = (before: string | null, after: string | null) => after !== null && after !== before;

  return {
    create: (name) => openOther((core) => core.createNewSchedule(name), isNew),
    tryExample: () =>
      openOther((core) => {
        core.createNewSchedule(EXAMPLE_PLAN_NAME);
        core.generate();
      }, isNew),
    open: (id) =>
      recordFirst(id, () =>
        openOther(
          (core) => core.loadSchedule(id),
          (_before, after) => after === id,
          'opened',
        ),
      ),
    duplicate: (id) => recordFirst(id, () => calls.call((core) => core.duplicateSchedule(id))),
    rename: (id, text) => recordFirst(id, () => calls.call((core) => core.renameSchedule(id, text))),
    remove: (id) => calls.call((core) => core.deleteSchedule(id)),
    // The plan the import made or replaced is shown; with no plan open, Replace imports as new.
    completeImport: (mode) =>
      openOther(
        (core) => core.completeImport(mode),
        (_before, after) => after !== null,
      ),
  };
}
