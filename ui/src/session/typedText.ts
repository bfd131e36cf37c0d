import type { DoseTaken, EditField, KeyValuePort, TypedSetupField } from '../core/types';

// What the user is typing and has not committed yet: a table cell's entry, a
// setup field, the diary dialog, the check-in form. Each editor hands on
// what it holds as it changes; it is written to the store as a draft a
// moment later, so that neither a close nor a crash loses it. When the
// window closes, what leaving the field would commit is committed (the
// close waits for that write as for the autosave); what needs the user's
// Save (a check-in) stays a draft. The next start offers back the drafts
// found (DraftOffer).

/** A check-in form as filled in. */
export interface CheckInEntry {
  date: string;
  taken: DoseTaken;
  amount: string;
  ratings: Record<string, number>;
  sleep: string;
  note: string;
  /** The doses ticked off, by number (1 for the first); absent in drafts of earlier versions. */
  ticked?: number[];
}

/**
 * Where a typed text belongs, how the question about it names the step, and
 * the step's date then (YYYY-MM-DD, empty without one; missing in drafts of
 * earlier versions): a step no longer there has its text kept by that day.
 */
export type TypedPlace =
  | { kind: 'diary'; rowId: number; step: string; date?: string }
  | { kind: 'cell'; rowId: number; step: string; date?: string; field: EditField }
  | { kind: 'setup'; field: TypedSetupField }
  | { kind: 'checkIn' };

export interface TypedDraft {
  planId: string;
  place: TypedPlace;
  /** The text as typed (empty for a check-in). */
  text: string;
  /** A check-in's form. */
  checkIn?: CheckInEntry;
}

/** The remembered value that holds the drafts, as a JSON array. */
export const DRAFTS_KEY = 'vuo_drafts_v1';
/** A change is written this long after it, at most: typing on writes every so often, not at every key. */
export const DRAFT_WRITE_MS = 300;

export interface TypedText {
  /**
   * `key` holds `draft` now (null: nothing typed there, or it was committed).
   * `keep` commits it as leaving the field does, when the window closes; a
   * draft without one is left for the next start.
   */
  hold(key: string, draft: TypedDraft | null, keep?: () => void): void;
  /** The draft held under `key`, if any. */
  held(key: string): TypedDraft | null;
  /** The window closes: what can be committed is, and the rest written at once. */
  keepAll(): void;
  /** Written at once (the page is hidden). */
  writeNow(): void;
  /** The drafts the start found, not yet answered, oldest first. */
  offered(): readonly TypedDraft[];
  /** An offered draft was answered: it is offered no more. */
  answered(draft: TypedDraft): void;
  subscribe(listener: () => void): () => void;
}

/** The key a check-in form holds its draft under: one a plan. */
export const checkInKey = (planId: string) => `checkIn:${planId}`;

function isDraft(value: unknown): value is TypedDraft {
  const draft = value as Partial<TypedDraft> | null;
  return (
    typeof draft?.planId === 'string' &&
    typeof draft.text === 'string' &&
    typeof draft.place === 'object' &&
    draft.place !== null &&
    ['diary', 'cell', 'setup', 'checkIn'].includes(draft.place.kind) &&
    (draft.place.kind !== 'checkIn' || typeof draft.checkIn === 'object')
  );
}

function storedDrafts(text: string | null): TypedDraft[] {
  if (text === null) return [];
  try {
    const list: unknown = JSON.parse(text);
    return Array.isArray(list) ? list.filter(isDraft) : [];
  } catch {
    return [];
  }
}

export function createTypedText(storage: KeyValuePort): TypedText {
  const found = storage.get(DRAFTS_KEY);
  let offered = storedDrafts(found);
  const holding = new Map<string, { draft: TypedDraft; keep?: () => void }>();
  const listeners = new Set<() => void>();
  let timer: ReturnType<typeof setTimeout> | null = null;
  let written = found ?? '[]';

  const write = () => {
    if (timer !== null) clearTimeout(timer);
    timer = null;
    const text = JSON.stringify([...offered, ...[...holding.values()].map((entry) => entry.draft)]);
    if (text === written) return;
    // A refused write (a full disk) is told by the store's own notice and sent again with it.
    storage.set(DRAFTS_KEY, text);
    written = text;
  };
  const writeSoon = () => {
    timer ??= setTimeout(write, DRAFT_WRITE_MS);
  };
  const tell = () => {
    for (const listener of listeners) listener();
  };

  return {
    hold(key, draft, keep) {
      const before = holding.get(key);
      if (draft === null) {
        if (!before) return;
        holding.delete(key);
      } else {
        holding.set(key, { draft, keep });
        if (before && JSON.stringify(before.draft) === JSON.stringify(draft)) return;
      }
      writeSoon();
    },
    held: (key) => holding.get(key)?.draft ?? null,
    keepAll() {
      for (const [key, entry] of [...holding]) {
        if (!entry.keep) continue;
        holding.delete(key);
        entry.keep();
      }
      write();
    },
    writeNow: write,
    offered: () => offered,
    answered(draft) {
      offered = offered.filter((other) => other !== draft);
      writeSoon();
      tell();
    },
    subscribe(listener) {
      listeners.add(listener);
      return () => listeners.delete(listener);
    },
  };
}
