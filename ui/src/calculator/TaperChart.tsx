import { memo, Suspense } from 'react';
import { ChartPlot } from '../chart/loadChartPlot';
import { PLOT_HEIGHT, type ChartMode, type ChartPlotProps } from '../chart/plotContract';
import type { ChartPoint, Core } from '../core/types';
import { useStrings } from '../i18n/StringsContext';
import { useChartMode } from './chartMode';
import { useAfterPaint } from './useAfterPaint';
import './TaperChart.css';

interface TaperChartProps extends Omit<ChartPlotProps, 'mode'> {
  /** The curve in words, for whoever cannot see it, as the core says it. */
  summary: string;
}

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

// The axis follows from the points' amounts.
function sameChart(before: TaperChartProps, after: TaperChartProps): boolean {
  return (
    Object.is(before.jumpDose, after.jumpDose) &&
    before.summary === after.summary &&
    samePoints(before.points, after.points)
  );
}

/** "Taper Curve": the card with its Steps/Dates switch around the plot. */
function TaperChartCard({ points, axis, jumpDose, summary }: TaperChartProps) {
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
      <p className="vuo-chart__summary">{summary}</p>
      {/* The drawing says nothing the sentence above does not. */}
      <div className="vuo-chart__plot" style={{ height: PLOT_HEIGHT }} aria-hidden="true">
        <Suspense fallback={null}>
          <ChartPlot points={points} axis={axis} jumpDose={jumpDose} mode={mode} />
        </Suspense>
      </div>
    </section>
  );
}

// Drawing a long curve costs far more than comparing it: edits that leave the
// curve as it was (a comment, a diary, a column switch) do not draw it again.
export const TaperChart = memo(TaperChartCard, sameChart);

/**
 * The open plan's curve, following its `revision` a frame after the rest of
 * the page: the table's numbers, which the user reads, are on screen first,
 * and a long curve never holds them up, not even by reading its points.
 */
export function PlanTaperChart({ core, revision }: { core: Core; revision: number }) {
  return <PlanCurve core={core} revision={useAfterPaint(revision)} />;
}

/** The curve as it stands at `revision`: its points are read from the core only when the revision changes. */
const PlanCurve = memo(function PlanCurve({ core }: { core: Core; revision: number }) {
  const points = core.chartPoints();
  const { jumpDose } = core.setup();
  return <TaperChart points={points} axis={core.chartAxis()} jumpDose={jumpDose} summary={core.curveText()} />;
});
