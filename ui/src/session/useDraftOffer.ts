import { useEffect, useState, useSyncExternalStore } from 'react';
import type { Core, SetupFieldInfo } from '../core/types';
import type { CoreCalls } from './useCoreCalls';
import { checkInKey, type TypedDraft, type TypedText } from './typedText';
import { withRecord, type FetchRecord } from './withRecord';

/** Where a kept draft is shown: the check-in on Today, the rest on the Calculator. */
export type DraftView = 'today' | 'calculator';

export interface DraftOfferState {
  draft: TypedDraft;
  planName: string;
  /** A check-in's day as the plan writes dates. */
  dayText: string;
  /** The setup field a setup draft was typed in, as the core's field table names it; else null. */
  setupField: SetupFieldInfo | null;
  keep(): void;
  discard(): void;
  later(): void;
}

function setupFieldOf(core: Core, draft: TypedDraft): SetupFieldInfo | null {
  const place = draft.place;
  if (place.kind !== 'setup') return null;
  return core.setupFields().find((info) => info.field === place.field) ?? null;
}

const CELL_KEPT = { comment: 'The comment', reductionPercent: 'The cut', dosesPerDay: 'The doses per day' };

/**
 * The drafts the start found, offered one by one once the plans are there
 * (`ready`): kept into the plan (or into the check-in form), discarded, or
 * left for the next start. A draft of a plan no longer kept is dropped.
 */
export function useDraftOffer(
  typed: TypedText,
  calls: CoreCalls,
  ready: boolean,
  show: (view: DraftView) => void,
  tell: (text: string) => void,
  fetchRecord?: FetchRecord,
): DraftOfferState | null {
  const offered = useSyncExternalStore(typed.subscribe, typed.offered, typed.offered);
  const [later, setLater] = useState<readonly TypedDraft[]>([]);
  const core = calls.core;
  const plans = core?.plans() ?? null;
  const planIds = plans?.map((plan) => plan.id).join('\n') ?? null;

  useEffect(() => {
    if (planIds === null) return;
    const kept = new Set(planIds.split('\n'));
    for (const draft of offered) {
      if (!kept.has(draft.planId)) typed.answered(draft);
    }
  }, [offered, planIds, typed]);

  if (!ready || core === null || plans === null) return null;
  const draft = offered.find((d) => !later.includes(d) && plans.some((plan) => plan.id === d.planId));
  if (draft === undefined) return null;

  const keepInPlan = () => {
    calls.flushAutosave();
    calls.call((c) => c.loadSchedule(draft.planId));
    const place = draft.place;
    if (place.kind === 'checkIn') {
      typed.hold(checkInKey(draft.planId), draft);
      return show('today');
    }
    show('calculator');
    if (place.kind === 'setup') {
      calls.call((c) => c.setSetupField(place.field, draft.text));
      return tell('What you typed is in the setup.');
    }
    const row = core.tableRowsIn(0, core.tableRowCount()).find((line) => line.id === place.rowId);
    if (row === undefined) return tell(`It was not kept: the plan no longer has ${place.step}.`);
    if (place.kind === 'diary') {
      calls.call((c) => c.saveDiary(row.position, draft.text));
      return tell(`The diary note of ${place.step} is kept.`);
    }
    calls.call((c) => c.completeEdit(row.id, place.field, draft.text));
    tell(`${CELL_KEPT[place.field]} of ${place.step} is kept.`);
  };
  const keep = () => {
    typed.answered(draft);
    withRecord(core, fetchRecord, draft.planId, keepInPlan, (reason) =>
      tell(`It was not kept: the plan could not be read (${reason}).`),
    );
  };

  return {
    draft,
    planName: plans.find((plan) => plan.id === draft.planId)?.name ?? '',
    dayText: draft.checkIn ? core.longOrdinal(draft.checkIn.date) : '',
    setupField: setupFieldOf(core, draft),
    keep,
    discard: () => typed.answered(draft),
    later: () => setLater((before) => [...before, draft]),
  };
}
