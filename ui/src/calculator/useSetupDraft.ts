import { useState } from 'react';
import type { Core, Setup } from '../core/types';
import type { CoreCalls } from '../session/useCoreCalls';

/** The setup fields whose typed text reaches the Setup only when the field is left. */
export type DeferredField =
  'initialActiveDose' | 'initialPillWeight' | 'initialLiquidMl' | 'initialDosesPerDay' | 'jumpDose';

const DEFERRED_FIELDS: readonly DeferredField[] = [
  'initialActiveDose',
  'initialPillWeight',
  'initialLiquidMl',
  'initialDosesPerDay',
  'jumpDose',
];

type Texts = Record<DeferredField, string>;
type Values = Record<DeferredField, number>;

interface Draft {
  texts: Texts;
  /** The Setup values the texts were last written from; a difference means the Setup changed elsewhere. */
  basis: Values;
  planId: string | null;
}

export interface SetupDraft {
  text(field: DeferredField): string;
  type(field: DeferredField, text: string): void;
  /** Leaving the field: the core coerces the text into the Setup, the field shows the result. */
  commit(field: DeferredField): void;
  /** Apply with the jump field's current, uncommitted text. */
  applyJumpDose(): void;
}

function plainText(core: Core, setup: Setup, field: DeferredField): string {
  return core.numberText(setup[field]);
}

function written(core: Core, setup: Setup, planId: string | null, before: Draft | null): Draft {
  const texts = {} as Texts;
  const basis = {} as Values;
  for (const field of DEFERRED_FIELDS) {
    const unchanged = before !== null && before.planId === planId && Object.is(before.basis[field], setup[field]);
    texts[field] = unchanged ? before.texts[field] : plainText(core, setup, field);
    basis[field] = setup[field];
  }
  return { texts, basis, planId };
}

function stale(draft: Draft, setup: Setup, planId: string | null): boolean {
  return draft.planId !== planId || DEFERRED_FIELDS.some((field) => !Object.is(draft.basis[field], setup[field]));
}

/**
 * `setupDraft`: the texts of the five deferred fields. They are the user's
 * typing until the field is left, and are written again from the Setup
 * whenever one of its values changes by another way (undo, redo, Apply,
 * import, another plan).
 */
export function useSetupDraft(core: Core, calls: CoreCalls): SetupDraft {
  const setup = core.setup();
  const planId = core.currentScheduleId();
  const [stored, setStored] = useState<Draft>(() => written(core, setup, planId, null));

  // Brought up to date while drawing, so a field never shows a stale number even for one frame.
  let draft = stored;
  if (stale(stored, setup, planId)) {
    draft = written(core, setup, planId, stored);
    setStored(draft);
  }

  const showCommitted = (field: DeferredField) => {
    const now = core.setup();
    setStored((d) => ({
      ...d,
      texts: { ...d.texts, [field]: plainText(core, now, field) },
      basis: { ...d.basis, [field]: now[field] },
    }));
  };

  return {
    text: (field) => draft.texts[field],
    type: (field, text) => setStored((d) => ({ ...d, texts: { ...d.texts, [field]: text } })),
    commit: (field) => {
      calls.call((c) => c.setSetupField(field, draft.texts[field]));
      showCommitted(field);
    },
    applyJumpDose: () => {
      calls.call((c) => c.applyJumpDose(draft.texts.jumpDose));
      showCommitted('jumpDose');
    },
  };
}
