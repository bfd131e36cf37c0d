import type {
  BackupBefore,
  BackupListing,
  KeyValuePort,
  PlanListing,
  PlanStorePort,
  PlanWrite,
  StoredPlan,
  StoreOperations,
  WriteAnswer,
} from '../core/types';

// The program's plan database, kept by the host. The document reads the
// plans' listings at start, and a plan's record only when the plan is
// opened, copied or renamed; each write is handed to the host at once, one
// request at a time and in order, and counts as saved only when the host
// answers that it is on disk. A write that is refused or not answered stays
// here, is sent again, and is told (saveProblem) until it is saved.

export interface HostStore extends KeyValuePort, PlanStorePort {
  /** Reads the plans' listings from the host; readListings() gives them afterwards. */
  load(): Promise<void>;
  /**
   * Brings a plan's record from the host for the core's next readRecord: the
   * newest text, a write still on its way to the disk included.
   */
  fetchRecord(id: string): Promise<void>;
  /** Why the plans are not being saved, in plain words, or null while they are. */
  saveProblem(): string | null;
  /** Why the host could make no backup copy of the plans at start or at their last write, or null. */
  copyProblem(): string | null;
  /** Calls `listener` whenever saveProblem() or copyProblem() may have changed. */
  subscribe(listener: () => void): () => void;
  /**
   * Resolves with null once every write so far is on disk, or at once while
   * writes are failing, with the reason (what waits would be lost).
   */
  settled(): Promise<string | null>;
  backups(): Promise<BackupListing[]>;
  backupPlan(backup: string, id: string): Promise<StoredPlan | null>;
  /** Replaces every plan with those of the copy; the document must load again afterwards. */
  restore(backup: string): Promise<void>;
}

/** One request to the host's store: its answer, or a rejection with the reason in plain words. */
export type StoreCall = <Op extends keyof StoreOperations>(
  op: Op,
  params: StoreOperations[Op]['params'],
) => Promise<StoreOperations[Op]['answer']>;

/** Waits before sending a refused write again: quickly at first, then every 5 s. */
export const RETRY_DELAYS_MS = [1000, 2000, 5000];
/** A write the host has not answered by then counts as not saved, and is sent again. */
export const ANSWER_WAIT_MS = 15000;
export const UNANSWERED = 'VUO did not confirm that they were written to the disk';

interface Batch {
  plans: Map<string, StoredPlan | null>; // a record, or null for a removal
  values: Map<string, string>;
  backup: BackupBefore;
}

const emptyBatch = (): Batch => ({ plans: new Map(), values: new Map(), backup: '' });
const isEmpty = (batch: Batch) => batch.plans.size === 0 && batch.values.size === 0;

/** `later` over `earlier`: each id keeps the place it first had, with its newest value. */
function merged(earlier: Batch, later: Batch): Batch {
  const plans = new Map(earlier.plans);
  for (const [id, plan] of later.plans) plans.set(id, plan);
  const values = new Map(earlier.values);
  for (const [key, value] of later.values) values.set(key, value);
  return { plans, values, backup: earlier.backup || later.backup };
}

function request(batch: Batch): PlanWrite {
  const records: StoredPlan[] = [];
  const removed: string[] = [];
  for (const [id, plan] of batch.plans) {
    if (plan) records.push(plan);
    else removed.push(id);
  }
  return { records, removed, values: Object.fromEntries(batch.values), backup: batch.backup };
}

function reason(error: unknown): string {
  return error instanceof Error && error.message ? error.message : String(error);
}

export function createHostStore(call: StoreCall, remembered: Readonly<Record<string, string>> = {}): HostStore {
  const values = new Map(Object.entries(remembered));
  let listings: PlanListing[] = [];
  const fetched = new Map<string, string>();
  let pending = emptyBatch();
  let inFlight: Batch | null = null;
  let sent = 0; // numbers the requests, so that a late answer to a given-up one is ignored
  let problem: string | null = null;
  let copyProblem: string | null = null;
  let failures = 0;
  let retryTimer: ReturnType<typeof setTimeout> | null = null;
  let restoring = false;
  const listeners = new Set<() => void>();
  let waiters: ((unsaved: string | null) => void)[] = [];

  const idle = () => inFlight === null && isEmpty(pending);

  const tell = () => {
    for (const listener of listeners) listener();
  };
  const setProblem = (next: string | null) => {
    if (next === problem) return;
    problem = next;
    tell();
  };
  // The first list's and each write's answer say what keeps the host from copying the plans, if anything.
  const noteCopies = (answer: WriteAnswer | null) => {
    const told = answer?.copyProblem ?? null;
    if (told === copyProblem) return;
    copyProblem = told;
    tell();
  };

  const wakeWaiters = () => {
    if (!idle() && problem === null) return;
    const unsaved = idle() ? null : problem;
    const woken = waiters;
    waiters = [];
    for (const wake of woken) wake(unsaved);
  };

  const failed = (batch: Batch, error: string) => {
    inFlight = null;
    pending = merged(batch, pending);
    setProblem(error);
    const delay = RETRY_DELAYS_MS[Math.min(failures, RETRY_DELAYS_MS.length - 1)];
    failures += 1;
    retryTimer = setTimeout(() => {
      retryTimer = null;
      send();
    }, delay);
    wakeWaiters();
  };

  const send = () => {
    if (inFlight !== null || retryTimer !== null || isEmpty(pending)) return;
    const batch = pending;
    pending = emptyBatch();
    inFlight = batch;
    const number = ++sent;
    const unanswered = setTimeout(() => {
      if (number === sent && inFlight === batch) failed(batch, UNANSWERED);
    }, ANSWER_WAIT_MS);
    call('write', request(batch)).then(
      (answer) => {
        clearTimeout(unanswered);
        if (number !== sent || inFlight !== batch) return;
        inFlight = null;
        failures = 0;
        setProblem(null);
        noteCopies(answer);
        send();
        wakeWaiters();
      },
      (error: unknown) => {
        clearTimeout(unanswered);
        if (number === sent && inFlight === batch) failed(batch, reason(error));
      },
    );
  };

  const queue = (batch: Batch) => {
    if (restoring) return; // the plans are about to be replaced and read again
    pending = merged(pending, batch);
    send();
  };

  return {
    async load() {
      const answer = await call('list', {});
      listings = answer.plans;
      if (answer.problem !== null) setProblem(answer.problem);
      noteCopies(answer);
    },
    readListings: () => listings,
    async fetchRecord(id) {
      const waiting = pending.plans.has(id) ? pending.plans.get(id) : inFlight?.plans.get(id);
      const record = waiting !== undefined ? (waiting?.record ?? null) : await call('record', { id });
      if (record !== null) fetched.set(id, record);
    },
    readRecord(id) {
      const record = fetched.get(id) ?? null;
      fetched.delete(id);
      return record;
    },
    writePlans(write: PlanWrite) {
      const batch = emptyBatch();
      for (const plan of write.records) {
        batch.plans.set(plan.id, plan);
        fetched.delete(plan.id); // a record fetched before this one is no longer the newest
      }
      for (const id of write.removed) batch.plans.set(id, null);
      batch.backup = write.backup;
      queue(batch);
      return true;
    },
    get: (key) => values.get(key) ?? null,
    set(key, value) {
      values.set(key, value);
      const batch = emptyBatch();
      batch.values.set(key, value);
      queue(batch);
      return true;
    },
    saveProblem: () => problem,
    copyProblem: () => copyProblem,
    subscribe(listener) {
      listeners.add(listener);
      return () => listeners.delete(listener);
    },
    settled() {
      return new Promise((resolve) => {
        waiters.push(resolve);
        wakeWaiters();
      });
    },
    backups: () => call('backups', {}),
    backupPlan: (backup, id) => call('backupPlan', { backup, id }),
    async restore(backup) {
      await this.settled();
      restoring = true;
      try {
        await call('restore', { backup });
      } catch (error) {
        restoring = false;
        throw error;
      }
    },
  };
}

/** The host's store when the program's bridge offers one, else null (a plain browser). */
export function hostStoreFromBridge(): HostStore | null {
  const host = window.vuoHost;
  if (!host || typeof host.store !== 'function') return null;
  return createHostStore(host.store.bind(host), window.vuoRemembered ?? {});
}
