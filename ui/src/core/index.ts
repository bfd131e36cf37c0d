// The views' one way into the core: the WebAssembly module's calls, passed
// through as they are listed by the module (ui/bindings/core_calls.hpp).
// Texts are made well-formed before they cross (a lone surrogate has no UTF-8
// form); tables become records; the console diagnostics of the core are
// written after each call that changes the plans; views of the open plan are
// kept while its revision stays the same.
import { compileCoreBinary } from './coreBinary';
import createVuoCore, { type VuoCoreModule } from './generated/vuo_core.mjs';
import { isTable, tableRecords } from './tables';
import type { Core, StoragePort } from './types';

export type * from './types';
export { sameRecord } from './tables';

function wellFormed(arg: unknown): unknown {
  const s = arg as string & { toWellFormed?: () => string };
  return typeof arg === 'string' && typeof s.toWellFormed === 'function' ? s.toWellFormed() : arg;
}

/** The core's module, instantiated from the binary compiled beside the document. */
function instantiate(): Promise<VuoCoreModule> {
  return new Promise((resolve, reject) => {
    createVuoCore({
      instantiateWasm(imports, receive) {
        compileCoreBinary()
          .then(async (binary) => receive(await WebAssembly.instantiate(binary, imports), binary))
          .catch(reject);
        return {};
      },
    }).then(resolve, reject);
  });
}

/**
 * Instantiates the WebAssembly core and reads the plan store through
 * `storage`, once `storeRead` (the host's read of its database) is done.
 */
export async function loadCore(storage: StoragePort, storeRead: Promise<void> = Promise.resolve()): Promise<Core> {
  const [module] = await Promise.all([instantiate(), storeRead]);
  const facade = new module.CoreFacade(storage);
  const revision = () => facade.revision() as number;
  const core: { [call: string]: (...args: unknown[]) => unknown } = {};

  for (const { name, kind } of module.coreCalls()) {
    if (kind === 'internal') continue;
    const call = (...args: unknown[]) => {
      const result = facade[name](...args.map(wellFormed));
      return isTable(result) ? tableRecords(result) : result;
    };
    if (kind === 'change') {
      core[name] = (...args) => {
        const result = call(...args);
        for (const message of facade.takeConsoleMessages() as string[]) console.error(message);
        return result;
      };
    } else if (kind === 'view') {
      let cached: { revision: number; value: unknown[] } = { revision: -1, value: [] };
      core[name] = () => {
        if (cached.revision !== revision()) {
          const result = facade[name]();
          cached = { revision: revision(), value: isTable(result) ? tableRecords(result, cached.value) : [] };
        }
        return cached.value;
      };
    } else {
      core[name] = call;
    }
  }
  return core as unknown as Core;
}
