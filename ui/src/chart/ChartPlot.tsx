// The taper curve's drawing. Recharts and its helpers are half of the
// interface's code; they are built into a module of their own that the
// document evaluates only once it is on screen (see loadChartPlot).
import { Area, AreaChart, CartesianGrid, ReferenceLine, ResponsiveContainer, Tooltip, XAxis, YAxis } from 'recharts';
import { useId } from 'react';
import type { ChartPoint } from '../core/types';
import { PLOT_HEIGHT, type ChartPlotProps } from './plotContract';

const TEAL = '#0d9488';
const AMBER = '#f59e0b';
const TICK = { fontSize: 10, fill: '#64748b' };

// The axis labels dates in the locale's short form ("Mar 1"); the tooltip uses the plan's own format.
const shortDate = new Intl.DateTimeFormat(undefined, { month: 'short', day: 'numeric' });

function pointOf(payload: readonly { payload?: unknown }[] | undefined): ChartPoint | undefined {
  return payload?.[0]?.payload as ChartPoint | undefined;
}

/** A slot's label in 'dates' mode; a step beyond the calendar has no date ("—"). */
function dateLabel(point: ChartPoint): string {
  return point.hasDate ? shortDate.format(point.dateValue) : point.dateText;
}

/** The daily amount of every row, one point per row, with the jump dose as a line. */
export default function ChartPlot({ points, axis, jumpDose, mode, size }: ChartPlotProps) {
  // One fill per plot: a print's plot cannot borrow the hidden screen plot's.
  const gradientId = `vuo-taper-fill${useId().replace(/:/g, '')}`;
  const plot = (
    <AreaChart
      data={points as ChartPoint[]}
      margin={{ top: 10, right: 20, left: 0, bottom: 0 }}
      width={size?.width}
      height={size?.height}
    >
      <defs>
        <linearGradient id={gradientId} x1="0" y1="0" x2="0" y2="1">
          <stop offset="0%" stopColor={TEAL} stopOpacity={0.4} />
          <stop offset="100%" stopColor={TEAL} stopOpacity={0.05} />
        </linearGradient>
      </defs>
      <CartesianGrid strokeDasharray="3 3" stroke="#e2e8f0" />
      {/* Categories, one per row in table order: 14 and 28 days apart stand equally apart. */}
      <XAxis
        dataKey={mode === 'steps' ? 'id' : dateLabel}
        type="category"
        tick={TICK}
        minTickGap={30}
        interval="preserveStartEnd"
      />
      <YAxis
        domain={[axis.ticks[0] ?? 0, axis.ticks[axis.ticks.length - 1] ?? 'auto']}
        ticks={axis.ticks}
        interval={0}
        tick={TICK}
        tickFormatter={(_value: number, index: number) => axis.texts[index] ?? ''}
      />
      <Tooltip
        contentStyle={{ background: '#1f2937', border: 'none', borderRadius: 8, fontSize: 12 }}
        labelStyle={{ color: '#ffffff' }}
        itemStyle={{ color: '#ffffff' }}
        labelFormatter={(_label, payload) => {
          const point = pointOf(payload);
          if (!point) return '';
          return mode === 'steps' ? `Step ${point.id}` : point.dateText;
        }}
        // The table's figure: never 0 or the step before's when it is not.
        formatter={(_value, _name, item) => [`${(item.payload as ChartPoint).doseText} mg`, 'Dose']}
      />
      <Area
        type="monotone"
        dataKey="dose"
        stroke={TEAL}
        strokeWidth={2}
        fill={`url(#${gradientId})`}
        isAnimationActive={false}
      />
      <ReferenceLine y={jumpDose} stroke={AMBER} strokeDasharray="5 5" />
    </AreaChart>
  );
  // A print is laid out at once: a measured width would come a frame too late.
  if (size) return plot;
  return (
    <ResponsiveContainer width="100%" height={PLOT_HEIGHT}>
      {plot}
    </ResponsiveContainer>
  );
}

export { default as HowItWentPlot } from './HowItWentPlot';
