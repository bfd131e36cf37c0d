// What the table-edit benchmarks share, whichever browser draws the document
// (Chromium through Playwright, WebKitGTK in the real program): the plans,
// the in-page observer that times a changed cell, and the statistics and
// their lines. The in-page functions are plain functions without outside
// names, so that either driver can send their text into the page.
import { cpus, loadavg } from 'node:os';
import { TERMS_KEY } from '../../tests/e2e/support/app.mjs';
import { SETUP as DEFAULT_SETUP, STORE_KEY } from '../../tests/e2e/support/plans.mjs';

export const WARM_UP = 3;
export const TARGET_MS = { 1000: 50, 3000: 150 };

// Steps a week apart, so that 3,000 of them stay within the calendar.
const SETUP = { ...DEFAULT_SETUP, defaultInterval: 7 };
// Cuts that reach the jump dose after about 1,000 and 3,000 steps; `cuts` are
// the two entries the edit of step 2 alternates between.
export const PLANS = [
  { steps: 1000, rate: 0.27, cuts: ['2', '0.27'] },
  { steps: 3000, rate: 0.09, cuts: ['2', '0.09'] },
];

/**
 * The document's storage before the plan is built: the terms agreed and one
 * plan record with the plan's cut and no rows yet. A user then opens it,
 * presses Generate (at most 1,000 steps) and Apply on the jump dose, which
 * extends it by up to 1,000 steps per press until the jump dose is reached.
 */
export function planStorage(plan) {
  const record = {
    id: 'bench',
    name: `Bench ${plan.steps}`,
    createdAt: '2026-02-20T09:00:00.000Z',
    updatedAt: '2026-02-20T09:00:00.000Z',
    setup: { ...SETUP, defaultRate: plan.rate },
    rows: [],
    diary: {},
  };
  return { [TERMS_KEY]: 'yes', [STORE_KEY]: JSON.stringify({ bench: record }) };
}

/** In the page: writes `items` into the document's storage. */
export function fillStorage(items) {
  for (const [key, value] of Object.entries(items)) localStorage.setItem(key, value);
}

/** The table's row holding the step at `position`. */
export const rowSelector = (position) => `.vuo-schedule-table tbody tr[data-position="${position}"]`;

/**
 * In the page: the number of rows of the open plan. The table draws only the
 * rows near the view, so it is scrolled to the end to read the last one. The
 * scroll event of a scroll made by script comes with the next frame (WebKit
 * may draw only a few frames a second under Xvfb): each scroll waits for the
 * frame after it, whose drawing follows the event's.
 */
export async function countRows() {
  const scroller = document.querySelector('.vuo-schedule__scroll');
  const frame = () => new Promise((resolve) => requestAnimationFrame(resolve));
  const pause = async () => {
    await frame();
    await frame();
  };
  for (let i = 0; i < 3; i++) {
    scroller.scrollTop = scroller.scrollHeight;
    await pause();
  }
  const drawn = document.querySelectorAll('.vuo-schedule-table tbody tr[data-position]');
  const last = Number(drawn[drawn.length - 1].dataset.position);
  scroller.scrollTop = 0;
  await pause();
  return last + 1;
}

/**
 * In the page: arms an observer that sets `window.benchResult` to a promise of
 * the times of `selector`'s text changing, measured from when the page
 * took the last `eventType` event: to the DOM and to the next frame, with the
 * core's call and the reading of the rows (the document's performance marks)
 * and the time from the event to the core's call. Null after 10 s without a
 * change.
 */
export function armChangeTimer([selector, eventType]) {
  window.benchResult = new Promise((resolve) => {
    let start = null;
    // The clock when the page takes the event, not the event's time stamp:
    // WebKitGTK stamps it with the X server's time, which may run tens of
    // milliseconds apart from the page's clock.
    const onEvent = () => (start = performance.now());
    document.addEventListener(eventType, onEvent, true);
    const target = () => document.querySelector(selector);
    const before = target()?.textContent;
    const observer = new MutationObserver(() => {
      if (target()?.textContent === before) return;
      const dom = performance.now();
      observer.disconnect();
      document.removeEventListener(eventType, onEvent, true);
      // Read now: later drawings (the curve's, which follows the table) mark their reads too.
      const mark = (name) => performance.getEntriesByName(name, 'mark').at(-1)?.startTime ?? NaN;
      const marks = {
        core: mark('vuo:table-core-call-end') - mark('vuo:table-core-call-start'),
        rows: mark('vuo:table-rows-read-end') - mark('vuo:table-rows-read-start'),
        beforeCore: mark('vuo:table-core-call-start') - start,
      };
      requestAnimationFrame(() => {
        const frame = performance.now();
        resolve({ dom: dom - start, frame: frame - start, ...marks });
      });
    });
    observer.observe(document.body, { subtree: true, childList: true, characterData: true });
    setTimeout(() => resolve(null), 10_000);
  });
}

export function stats(values) {
  const sorted = [...values].sort((a, b) => a - b);
  const at = (q) => sorted[Math.min(sorted.length - 1, Math.floor(q * sorted.length))];
  return { median: at(0.5), min: sorted[0], p90: at(0.9), max: sorted.at(-1) };
}

export const ms = (value) => `${value.toFixed(1)} ms`;

export const loadAverage = () =>
  loadavg()
    .map((value) => value.toFixed(2))
    .join(' ');

export const machineLine = () => `machine: ${cpus().length} cores, load average ${loadAverage()} (1, 5, 15 min)`;

/**
 * Runs `action(i)` WARM_UP times, then `runs` times, each resolving with
 * armChangeTimer's result; prints one line of medians and returns the
 * statistics of each figure. Each run changes the value back or forth, so the
 * text always changes.
 */
export async function measureChanges(label, runs, action) {
  for (let i = 0; i < WARM_UP; i++) await action(i);
  const results = [];
  for (let i = 0; i < runs; i++) {
    const result = await action(WARM_UP + i);
    if (result === null) throw new Error(`${label}: the changed text did not appear within 10 s`);
    results.push(result);
  }
  const pick = (key) => stats(results.map((result) => result[key]));
  const figures = {
    dom: pick('dom'),
    frame: pick('frame'),
    core: pick('core'),
    rows: pick('rows'),
    beforeCore: pick('beforeCore'),
  };
  const { dom, frame, core, rows, beforeCore } = figures;
  console.log(
    `  ${label}: in the DOM median ${ms(dom.median)} (min ${ms(dom.min)}, p90 ${ms(dom.p90)}); ` +
      `next frame median ${ms(frame.median)}; ` +
      `core call ${ms(core.median)}, rows read ${ms(rows.median)}, ` +
      `drawing and layout ${ms(dom.median - core.median - rows.median - beforeCore.median)}`,
  );
  return figures;
}
