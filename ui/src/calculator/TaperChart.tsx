import { memo } from 'react';
import { Area, AreaChart, CartesianGrid, ReferenceLine, ResponsiveContainer, Tooltip, XAxis, YAxis } from 'recharts';
import type { ChartPoint } from '../core/types';
import { useStrings } from '../i18n/StringsContext';
import { useChartMode, type ChartMode } from './chartMode';
import './TaperChart.css';

const TEAL = '#0d9488';
const AMBER = '#f59e0b';
const TICK = { fontSize: 10, fill: '#64748b' };
const GRADIENT_ID = 'vuo-taper-fill';

// The axis labels dates in the locale's short form ("Mar 1"); the tooltip uses the plan's own format.
const shortDate = new Intl.DateTimeFormat(undefined, { month: 'short', day: 'numeric' });

interface TaperChartProps {
  points: readonly ChartPoint[];
  jumpDose: number;
}

function pointOf(payload: readonly { payload?: unknown }[] | undefined): ChartPoint | undefined {
  return payload?.[0]?.payload as ChartPoint | undefined;
}

function samePoints(a: readonly ChartPoint[], b: readonly ChartPoint[]): boolean {
  if (a === b) return true;
  if (a.length !== b.length) return false;
  for (let i = 0; i < a.length; i++) {
    const p = a[i];
    const q = b[i];
    if (p.id !== q.id || !Object.is(p.dose, q.dose) || p.dateValue !== q.dateValue || p.dateText !== q.dateText) {
      return false;
    }
  }
  return true;
}

function sameChart(before: TaperChartProps, after: TaperChartProps): boolean {
  return Object.is(before.jumpDose, after.jumpDose) && samePoints(before.points, after.points);
}

/** "Taper Curve": the daily amount of every row, one point per row, with the jump dose as a line. */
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
      <div className="vuo-chart__plot">
        <ResponsiveContainer width="100%" height={200}>
          <AreaChart data={points as ChartPoint[]} margin={{ top: 10, right: 20, left: 0, bottom: 0 }}>
            <defs>
              <linearGradient id={GRADIENT_ID} x1="0" y1="0" x2="0" y2="1">
                <stop offset="0%" stopColor={TEAL} stopOpacity={0.4} />
                <stop offset="100%" stopColor={TEAL} stopOpacity={0.05} />
              </linearGradient>
            </defs>
            <CartesianGrid strokeDasharray="3 3" stroke="#e2e8f0" />
            {/* Categories, one per row in table order: 14 and 28 days apart stand equally apart. */}
            <XAxis
              dataKey={mode === 'steps' ? 'id' : 'dateValue'}
              type="category"
              tick={TICK}
              minTickGap={30}
              interval="preserveStartEnd"
              tickFormatter={(value: number) => (mode === 'steps' ? String(value) : shortDate.format(value))}
            />
            <YAxis domain={[0, 'auto']} tick={TICK} tickFormatter={(value: number) => value.toFixed(1)} />
            <Tooltip
              contentStyle={{ background: '#1f2937', border: 'none', borderRadius: 8, fontSize: 12 }}
              labelStyle={{ color: '#ffffff' }}
              itemStyle={{ color: '#ffffff' }}
              labelFormatter={(_label, payload) => {
                const point = pointOf(payload);
                if (!point) return '';
                return mode === 'steps' ? `Step ${point.id}` : point.dateText;
              }}
              formatter={(value) => [`${Number(value).toFixed(2)} mg`, 'Dose']}
            />
            <Area
              type="monotone"
              dataKey="dose"
              stroke={TEAL}
              strokeWidth={2}
              fill={`url(#${GRADIENT_ID})`}
              isAnimationActive={false}
            />
            <ReferenceLine y={jumpDose} stroke={AMBER} strokeDasharray="5 5" />
          </AreaChart>
        </ResponsiveContainer>
      </div>
    </section>
  );
}

// Drawing a long curve costs far more than comparing it: edits that leave the
// curve as it was (a comment, a diary, a column switch) do not draw it again.
export const TaperChart = memo(TaperChartCard, sameChart);
