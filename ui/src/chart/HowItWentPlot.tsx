// "How it went": the plan's amount as a staircase, the amounts taken and
// each symptom's ratings (0 to 10, on their own axis) with their 7-day
// averages, day by day on a date axis; the steps' starts marked. Arrow keys
// move the tooltip from day to day once the plot has the focus.
import {
  CartesianGrid,
  ComposedChart,
  Line,
  ReferenceLine,
  ResponsiveContainer,
  Scatter,
  Tooltip,
  XAxis,
  YAxis,
} from 'recharts';
import type { DayPoint } from '../core/types';
import type { HowItWentPlotProps } from './plotContract';

const TEAL = '#0d9488';
const TAKEN = '#1e3a8a';
const TICK = { fontSize: 10, fill: '#64748b' };
/** One colour per symptom, in the order of the plan's list (at most six). */
export const SYMPTOM_COLOURS = ['#b91c1c', '#7c3aed', '#c2410c', '#0369a1', '#be185d', '#4d7c0f'];

const shortDate = new Intl.DateTimeFormat(undefined, { month: 'short', day: 'numeric' });

/** Recharts draws gaps for null, not for NaN. */
const orNull = (value: number) => (Number.isNaN(value) ? null : value);

function DayTooltip({
  active,
  payload,
  symptoms,
}: {
  active?: boolean;
  payload?: { payload?: unknown }[];
  symptoms: readonly string[];
}) {
  const day = payload?.[0]?.payload as (DayPoint & Record<string, unknown>) | undefined;
  if (!active || !day) return null;
  return (
    <div className="vuo-howitwent__tip">
      <b>{day.dateText}</b>
      {day.stepText !== '' && <div>{day.stepText}</div>}
      <div>Planned: {Number.isNaN(day.plannedMg) ? '—' : `${day.plannedMg.toFixed(2)} mg`}</div>
      <div>Taken: {day.hasCheckIn ? day.takenText : 'no check-in'}</div>
      {symptoms.map((symptom, i) =>
        Number.isNaN(day.ratings[i]) && Number.isNaN(day.averages[i]) ? null : (
          <div key={symptom}>
            {symptom}: {Number.isNaN(day.ratings[i]) ? '—' : day.ratings[i]}
            {!Number.isNaN(day.averages[i]) && ` (7-day average ${day.averages[i].toFixed(1)})`}
          </div>
        ),
      )}
      {day.note !== '' && <div className="vuo-howitwent__note">{day.note}</div>}
    </div>
  );
}

export default function HowItWentPlot({ days, symptoms, size }: HowItWentPlotProps) {
  const data = days.map((day) => {
    const point: Record<string, unknown> = {
      ...day,
      planned: orNull(day.plannedMg),
      taken: orNull(day.takenMg),
    };
    symptoms.forEach((_, i) => {
      point[`rating${i}`] = orNull(day.ratings[i]);
      point[`average${i}`] = orNull(day.averages[i]);
    });
    return point;
  });
  const plot = (
    <ComposedChart
      data={data}
      margin={{ top: 10, right: 10, left: 0, bottom: 0 }}
      width={size?.width}
      height={size?.height}
      accessibilityLayer
    >
      <CartesianGrid strokeDasharray="3 3" stroke="#e2e8f0" />
      {/* One slot a day, every day present: a date axis whose arrow keys step from day to day. */}
      <XAxis
        dataKey="dateValue"
        type="category"
        tick={TICK}
        tickFormatter={(value: number) => shortDate.format(value)}
        minTickGap={30}
      />
      <YAxis yAxisId="mg" tick={TICK} width={44} unit=" mg" />
      <YAxis yAxisId="rating" orientation="right" domain={[0, 10]} ticks={[0, 2, 4, 6, 8, 10]} tick={TICK} width={28} />
      <Tooltip content={<DayTooltip symptoms={symptoms} />} />
      {days
        .filter((day) => day.stepStarts)
        .map((day) => (
          <ReferenceLine key={day.dateValue} yAxisId="mg" x={day.dateValue} stroke="#94a3b8" strokeDasharray="2 4" />
        ))}
      <Line
        yAxisId="mg"
        dataKey="planned"
        name="Planned (mg)"
        type="stepAfter"
        stroke={TEAL}
        strokeWidth={2}
        dot={false}
        isAnimationActive={false}
      />
      <Scatter yAxisId="mg" dataKey="taken" name="Taken (mg)" fill={TAKEN} isAnimationActive={false} />
      {symptoms.map((symptom, i) => (
        <Scatter
          key={`rating${i}`}
          yAxisId="rating"
          dataKey={`rating${i}`}
          name={symptom}
          fill={SYMPTOM_COLOURS[i]}
          shape="diamond"
          isAnimationActive={false}
        />
      ))}
      {symptoms.map((symptom, i) => (
        <Line
          key={`average${i}`}
          yAxisId="rating"
          dataKey={`average${i}`}
          name={`${symptom}, 7-day average`}
          stroke={SYMPTOM_COLOURS[i]}
          strokeWidth={1.5}
          dot={false}
          connectNulls={false}
          isAnimationActive={false}
        />
      ))}
    </ComposedChart>
  );
  if (size) return plot;
  return (
    <ResponsiveContainer width="100%" height={260}>
      {plot}
    </ResponsiveContainer>
  );
}
