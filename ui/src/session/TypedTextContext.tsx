import { createContext, useContext, useEffect, useRef, type ReactNode } from 'react';
import type { TypedDraft, TypedText } from './typedText';

const TypedTextContext = createContext<TypedText | null>(null);

export function TypedTextProvider({ typed, children }: { typed: TypedText; children: ReactNode }) {
  return <TypedTextContext.Provider value={typed}>{children}</TypedTextContext.Provider>;
}

/** The document's typed texts; null where no provider is (a view drawn alone in a test). */
export function useTypedText(): TypedText | null {
  return useContext(TypedTextContext);
}

/**
 * Holds what an editor shows under `key` while it is drawn: `draft` as it
 * changes, and `keep`, which commits it as leaving the field does, for the
 * window's close. Released when the editor goes, unless `outlives` (a draft
 * that only the user's Save ends, such as a check-in's).
 */
export function useHeldText(key: string | null, draft: TypedDraft | null, keep?: () => void, outlives = false): void {
  const typed = useTypedText();
  const latestKeep = useRef(keep);
  latestKeep.current = keep;
  const text = draft === null ? null : JSON.stringify(draft);
  const latestDraft = useRef(draft);
  latestDraft.current = draft;
  const hasKeep = keep !== undefined;

  useEffect(() => {
    if (typed === null || key === null) return;
    typed.hold(key, latestDraft.current, hasKeep ? () => latestKeep.current?.() : undefined);
  }, [typed, key, text, hasKeep]);

  useEffect(() => {
    if (typed === null || key === null || outlives) return;
    return () => typed.hold(key, null);
  }, [typed, key, outlives]);
}
