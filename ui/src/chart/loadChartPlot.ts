import * as React from 'react';
import * as ReactDOM from 'react-dom';
import * as JsxRuntime from 'react/jsx-runtime';
import { lazy, type ComponentType } from 'react';
import { CHART_PLOT_FILE } from '../besideDocument';
import type { ChartPlotProps, HowItWentPlotProps } from './plotContract';

type ChartPlotModule = { default: ComponentType<ChartPlotProps>; HowItWentPlot: ComponentType<HowItWentPlotProps> };
/** The chart file as a module: one function that takes the shared modules (vite.chart.config.ts). */
type ChartPlotFile = { default: (require: (name: string) => unknown) => ChartPlotModule };

// The chart module is built with React left out and is handed the document's
// own copy: one React, one set of hooks.
const SHARED: Readonly<Record<string, unknown>> = {
  react: React,
  'react-dom': ReactDOM,
  'react/jsx-runtime': JsxRuntime,
};

function shared(name: string): unknown {
  if (!Object.prototype.hasOwnProperty.call(SHARED, name))
    throw new Error(`The chart module needs "${name}", which the document does not hand over`);
  return SHARED[name];
}

let loaded: Promise<ChartPlotModule> | null = null;

/**
 * The chart's drawing code, imported from beside the document on first use:
 * compiling and running it costs about as much as the rest of the interface
 * together, so the plan list is drawn without waiting for it.
 */
export function loadChartPlot(): Promise<ChartPlotModule> {
  loaded ??= (async () => {
    const file = new URL(CHART_PLOT_FILE, document.baseURI).href;
    const module = (await import(/* @vite-ignore */ file)) as ChartPlotFile;
    return module.default(shared);
  })();
  return loaded;
}

/** Loads the chart once the browser has nothing else to do, so opening a plan finds it ready. */
export function loadChartPlotWhenIdle(): void {
  const later = (work: () => void) =>
    typeof requestIdleCallback === 'function' ? requestIdleCallback(work, { timeout: 2000 }) : setTimeout(work, 300);
  later(() => void loadChartPlot());
}

/** The plot as a component, one for every view that draws it: once loaded, none waits for it again. */
export const ChartPlot = lazy(loadChartPlot);

/** "How it went", from the same module. */
export const HowItWentPlot = lazy(async () => ({ default: (await loadChartPlot()).HowItWentPlot }));
