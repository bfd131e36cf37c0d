import { useCallback, useMemo, useReducer } from 'react';
import type { Core } from '../core/types';
import type { TypedText } from './typedText';
import { useAutosave } from './useAutosave';

export interface CoreCalls {
  /** The core, for reading what to draw; null until it has loaded. */
  core: Core | null;
  /**
   * Runs one action on the core, then keeps the autosave in step and redraws:
   * the views read everything they show from the core while drawing.
   */
  call<T>(action: (core: Core) => T): T | undefined;
  /** Writes the open plan's waiting change now (before another plan is opened). */
  flushAutosave(): void;
}

/**
 * `settled`: resolves once every write handed to the store is on disk (the
 * program's store), or with the reason while they cannot be. `typed`: what
 * is being typed, kept when the window closes.
 */
export function useCoreCalls(
  core: Core | null,
  settled?: () => Promise<string | null>,
  typed: TypedText | null = null,
): CoreCalls {
  const [, redraw] = useReducer((count: number) => count + 1, 0);
  const autosave = useAutosave(core, redraw, settled, typed);

  const call = useCallback(
    <T>(action: (core: Core) => T): T | undefined => {
      if (!core) return undefined;
      try {
        return action(core);
      } finally {
        autosave.noteCoreCall();
        redraw();
      }
    },
    [core, autosave],
  );

  return useMemo(() => ({ core, call, flushAutosave: autosave.flush }), [core, call, autosave]);
}
