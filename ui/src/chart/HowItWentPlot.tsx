// "How it went": the plan's amount as a staircase, the amounts taken, the
// days skipped (a cross on the plan's amount) and each symptom's ratings (0
// to 10, on their own axis) with their 7-day averages, day by day on a date
// axis; the steps' starts marked and every series named in the legend. Arrow
// keys move the tooltip from day to day once the plot has the focus.
import {
  CartesianGrid,
  ComposedChart,
  Legend,
  Line,
  ReferenceLine,
  ResponsiveContainer,
  Scatter,
  Tooltip,
  XAxis,
  YAxis,
} from 'recharts';
import type { DayPoint } from '../core/types';
import { LABEL_SIZE, TICK_SIZE, useChartColours } from './chartLook';
import type { HowItWentPlotProps } from './plotContract';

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
      <div>Planned: {day.plannedText}</div>
      <div>Taken: {day.hasCheckIn ? day.takenText : 'no check-in'}</div>
      {symptoms.map((symptom, i) =>
        day.symptomTexts[i] === '' ? null : (
          <div key={symptom}>
            {symptom}: {day.symptomTexts[i]}
          </div>
        ),
      )}
      {day.note !== '' && <div className="vuo-howitwent__note">{day.note}</div>}
    </div>
  );
}

export default function HowItWentPlot({ days, symptoms, size }: HowItWentPlotProps) {
  const colours = useChartColours(size !== undefined);
  const tick = { fontSize: TICK_SIZE, fill: colours.tick };
  const axisName = { fontSize: LABEL_SIZE, fill: colours.tick };
  const data = days.map((day) => {
    const point: Record<string, unknown> = {
      ...day,
      planned: orNull(day.plannedMg),
      taken: orNull(day.takenMg),
      // A skipped day is marked where its dose would have stood.
      skippedAt: day.skipped ? orNull(day.plannedMg) : null,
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
      <CartesianGrid strokeDasharray="3 3" stroke={colours.grid} />
      {/* One slot a day, every day present: a date axis whose arrow keys step from day to day. */}
      <XAxis
        dataKey="dateValue"
        type="category"
        tick={tick}
        tickFormatter={(value: number) => shortDate.format(value)}
        minTickGap={30}
      />
      <YAxis
        yAxisId="mg"
        tick={tick}
        width={48}
        label={{ ...axisName, value: 'mg a day', angle: -90, position: 'insideLeft', dx: 4, dy: 24 }}
      />
      <YAxis
        yAxisId="rating"
        orientation="right"
        domain={[0, 10]}
        ticks={[0, 2, 4, 6, 8, 10]}
        tick={tick}
        width={40}
        label={{ ...axisName, value: 'rating 0–10', angle: 90, position: 'insideRight', dx: 4 }}
      />
      <Tooltip content={<DayTooltip symptoms={symptoms} />} />
      <Legend
        verticalAlign="top"
        iconSize={10}
        wrapperStyle={{ fontSize: LABEL_SIZE, color: colours.tick, paddingBottom: 4 }}
        payload={[
          { value: 'Planned (mg a day)', type: 'plainline', color: colours.amount, payload: { strokeDasharray: '0' } },
          { value: 'Taken (mg)', type: 'circle', color: colours.taken },
          { value: 'Skipped', type: 'cross', color: colours.skipped },
          ...symptoms.map((symptom, i) => ({
            value: `${symptom} (dots: rating, line: 7-day average)`,
            type: 'diamond' as const,
            color: colours.symptoms[i],
          })),
          { value: 'Start of a step', type: 'plainline', color: colours.stepLine, payload: { strokeDasharray: '2 4' } },
        ]}
      />
      {days
        .filter((day) => day.stepStarts)
        .map((day) => (
          <ReferenceLine
            key={day.dateValue}
            yAxisId="mg"
            x={day.dateValue}
            stroke={colours.stepLine}
            strokeDasharray="2 4"
          />
        ))}
      <Line
        yAxisId="mg"
        dataKey="planned"
        name="Planned (mg)"
        type="stepAfter"
        stroke={colours.amount}
        strokeWidth={2}
        dot={false}
        isAnimationActive={false}
      />
      <Scatter yAxisId="mg" dataKey="taken" name="Taken (mg)" fill={colours.taken} isAnimationActive={false} />
      <Scatter
        yAxisId="mg"
        dataKey="skippedAt"
        name="Skipped"
        fill={colours.skipped}
        shape="cross"
        isAnimationActive={false}
      />
      {symptoms.map((symptom, i) => (
        <Scatter
          key={`rating${i}`}
          yAxisId="rating"
          dataKey={`rating${i}`}
          name={symptom}
          fill={colours.symptoms[i]}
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
          stroke={colours.symptoms[i]}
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
    <ResponsiveContainer width="100%" height={300}>
      {plot}
    </ResponsiveContainer>
  );
}
