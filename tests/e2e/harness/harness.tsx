// Mounts pieces of the interface document on a blank page of the test
// server: the crash screen and the help tooltips, which no plan shows alone.
import { createRoot } from 'react-dom/client';
import { ErrorBoundary } from '../../../ui/src/shell/ErrorBoundary';
import { InfoTooltip } from '../../../ui/src/shell/InfoTooltip';
import { HeaderLabel } from '../../../ui/src/table/TableHead';
import '../../../ui/src/table/ScheduleTable.css';
import '../../../ui/src/styles/colours.css';
import '../../../ui/src/styles/base.css';
import '../../../ui/src/styles/print.css';

function Broken(): never {
  throw new TypeError('Cannot read properties of undefined (reading "dose")');
}

const root = () => createRoot(document.getElementById('root') as HTMLElement);

const harness = {
  mountBroken() {
    root().render(
      <ErrorBoundary>
        <main>
          <section>
            <Broken />
          </section>
        </main>
      </ErrorBoundary>,
    );
  },
  mountTooltips() {
    root().render(
      <div style={{ padding: '200px' }}>
        <label>
          Doses Per Day
          <InfoTooltip text="For example, if you take lorazepam 3 times a day - put 3" topic="Doses Per Day" />
        </label>
        <table style={{ width: '110px', marginTop: '40px' }}>
          <thead>
            <tr>
              <th id="heading">
                <HeaderLabel label="Remove from liquid (ml)" help="How much liquid to take out." />
              </th>
            </tr>
          </thead>
        </table>
      </div>,
    );
  },
};

declare global {
  interface Window {
    harness: typeof harness;
  }
}
window.harness = harness;
