import type { Summary } from '../core/types';
import { useStrings } from '../i18n/StringsContext';

/** The plan at a glance: steps, weeks, months and the end date, as the core counts them. */
export function SummaryBar({ summary }: { summary: Summary }) {
  const t = useStrings();
  return (
    <div className="vuo-summary" role="group" aria-label="Summary">
      <span className="vuo-summary__chip">
        <b>{summary.totalSteps}</b>
        {t('ui.steps_2')}
      </span>
      <span className="vuo-summary__chip">
        <b>{summary.totalWeeks}</b>
        {t('ui.weeks')}
      </span>
      <span className="vuo-summary__chip">
        <b>{summary.totalMonths}</b>
        {t('ui.months')}
      </span>
      <span className="vuo-summary__chip vuo-summary__chip--end">
        {t('ui.end')}
        <b>{summary.endDateText}</b>
      </span>
    </div>
  );
}
