import { useEffect, useMemo, useRef, useState } from 'react';
import type { Core, Setup, SetupField, SetupFieldInfo, TypedSetupField } from '../core/types';
import { useTypedText } from '../session/TypedTextContext';
import type { CoreCalls } from '../session/useCoreCalls';

/** The setup fields typed as text and kept as typed until committed: the numbers and the lists (the core's field table says which). */
export type TypedField = TypedSetupField;

interface TypedFieldInfo extends SetupFieldInfo {
  field: TypedField;
}

function typedAsText(info: SetupFieldInfo): info is TypedFieldInfo {
  return info.typedText;
}

type Texts = Record<TypedField, string>;
type Values = Record<TypedField, number | string>;

interface Draft {
  texts: Texts;
  /** The Setup values the texts were last written from; a difference means the Setup changed elsewhere. */
  basis: Values;
  /** What the core said of a committed entry that gave the field's fallback. */
  notes: Partial<Record<SetupField, string>>;
  /** Fields typed in since they were last committed. */
  typed: readonly TypedField[];
  planId: string | null;
}

export interface SetupDraft {
  text(field: TypedField): string;
  /** "Not a number — 0 is used", until an entry that reads is committed; else empty (any field). */
  noteOf(field: SetupField): string;
  /** A text is being typed in the field and is not yet committed. */
  typing(field: SetupField): boolean;
  type(field: TypedField, text: string): void;
  /** Enter or leaving the field: the core coerces the text into the Setup, the field shows the result. */
  commit(field: TypedField): void;
  /** Apply with the jump field's current, uncommitted text. */
  applyJumpDose(): void;
}

/** The fields in the core's order, and those where 0 means "not set" (an empty field). */
interface Fields {
  all: readonly TypedField[];
  zeroIsUnset: ReadonlySet<TypedField>;
}

/** A number's plain form (7.5 shows as "7.5"), or a list's written form as the core keeps it. */
function plainText(core: Core, fields: Fields, setup: Setup, field: TypedField): string {
  const value = setup[field];
  if (typeof value === 'string') return value;
  if (value === 0 && fields.zeroIsUnset.has(field)) return '';
  return core.numberText(value);
}

function written(core: Core, fields: Fields, setup: Setup, planId: string | null, before: Draft | null): Draft {
  const samePlan = before !== null && before.planId === planId;
  const texts = {} as Texts;
  const basis = {} as Values;
  const notes: Draft['notes'] = {};
  for (const field of fields.all) {
    const unchanged = samePlan && Object.is(before.basis[field], setup[field]);
    texts[field] = unchanged ? before.texts[field] : plainText(core, fields, setup, field);
    basis[field] = setup[field];
    if (unchanged && before.notes[field]) notes[field] = before.notes[field];
  }
  const typed = samePlan ? before.typed.filter((field) => Object.is(before.basis[field], setup[field])) : [];
  return { texts, basis, notes, typed, planId };
}

function stale(draft: Draft, fields: Fields, setup: Setup, planId: string | null): boolean {
  return draft.planId !== planId || fields.all.some((field) => !Object.is(draft.basis[field], setup[field]));
}

/**
 * `setupDraft`: the texts of the typed setup fields. They are exactly what
 * the user types until the entry is committed, and are written again from
 * the Setup whenever one of its values changes by another way (undo, redo,
 * Apply, import, another plan). A committed text that is not a number stays
 * as typed, with the core's note beside it.
 */
export function useSetupDraft(core: Core, calls: CoreCalls): SetupDraft {
  const fields = useMemo<Fields>(() => {
    const typed = core.setupFields().filter(typedAsText);
    return {
      all: typed.map((info) => info.field),
      zeroIsUnset: new Set(typed.filter((info) => info.zeroIsUnset).map((info) => info.field)),
    };
  }, [core]);
  const setup = core.setup();
  const planId = core.currentScheduleId();
  const [stored, setStored] = useState<Draft>(() => written(core, fields, setup, planId, null));

  // Brought up to date while drawing, so a field never shows a stale number even for one frame.
  let draft = stored;
  if (stale(stored, fields, setup, planId)) {
    draft = written(core, fields, setup, planId, stored);
    setStored(draft);
  }

  const showCommitted = (field: TypedField, note: string) => {
    const now = core.setup();
    setStored((d) => ({
      ...d,
      texts: { ...d.texts, [field]: note === '' ? plainText(core, fields, now, field) : d.texts[field] },
      basis: { ...d.basis, [field]: now[field] },
      notes: { ...d.notes, [field]: note },
      typed: d.typed.filter((typedField) => typedField !== field),
    }));
  };
  const commit = (field: TypedField) => {
    if (!draft.typed.includes(field)) return;
    showCommitted(field, calls.call((c) => c.setSetupField(field, draft.texts[field])) ?? '');
  };

  // A text typed in is held as a draft, and committed when the window closes, as leaving the field does.
  const typedText = useTypedText();
  const latestCommit = useRef(commit);
  latestCommit.current = commit;
  const { typed: typedFields, texts } = draft;
  useEffect(() => {
    if (typedText === null || planId === null) return;
    const keyOf = (field: TypedField) => `setup:${planId}:${field}`;
    for (const field of fields.all) {
      typedText.hold(
        keyOf(field),
        typedFields.includes(field) ? { planId, place: { kind: 'setup', field }, text: texts[field] } : null,
        () => latestCommit.current(field),
      );
    }
    return () => {
      for (const field of fields.all) typedText.hold(keyOf(field), null);
    };
  }, [typedText, planId, fields, typedFields, texts]);

  return {
    text: (field) => draft.texts[field],
    noteOf: (field) => draft.notes[field] ?? '',
    typing: (field) => (draft.typed as readonly SetupField[]).includes(field),
    type: (field, text) =>
      setStored((d) => ({
        ...d,
        texts: { ...d.texts, [field]: text },
        typed: d.typed.includes(field) ? d.typed : [...d.typed, field],
      })),
    commit,
    applyJumpDose: () => {
      showCommitted('jumpDose', calls.call((c) => c.applyJumpDose(draft.texts.jumpDose)) ?? '');
    },
  };
}
