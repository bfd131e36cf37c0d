// The charts' colours in the light and the dark look. A drawing takes its
// colours as attributes, which CSS variables do not reach everywhere, so the
// plot chooses its palette by the look the page is shown in; a printed plot
// is always light, as every printed page is.
import { useSyncExternalStore } from 'react';

export interface ChartColours {
  amount: string;
  hold: string;
  jump: string;
  taken: string;
  skipped: string;
  stepLine: string;
  grid: string;
  tick: string;
  symptoms: readonly string[];
}

const LIGHT: ChartColours = {
  amount: '#0d9488',
  hold: '#1d4ed8',
  jump: '#b45309',
  taken: '#1e3a8a',
  skipped: '#b91c1c',
  stepLine: '#94a3b8',
  grid: '#e2e8f0',
  tick: '#475569',
  symptoms: ['#b91c1c', '#7c3aed', '#c2410c', '#0369a1', '#be185d', '#4d7c0f'],
};

const DARK: ChartColours = {
  amount: '#2dd4bf',
  hold: '#93c5fd',
  jump: '#fbbf24',
  taken: '#bfdbfe',
  skipped: '#fca5a5',
  stepLine: '#64748b',
  grid: '#334155',
  tick: '#b6c2d1',
  symptoms: ['#fca5a5', '#c4b5fd', '#fdba74', '#7dd3fc', '#f9a8d4', '#bef264'],
};

const DARK_LOOK = '(prefers-color-scheme: dark)';

function subscribe(changed: () => void): () => void {
  const query = window.matchMedia(DARK_LOOK);
  query.addEventListener('change', changed);
  return () => query.removeEventListener('change', changed);
}

/** The palette of the look the page is shown in; the light one for a printed plot. */
export function useChartColours(printed: boolean): ChartColours {
  const dark = useSyncExternalStore(
    subscribe,
    () => window.matchMedia(DARK_LOOK).matches,
    () => false,
  );
  return dark && !printed ? DARK : LIGHT;
}

/** The size of the axes' numbers and of their names. */
export const TICK_SIZE = 10;
export const LABEL_SIZE = 11;
