// The core as the views see it: the `Core` calls and their types are made by
// the WebAssembly build from the core's own declarations (ui/bindings), so
// they cannot drift from the C++. The rules about plans live behind them; the
// views draw what the calls return and hand every user action to them.
export type * from './generated/vuo_core_api';
// The host's protocol (src/host_protocol.hpp): its operations and commands and the values they carry.
export type * from './generated/vuo_host_api';
import type { PlanListing, PlanWrite } from './generated/vuo_host_api';

/** Values kept under keys (the terms flag); every failure is caught by the adapter. */
export interface KeyValuePort {
  get(key: string): string | null;
  set(key: string, value: string): boolean;
}

/**
 * The program's plan database: the plans' listings read once at start, a
 * record when its plan is opened, copied or renamed (fetched from the host
 * first), each write handed on as it happens.
 */
export interface PlanStorePort {
  readListings(): PlanListing[];
  /** The record `fetchRecord` brought, or null; it is given once. */
  readRecord(id: string): string | null;
  /** False when the write is refused at once; later failures are the adapter's to retry and tell. */
  writePlans(write: PlanWrite): boolean;
}

/**
 * Where the document keeps what it remembers. In a plain browser its local
 * storage (the core keeps the plans there under one key, as every earlier
 * version did); in the program the host's plan database.
 */
export type StoragePort = KeyValuePort | (KeyValuePort & PlanStorePort);
