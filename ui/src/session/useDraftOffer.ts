import { useEffect, useState, useSyncExternalStore } from 'react';
import type { Core, SetupFieldInfo } from '../core/types';
import type { CoreCalls } from './useCoreCalls';
import { stepOf } from '../table/stepWords';
import { checkInKey, type TypedDraft, type TypedPlace, type TypedText } from './typedText';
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

type StepPlace = Extract<TypedPlace, { kind: 'diary' | 'cell' }>;

const CELL_KEPT = { comment: 'The comment', reductionPercent: 'The cut', dosesPerDay: 'The doses per day' };

/**
 * The drafts the start found, offered one by one once the plans are there
 * (`ready`): kept into the plan (or into the check-in form), discarded, or
 * left for the next start; one that cannot be kept now is offered again at
 * the next start. A draft of a plan no longer kept is dropped.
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

  // Where the draft was typed; false when it could not go anywhere this time.
  const keepInPlan = (): boolean => {
    calls.flushAutosave();
    calls.call((c) => c.loadSchedule(draft.planId));
    const place = draft.place;
    if (place.kind === 'checkIn') {
      typed.hold(checkInKey(draft.planId), draft);
      show('today');
      return true;
    }
    show('calculator');
    if (place.kind === 'setup') {
      calls.call((c) => c.setSetupField(place.field, draft.text));
      tell('What you typed is in the setup.');
      return true;
    }
    const row = core.tableRowsIn(0, core.tableRowCount()).find((line) => line.id === place.rowId);
    if (row === undefined) return keepInDiaryOfItsDay(place);
    if (place.kind === 'diary') {
      calls.call((c) => c.saveDiary(row.position, draft.text));
      tell(`The diary note of ${place.step} is kept.`);
      return true;
    }
    calls.call((c) => c.completeEdit(row.id, place.field, draft.text));
    tell(`${CELL_KEPT[place.field]} of ${place.step} is kept.`);
    return true;
  };
  // The step is gone (the plan changed after the text was typed): the text
  // goes into the diary of the step whose days hold that step's day, and
  // changes no figure of the plan.
  const keepInDiaryOfItsDay = (place: StepPlace): boolean => {
    const text =
      place.kind === 'cell' && place.field !== 'comment'
        ? `${CELL_KEPT[place.field]} typed for ${place.step}: ${draft.text}`
        : draft.text;
    const kept = calls.call((c) => c.keepInDiaryOn(place.date ?? '', text));
    const gone = `${place.step.charAt(0).toUpperCase()}${place.step.slice(1)} is no longer in the plan`;
    if (!kept) {
      tell(`${gone}, and no diary can take what you typed: it is offered again at the next start.`);
      return false;
    }
    const [home] = core.tableRowsIn(kept.position, kept.position + 1);
    tell(`${gone}: what you typed is kept in the diary of ${stepOf(home)}, whose days now hold ${kept.dayText}.`);
    return true;
  };
  const keep = () => {
    // Asked no more this run; answered (gone for good) only once it is in the plan.
    setLater((before) => [...before, draft]);
    withRecord(
      core,
      fetchRecord,
      draft.planId,
      () => {
        if (!keepInPlan()) return;
        // The kept text and the draft's answer go to the store at once, the
        // text first: a crash after the draft is gone finds the text in the plan.
        calls.flushAutosave();
        typed.answered(draft);
        typed.writeNow();
      },
      (reason) =>
        tell(`It was not kept: the plan could not be read (${reason}). It is offered again at the next start.`),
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
