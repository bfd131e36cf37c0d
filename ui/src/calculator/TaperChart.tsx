import { memo, Suspense } from 'react';
import { ChartPlot } from '../chart/loadChartPlot';
import { PLOT_HEIGHT, type ChartMode, type ChartPlotProps } from '../chart/plotContract';
import type { ChartPoint, Core } from '../core/types';
import { useStrings } from '../i18n/StringsContext';
import { useChartMode } from './chartMode';
import './TaperChart.css';

type TaperChartProps = Omit<ChartPlotProps, 'mode'>;

function samePoints(a: readonly ChartPoint[], b: readonly ChartPoint[]): boolean {
  if (a === b) return true;
  if (a.length !== b.length) return false;
  for (let i = 0; i < a.length; i++) {
    const p = a[i];
    const q = b[i];
    if (
      p.id !== q.id ||
      !Object.is(p.dose, q.dose) ||
      p.doseText !== q.doseText ||
      p.dateValue !== q.dateValue ||
      p.dateText !== q.dateText
    ) {
      return false;
    }
  }
  return true;
}

function sameChart(before: TaperChartProps, after: TaperChartProps): boolean {
  return Object.is(before.jumpDose, after.jumpDose) && samePoints(before.points, after.points);
}

/** "Taper Curve": the card with its Steps/Dates switch around the plot. */
function TaperChartCard({ points, jumpDose }: TaperChartProps) {
  const t = useStrings();
  const [mode, setMode] = useChartMode();
  const modeButton = (value: ChartMode, label: string) => (
    <button
      type="button"
      className={mode === value ? 'vuo-chart-switch__button vuo-chart-switch__button--on' : 'vuo-chart-switch__button'}
      aria-pressed={mode === value}
      onClick={() => setMode(value)}
    >
      {label}
    </button>
  );

  return (
    <section className="vuo-chart vuo-card no-print">
      <div className="vuo-chart__top">
        <h2 className="vuo-chart__heading">{t('ui.taper_curve')}</h2>
        <div className="vuo-chart-switch" role="group" aria-label={t('ui.taper_curve')}>
          {modeButton('steps', t('ui.steps'))}
          {modeButton('dates', t('ui.dates'))}
        </div>
      </div>
      <div className="vuo-chart__plot" style={{ height: PLOT_HEIGHT }}>
        <Suspense fallback={null}>
          <ChartPlot points={points} jumpDose={jumpDose} mode={mode} />
        </Suspense>
      </div>
    </section>
  );
}

// Drawing a long curve costs far more than comparing it: edits that leave the
// curve as it was (a comment, a diary, a column switch) do not draw it again.
export const TaperChart = memo(TaperChartCard, sameChart);

/**
 * The open plan's curve as it stands at `revision`: its points are read from
 * the core only when the revision changes, so a drawing that keeps an older
 * revision (while the table follows an edit first) reads nothing.
 */
export const PlanTaperChart = memo(function PlanTaperChart({ core }: { core: Core; revision: number }) {
  return <TaperChart points={core.chartPoints()} jumpDose={core.setup().jumpDose} />;
});
