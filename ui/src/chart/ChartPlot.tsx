// The taper curve's drawing. Recharts and its helpers are half of the
// interface's code; they are built into a module of their own that the
// document evaluates only once it is on screen (see loadChartPlot).
import {
  Area,
  CartesianGrid,
  ComposedChart,
  Legend,
  ReferenceLine,
  ResponsiveContainer,
  Scatter,
  Tooltip,
  XAxis,
  YAxis,
} from 'recharts';
import { useId } from 'react';
import type { ChartPoint } from '../core/types';
import { LABEL_SIZE, TICK_SIZE, useChartColours } from './chartLook';
import { PLOT_HEIGHT, type ChartPlotProps } from './plotContract';

// The axis labels dates in the locale's short form ("Mar 1"); the tooltip uses the plan's own format.
const shortDate = new Intl.DateTimeFormat(undefined, { month: 'short', day: 'numeric' });

function pointOf(payload: readonly { payload?: unknown }[] | undefined): ChartPoint | undefined {
  return payload?.[0]?.payload as ChartPoint | undefined;
}

/** A slot's label in 'dates' mode; a step beyond the calendar has no date ("—"). */
function dateLabel(point: ChartPoint): string {
  return point.hasDate ? shortDate.format(point.dateValue) : point.dateText;
}

/**
 * The daily amount of every row as a staircase: each amount is held until
 * the next step, as it is taken, never a line between two amounts that no
 * day has. A hold (a step that keeps the amount) is marked, the jump dose is
 * a dashed line, and the legend names each.
 */
export default function ChartPlot({ points, axis, jumpDose, mode, size }: ChartPlotProps) {
  const colours = useChartColours(size !== undefined);
  // One fill per plot: a print's plot cannot borrow the hidden screen plot's.
  const gradientId = `vuo-taper-fill${useId().replace(/:/g, '')}`;
  const tick = { fontSize: TICK_SIZE, fill: colours.tick };
  const axisName = { fontSize: LABEL_SIZE, fill: colours.tick };
  const data = points.map((point) => ({ ...point, hold: point.holds ? point.dose : null }));
  const plot = (
    <ComposedChart
      data={data}
      margin={{ top: 4, right: 20, left: 8, bottom: 14 }}
      width={size?.width}
      height={size?.height}
    >
      <defs>
        <linearGradient id={gradientId} x1="0" y1="0" x2="0" y2="1">
          <stop offset="0%" stopColor={colours.amount} stopOpacity={0.4} />
          <stop offset="100%" stopColor={colours.amount} stopOpacity={0.05} />
        </linearGradient>
      </defs>
      <CartesianGrid strokeDasharray="3 3" stroke={colours.grid} />
      {/* Categories, one per row in table order: 14 and 28 days apart stand equally apart. */}
      <XAxis
        dataKey={mode === 'steps' ? 'id' : dateLabel}
        type="category"
        tick={tick}
        minTickGap={30}
        interval="preserveStartEnd"
        label={{
          ...axisName,
          value: mode === 'steps' ? 'Step' : 'Start of the step',
          position: 'insideBottom',
          dy: 14,
        }}
      />
      <YAxis
        domain={[axis.ticks[0] ?? 0, axis.ticks[axis.ticks.length - 1] ?? 'auto']}
        ticks={axis.ticks}
        interval={0}
        tick={tick}
        tickFormatter={(_value: number, index: number) => axis.texts[index] ?? ''}
        label={{ ...axisName, value: 'mg a day', angle: -90, position: 'insideLeft', dx: -2, dy: 24 }}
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
        formatter={(_value, name, item) =>
          name === 'Hold' ? ['the amount is kept', 'Hold'] : [`${(item.payload as ChartPoint).doseText} mg`, 'Dose']
        }
      />
      <Legend
        verticalAlign="top"
        height={22}
        iconSize={10}
        wrapperStyle={{ fontSize: LABEL_SIZE, color: colours.tick }}
        payload={[
          { value: 'Daily amount (mg)', type: 'square', color: colours.amount },
          { value: 'Hold: the amount is kept', type: 'square', color: colours.hold },
          { value: 'Jump dose', type: 'plainline', color: colours.jump, payload: { strokeDasharray: '5 5' } },
        ]}
      />
      <Area
        type="stepAfter"
        dataKey="dose"
        name="Daily amount (mg)"
        stroke={colours.amount}
        strokeWidth={2}
        fill={`url(#${gradientId})`}
        isAnimationActive={false}
      />
      <Scatter dataKey="hold" name="Hold" fill={colours.hold} shape="square" isAnimationActive={false} />
      <ReferenceLine y={jumpDose} stroke={colours.jump} strokeDasharray="5 5" />
    </ComposedChart>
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
