// The core as the views see it: the `Core` calls and their types are made by
// the WebAssembly build from the core's own declarations (ui/bindings), so
// they cannot drift from the C++. The rules about plans live behind them; the
// views draw what the calls return and hand every user action to them.
export type * from './generated/vuo_core_api';

/** Local storage as the core needs it; every failure is caught by the adapter. */
export interface StoragePort {
  get(key: string): string | null;
  set(key: string, value: string): boolean;
}
