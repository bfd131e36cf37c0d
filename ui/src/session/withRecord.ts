import { flushSync } from 'react-dom';
import type { Core } from '../core/types';

/**
 * Brings a plan's record from the program's store to the core, which reads
 * a record only when it is needed; rejects with the reason it could not.
 */
export type FetchRecord = (id: string) => Promise<void>;

/**
 * Runs `action`, which reads the plan `id`'s record, once the record is at
 * hand (at once in a plain browser, and for the open plan, whose record the
 * core holds); `unreadable` gets the reason when the record cannot be had.
 */
export function withRecord(
  core: Core | null,
  fetchRecord: FetchRecord | undefined,
  id: string,
  action: () => void,
  unreadable: (reason: string) => void,
): void {
  if (!fetchRecord || core?.currentScheduleId() === id) return action();
  // Drawn, and the view started, within this task, as after a click: what the
  // user does next meets the view as it will stay.
  fetchRecord(id).then(
    () => flushSync(action),
    (error: unknown) => unreadable(error instanceof Error ? error.message : String(error)),
  );
}
