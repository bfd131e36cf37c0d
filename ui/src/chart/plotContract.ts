// What the document and the separately built chart module agree on. Kept
// free of Recharts, so the document can import it without pulling the
// chart's code into its own start.
import type { ChartAxis, ChartPoint, DayPoint } from '../core/types';

export type ChartMode = 'steps' | 'dates';

export interface ChartPlotProps {
  points: readonly ChartPoint[];
  /** The amount axis's ticks and their labels, as the core writes amounts. */
  axis: ChartAxis;
  jumpDose: number;
  mode: ChartMode;
  /** Drawn at this size, for print; without it the plot takes its box's width. */
  size?: { width: number; height: number };
}

export const PLOT_HEIGHT = 230;

export interface HowItWentPlotProps {
  days: readonly DayPoint[];
  /** The plan's symptoms, in the order of each day's ratings and averages. */
  symptoms: readonly string[];
  size?: { width: number; height: number };
}
