import { useEffect, useMemo, useRef, useState } from 'react';
import type { Core, NumberSetupField, Setup, SetupField, SetupFieldInfo } from '../core/types';
import { useTypedText } from '../session/TypedTextContext';
import type { CoreCalls } from '../session/useCoreCalls';

/** The setup fields that take a typed number (the core's field table says which). */
export type NumberField = NumberSetupField;

interface NumberFieldInfo extends SetupFieldInfo {
  field: NumberField;
}

function takesTypedNumber(info: SetupFieldInfo): info is NumberFieldInfo {
  return info.typedNumber;
}

type Texts = Record<NumberField, string>;
type Values = Record<NumberField, number>;

interface Draft {
  texts: Texts;
  /** The Setup values the texts were last written from; a difference means the Setup changed elsewhere. */
  basis: Values;
  /** What the core said of a committed entry that gave the field's fallback. */
  notes: Partial<Record<SetupField, string>>;
  /** Fields typed in since they were last committed. */
  typed: readonly NumberField[];
  planId: string | null;
}

export interface SetupDraft {
  text(field: NumberField): string;
  /** "Not a number — 0 is used", until an entry that reads is committed; else empty (any field). */
  noteOf(field: SetupField): string;
  /** A text is being typed in the field and is not yet committed. */
  typing(field: SetupField): boolean;
  type(field: NumberField, text: string): void;
  /** Enter or leaving the field: the core coerces the text into the Setup, the field shows the result. */
  commit(field: NumberField): void;
  /** Apply with the jump field's current, uncommitted text. */
  applyJumpDose(): void;
}

/** The fields in the core's order, and those where 0 means "not set" (an empty field). */
interface Fields {
  all: readonly NumberField[];
  zeroIsUnset: ReadonlySet<NumberField>;
}

function plainText(core: Core, fields: Fields, setup: Setup, field: NumberField): string {
  if (setup[field] === 0 && fields.zeroIsUnset.has(field)) return '';
  return core.numberText(setup[field]);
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
 * `setupDraft`: the texts of the numeric setup fields. They are exactly what
 * the user types until the entry is committed, and are written again from
 * the Setup whenever one of its values changes by another way (undo, redo,
 * Apply, import, another plan). A committed text that is not a number stays
 * as typed, with the core's note beside it.
 */
export function useSetupDraft(core: Core, calls: CoreCalls): SetupDraft {
  const fields = useMemo<Fields>(() => {
    const numbers = core.setupFields().filter(takesTypedNumber);
    return {
      all: numbers.map((info) => info.field),
      zeroIsUnset: new Set(numbers.filter((info) => info.zeroIsUnset).map((info) => info.field)),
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

  const showCommitted = (field: NumberField, note: string) => {
    const now = core.setup();
    setStored((d) => ({
      ...d,
      texts: { ...d.texts, [field]: note === '' ? plainText(core, fields, now, field) : d.texts[field] },
      basis: { ...d.basis, [field]: now[field] },
      notes: { ...d.notes, [field]: note },
      typed: d.typed.filter((typedField) => typedField !== field),
    }));
  };
  const commit = (field: NumberField) => {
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
    const keyOf = (field: NumberField) => `setup:${planId}:${field}`;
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
