import { createRoot } from 'react-dom/client';
import { hostStoreFromBridge } from './adapters/hostStore';
import { createLocalStoragePort } from './adapters/localStoragePort';
import { loadChartPlotWhenIdle } from './chart/loadChartPlot';
import { loadCore, type Core } from './core';
import { compileCoreBinary } from './core/coreBinary';
import { CalendarProvider } from './dates/CalendarContext';
import { App } from './shell/App';
import { ErrorBoundary } from './shell/ErrorBoundary';
import './styles/colours.css';
import './styles/base.css';
import './styles/print.css';

// The core's binary compiles while React draws the shell.
void compileCoreBinary().catch(() => {});

// In the program the plans are in its database, which the host reads while
// the shell is drawn; in a plain browser they are in its local storage.
const hostStore = hostStoreFromBridge();
const storage = hostStore ?? createLocalStoragePort();
const storeRead = hostStore ? hostStore.load() : Promise.resolve();
const root = createRoot(document.getElementById('root') as HTMLElement);

function mount(core: Core | null): void {
  root.render(
    <ErrorBoundary>
      <CalendarProvider core={core}>
        <App storage={storage} hostStore={hostStore} core={core} />
      </CalendarProvider>
    </ErrorBoundary>,
  );
}

// The shell, the terms gate and the fixed pages are drawn at once; the plan
// views join when the core is there.
mount(null);

loadCore(storage, storeRead).then(
  (core) => {
    mount(core);
    loadChartPlotWhenIdle();
  },
  (error: unknown) => {
    // Without the core no plan can be shown: the crash screen says why.
    const failure = error instanceof Error ? error : new Error(String(error));
    const CoreFailed = (): never => {
      throw failure;
    };
    root.render(
      <ErrorBoundary>
        <CoreFailed />
      </ErrorBoundary>,
    );
  },
);
