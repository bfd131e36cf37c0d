import { createRoot } from 'react-dom/client';
import { createLocalStoragePort } from './adapters/localStoragePort';
import type { Core } from './core/types';
import { App } from './shell/App';
import { ErrorBoundary } from './shell/ErrorBoundary';
import './styles/base.css';
import './styles/print.css';

const storage = createLocalStoragePort();
const root = createRoot(document.getElementById('root') as HTMLElement);

function mount(core: Core | null): void {
  root.render(
    <ErrorBoundary>
      <App storage={storage} core={core} />
    </ErrorBoundary>,
  );
}

// The shell, the terms gate and the fixed pages are drawn at once; the plan
// views join when the core is there.
mount(null);

// core: mounted with loadCore(storage) once ui/src/core/index.ts exists:
//   import { loadCore } from './core';
//   loadCore(storage).then(mount, (error: unknown) => root.render(<ErrorBoundary><Rethrow error={error} /></ErrorBoundary>));
// A core that fails to load shows the crash screen (a component that throws
// `error` while drawing), since no plan could be shown or kept safe without it.
