import { useSyncExternalStore } from 'react';
import type { ChartMode } from '../chart/plotContract';

// The chart's axis choice belongs to the run of the document, not to a plan or
// to the calculator view: it outlives tab changes (which unmount the view) and
// the opening of another plan, and is never saved.
let mode: ChartMode = 'steps';
const listeners = new Set<() => void>();

function subscribe(listener: () => void): () => void {
  listeners.add(listener);
  return () => listeners.delete(listener);
}

function setChartMode(next: ChartMode): void {
  if (next === mode) return;
  mode = next;
  for (const listener of listeners) listener();
}

export function useChartMode(): [ChartMode, (next: ChartMode) => void] {
  return [useSyncExternalStore(subscribe, () => mode), setChartMode];
}
