// The core as the views see it: the `Core` calls and their types are made by
// the WebAssembly build from the core's own declarations (ui/bindings), so
// they cannot drift from the C++. The rules about plans live behind them; the
// views draw what the calls return and hand every user action to them.
export type * from './generated/vuo_core_api';

/** Values kept under keys (the terms flag); every failure is caught by the adapter. */
export interface KeyValuePort {
  get(key: string): string | null;
  set(key: string, value: string): boolean;
}

/** One plan as the store keeps it: its record as JSON text. */
export interface StoredPlan {
  id: string;
  name: string;
  record: string;
}

/** Why the store keeps a copy of what it held before a write. */
export type BackupBefore = '' | 'import' | 'delete' | 'restore';

/** One step: records put (a new id joins the end of the list) and ids removed. */
export interface PlanWrite {
  records: StoredPlan[];
  removed: string[];
  backup: BackupBefore;
}

/** The program's plan database: read once at start, each write handed on as it happens. */
export interface PlanStorePort {
  readPlans(): StoredPlan[];
  /** False when the write is refused at once; later failures are the adapter's to retry and tell. */
  writePlans(write: PlanWrite): boolean;
}

/**
 * Where the document keeps what it remembers. In a plain browser its local
 * storage (the core keeps the plans there under one key, as every earlier
 * version did); in the program the host's plan database.
 */
export type StoragePort = KeyValuePort | (KeyValuePort & PlanStorePort);
