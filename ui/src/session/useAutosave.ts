import { useCallback, useEffect, useMemo, useRef } from 'react';
import { provideHook } from '../adapters/documentHooks';
import type { Core } from '../core/types';
import { announce } from '../shell/Announcer';
import { closeMarkerSeen, watchCloseMarker } from './closeMarker';
import type { TypedText } from './typedText';

export const AUTOSAVE_DELAY_MS = 500;

// A browser's local storage has every write done when it returns.
const WRITTEN_AT_ONCE = () => Promise.resolve(null);

export interface Autosave {
  /** Call after every core call: a new revision (re)starts or cancels the timer. */
  noteCoreCall(): void;
  /** Writes a waiting change now; does nothing when none waits. */
  flush(): void;
}

/**
 * The open plan is written back 500 ms after its last change; every change
 * restarts the wait. A waiting change is also written at once when the page
 * is hidden or closed, before another plan is opened, and when the desktop
 * host closes the window: the host asks for the write once the keys typed
 * before the close have arrived here, and closes once `settled` says that
 * every write is on disk, or asks first when it says why they cannot be.
 * What is being typed (`typed`) is committed first where leaving the field
 * would commit it, and written as a draft otherwise.
 */
export function useAutosave(
  core: Core | null,
  afterWrite: () => void,
  settled: () => Promise<string | null> = WRITTEN_AT_ONCE,
  typed: TypedText | null = null,
): Autosave {
  const timer = useRef<ReturnType<typeof setTimeout> | null>(null);
  const seenRevision = useRef<number | null>(null);

  const cancel = useCallback(() => {
    if (timer.current !== null) clearTimeout(timer.current);
    timer.current = null;
  }, []);

  const write = useCallback(() => {
    if (!core) return;
    cancel();
    core.autosave();
    // The reassurance a screen reader user cannot see on the page; a failure shows its own banner.
    if (!core.lastWriteFailed()) announce('Saved');
    seenRevision.current = core.revision();
    afterWrite();
  }, [core, cancel, afterWrite]);

  const noteCoreCall = useCallback(() => {
    if (!core) return;
    const revision = core.revision();
    if (revision === seenRevision.current) return;
    seenRevision.current = revision;
    cancel();
    if (core.autosaveWanted()) timer.current = setTimeout(write, AUTOSAVE_DELAY_MS);
  }, [core, cancel, write]);

  const flush = useCallback(() => {
    if (timer.current !== null) write();
  }, [write]);

  useEffect(() => {
    seenRevision.current = core ? core.revision() : null;
    // A core going away (it never does while the document runs) keeps its change.
    return flush;
  }, [core, flush]);

  useEffect(() => {
    watchCloseMarker();
    return provideHook('beforeClose', async () => {
      await closeMarkerSeen();
      typed?.keepAll();
      flush();
      const unsaved = await settled();
      return unsaved === null ? null : { unsaved };
    });
  }, [flush, settled, typed]);

  useEffect(() => {
    const hidden = () => {
      typed?.writeNow();
      flush();
    };
    const onVisibilityChange = () => {
      if (document.visibilityState === 'hidden') hidden();
    };
    window.addEventListener('pagehide', hidden);
    document.addEventListener('visibilitychange', onVisibilityChange);
    return () => {
      window.removeEventListener('pagehide', hidden);
      document.removeEventListener('visibilitychange', onVisibilityChange);
    };
  }, [flush, typed]);

  return useMemo(() => ({ noteCoreCall, flush }), [noteCoreCall, flush]);
}
