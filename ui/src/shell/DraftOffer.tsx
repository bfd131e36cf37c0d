import { setupFieldLabel } from '../calculator/setupFieldLabel';
import type { SetupFieldInfo } from '../core/types';
import { useStrings, type Translate } from '../i18n/StringsContext';
import type { TypedDraft } from '../session/typedText';
import { Dialog } from './Dialog';
import './DraftOffer.css';

interface DraftOfferProps {
  draft: TypedDraft;
  planName: string;
  /** The day of a check-in's draft, as the plan writes dates. */
  dayText: string;
  /** The setup field a setup draft belongs to, from the core's field table. */
  setupField: SetupFieldInfo | null;
  onKeep: () => void;
  onDiscard: () => void;
  /** Escape: asked again at the next start. */
  onLater: () => void;
}

const CELL_TYPED = {
  comment: 'writing the comment',
  reductionPercent: 'typing the cut',
  dosesPerDay: 'typing the doses per day',
};

/** "You were writing a diary note for step 3 of “Plan”: keep it?" */
export function draftQuestion(
  draft: TypedDraft,
  planName: string,
  dayText: string,
  setupField: SetupFieldInfo | null,
  t: Translate,
): string {
  const plan = `“${planName}”`;
  const place = draft.place;
  switch (place.kind) {
    case 'diary':
      return `You were writing a diary note for ${place.step} of ${plan}: keep it?`;
    case 'cell':
      return `You were ${CELL_TYPED[place.field]} of ${place.step} of ${plan}: keep it?`;
    case 'setup':
      return `You were typing “${setupField ? setupFieldLabel(setupField, t) : place.field}” in the setup of ${plan}: keep it?`;
    case 'checkIn':
      return `You were filling in the check-in of ${dayText} in ${plan}: keep it?`;
  }
}

/** What was typed, as the user saw it: the text, or the check-in's fields. */
function typedLines(draft: TypedDraft): string[] {
  const entry = draft.checkIn;
  if (!entry) return [draft.text];
  const taken = { asPlanned: 'As planned', amount: `Another amount: ${entry.amount} mg`, skipped: 'Skipped' };
  return [
    taken[entry.taken],
    ...Object.entries(entry.ratings).map(([symptom, value]) => `${symptom}: ${value}`),
    ...(entry.sleep === '' ? [] : [`Hours slept: ${entry.sleep}`]),
    ...(entry.note === '' ? [] : [`Note: ${entry.note}`]),
  ];
}

/**
 * At start, a text the user was typing when the program last ended (a
 * crash, a kill, a check-in never saved): shown as it was, kept into the plan
 * (a check-in goes back into its form, to be saved), or thrown away.
 */
export function DraftOffer({ draft, planName, dayText, setupField, onKeep, onDiscard, onLater }: DraftOfferProps) {
  const t = useStrings();
  const backInForm = draft.place.kind === 'checkIn';
  return (
    <Dialog
      title="Keep what you were writing?"
      className="vuo-draft-offer"
      onCancel={onLater}
      buttons={
        <>
          <button type="button" className="vuo-button vuo-button--secondary" onClick={onDiscard}>
            Discard it
          </button>
          <button type="button" className="vuo-button vuo-button--primary" data-autofocus onClick={onKeep}>
            Keep it
          </button>
        </>
      }
    >
      <p>{draftQuestion(draft, planName, dayText, setupField, t)}</p>
      <blockquote className="vuo-draft-offer__text">
        {typedLines(draft).map((line, index) => (
          <p key={index}>{line}</p>
        ))}
      </blockquote>
      <p className="vuo-draft-offer__what">
        {backInForm
          ? 'Keep it: the check-in form shows it again, for you to finish and save.'
          : 'Keep it: it goes into the plan, as if you had finished typing it.'}
      </p>
    </Dialog>
  );
}
