// The Emscripten module built from ui/bindings (generated/vuo_core.mjs): one
// object whose calls generated/vuo_core_api.d.ts types, and the list of
// those calls with their kinds (ui/bindings/core_calls.hpp).
declare module '*/vuo_core.mjs' {
  import type { StoragePort } from './types';

  export type CallKind = 'read' | 'view' | 'change' | 'internal';

  export interface CoreFacade {
    [call: string]: (...args: unknown[]) => unknown;
  }

  export interface VuoCoreModule {
    CoreFacade: new (storage: StoragePort) => CoreFacade;
    coreCalls(): { name: string; kind: CallKind }[];
  }

  export interface VuoCoreOptions {
    /** Instantiates the binary with `imports` and hands the result to `receive`. */
    instantiateWasm(
      imports: WebAssembly.Imports,
      receive: (instance: WebAssembly.Instance, module: WebAssembly.Module) => void,
    ): object;
  }

  const createVuoCore: (options?: VuoCoreOptions) => Promise<VuoCoreModule>;
  export default createVuoCore;
}
