import type { Summary, TooFineSteps } from '../core/types';
import { useStrings } from '../i18n/StringsContext';

interface SummaryBarProps {
  summary: Summary;
  /** A chip of too fine steps was clicked: show its first step in the table. */
  onShowStep: (position: number) => void;
}

/**
 * The plan at a glance: steps, weeks, months, the end date and how the steps
 * cut, as the core counts and words them, and what the user's scale and
 * syringe make of the steps.
 */
export function SummaryBar({ summary, onShowStep }: SummaryBarProps) {
  const t = useStrings();
  const tooFine = (steps: TooFineSteps | null) =>
    steps && (
      <button
        type="button"
        className="vuo-summary__chip vuo-summary__chip--too-fine"
        title="Show the first of these steps in the table"
        onClick={() => onShowStep(steps.firstPosition)}
      >
        <span className="vuo-summary__sign" aria-hidden="true">
          ⚠
        </span>
        {steps.chipText}
      </button>
    );
  return (
    <div className="vuo-summary" role="group" aria-label="Summary">
      <span className="vuo-summary__chip">
        <b>{summary.totalSteps}</b>
        {summary.stepsWord}
      </span>
      <span className="vuo-summary__chip">
        <b>{summary.totalWeeks}</b>
        {summary.weeksWord}
      </span>
      <span className="vuo-summary__chip">
        <b>{summary.totalMonths}</b>
        {summary.monthsWord}
      </span>
      <span className="vuo-summary__chip vuo-summary__chip--end">
        {t('ui.end')}
        <b>{summary.endDateText}</b>
      </span>
      <span className="vuo-summary__chip vuo-summary__chip--method">
        Cuts <b>{summary.methodText}</b>
      </span>
      {summary.endNote !== '' && (
        <p className="vuo-summary__end-note" role="note">
          {summary.endNote}
        </p>
      )}
      {tooFine(summary.scale)}
      {tooFine(summary.syringe)}
      {tooFine(summary.pace)}
      {summary.measurableText !== '' && (
        <span className="vuo-summary__chip vuo-summary__chip--measurable">
          <span className="vuo-summary__sign" aria-hidden="true">
            ✓
          </span>
          {summary.measurableText}
        </span>
      )}
    </div>
  );
}
