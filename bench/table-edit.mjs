#!/usr/bin/env node
// Responsiveness of the schedule table in Chromium, through the real
// interface and the real WebAssembly core:
//  - a cut changed near the top of a 1,000-step and a 3,000-step plan (every
//    row below changes), and a diary saved: time from the committing key
//    press or click to the changed cell's new text in the DOM (and to the
//    next frame), split into the core's call, reading the rows from the core
//    and the rest (React drawing and layout);
//  - scrolling the 3,000-step table: frame times while it scrolls.
// Plans are built as a user would: Generate with a small cut (at most 1,000
// steps), then Apply on the jump dose, which extends the plan by up to 1,000
// steps per press until the jump dose is reached.
//
// Usage: node bench/table-edit.mjs [runs]   (after `npm run build --workspace ui`)
import { existsSync } from 'node:fs';
import { cpus, loadavg } from 'node:os';
import { launchBrowser } from '../tests/e2e/support/browser.mjs';
import { SETUP as DEFAULT_SETUP } from '../tests/e2e/support/plans.mjs';
import { DIST_DIR, serveDist } from '../tests/e2e/support/server.mjs';

const RUNS = Number(process.argv[2] ?? 15);
const WARM_UP = 3;
const TARGET_MS = { 1000: 50, 3000: 150 };

// Steps a week apart, so that 3,000 of them stay within the calendar.
const SETUP = { ...DEFAULT_SETUP, defaultInterval: 7 };
// Cuts that reach the jump dose after about 1,000 and 3,000 steps.
const PLANS = [
  { steps: 1000, rate: 0.27, cuts: ['2', '0.27'] },
  { steps: 3000, rate: 0.09, cuts: ['2', '0.09'] },
];

const row = (page, position) => page.locator(`.vuo-schedule-table tbody tr[data-position="${position}"]`);

function stats(values) {
  const sorted = [...values].sort((a, b) => a - b);
  const at = (q) => sorted[Math.min(sorted.length - 1, Math.floor(q * sorted.length))];
  return { median: at(0.5), min: sorted[0], p90: at(0.9), max: sorted.at(-1) };
}
const ms = (value) => `${value.toFixed(1)} ms`;

async function rowCount(page) {
  const scroller = page.locator('.vuo-schedule__scroll');
  for (let i = 0; i < 3; i++) {
    await scroller.evaluate((element) => (element.scrollTop = element.scrollHeight));
    await page.waitForTimeout(50);
  }
  const last = await page.locator('.vuo-schedule-table tbody tr[data-position]').last().getAttribute('data-position');
  await scroller.evaluate((element) => (element.scrollTop = 0));
  await page.waitForTimeout(50);
  return Number(last) + 1;
}

async function openPlan(browser, url, plan) {
  const context = await browser.newContext({ viewport: { width: 1280, height: 900 } });
  const page = await context.newPage();
  await page.goto(url);
  const record = {
    id: 'bench',
    name: `Bench ${plan.steps}`,
    createdAt: '2026-02-20T09:00:00.000Z',
    updatedAt: '2026-02-20T09:00:00.000Z',
    setup: { ...SETUP, defaultRate: plan.rate },
    rows: [],
    diary: {},
  };
  await page.evaluate(
    (text) => {
      localStorage.setItem('vuo_eula_accepted_v1', 'yes');
      localStorage.setItem('vuo_schedules', text);
    },
    JSON.stringify({ bench: record }),
  );
  await page.reload();
  await page.getByRole('button', { name: 'Open' }).click();
  await page.getByRole('button', { name: 'Generate', exact: true }).click();
  await row(page, 1).waitFor();
  let count = await rowCount(page);
  while (count < plan.steps) {
    await page.getByRole('button', { name: 'Apply', exact: true }).click();
    const next = await rowCount(page);
    if (next === count) break;
    count = next;
  }
  await page.locator('.vuo-schedule').evaluate((card) => card.scrollIntoView({ block: 'end' }));
  return { context, page, rows: count };
}

/**
 * Arms an observer in the page: resolves with the times of `selector`'s text
 * changing, measured from the last `eventType` event's time stamp.
 */
function arm(page, selector, eventType) {
  return page.evaluate(
    ([selector, eventType]) => {
      window.benchResult = new Promise((resolve) => {
        let start = null;
        const onEvent = (event) => (start = event.timeStamp);
        document.addEventListener(eventType, onEvent, true);
        const target = () => document.querySelector(selector);
        const before = target()?.textContent;
        const observer = new MutationObserver(() => {
          if (target()?.textContent === before) return;
          const dom = performance.now();
          observer.disconnect();
          document.removeEventListener(eventType, onEvent, true);
          const mark = (name) => performance.getEntriesByName(name, 'mark').at(-1)?.startTime ?? NaN;
          requestAnimationFrame(() => {
            const frame = performance.now();
            resolve({
              dom: dom - start,
              frame: frame - start,
              core: mark('vuo:table-core-call-end') - mark('vuo:table-core-call-start'),
              rows: mark('vuo:table-rows-read-end') - mark('vuo:table-rows-read-start'),
              beforeCore: mark('vuo:table-core-call-start') - start,
            });
          });
        });
        observer.observe(document.body, { subtree: true, childList: true, characterData: true });
        setTimeout(() => resolve(null), 10_000);
      });
    },
    [selector, eventType],
  );
}

async function cutEdit(page, value) {
  await row(page, 2).locator('td.vuo-col-cut').getByRole('button').click();
  await page.keyboard.press('Control+A');
  await page.keyboard.type(value);
  // Row 3's amount follows the cut of step 2, as do all rows below it.
  await arm(page, '.vuo-schedule-table tbody tr[data-position="3"] td.vuo-col-dose', 'keydown');
  await page.keyboard.press('Enter');
  return page.evaluate(() => window.benchResult);
}

async function diarySave(page, text) {
  await row(page, 2).locator('td.vuo-col-diary').getByRole('button').click();
  await page.getByLabel('Diary notes').fill(text);
  await arm(page, '.vuo-schedule-table tbody tr[data-position="2"] td.vuo-col-diary button', 'click');
  await page.getByRole('dialog').getByRole('button', { name: 'Save', exact: true }).click();
  return page.evaluate(() => window.benchResult);
}

async function measure(label, runs, action) {
  for (let i = 0; i < WARM_UP; i++) await action(i);
  const results = [];
  for (let i = 0; i < runs; i++) {
    // Each run changes the value back or forth, so the text always changes.
    const result = await action(WARM_UP + i);
    if (result === null) throw new Error(`${label}: the changed text did not appear within 10 s`);
    results.push(result);
  }
  const pick = (key) => stats(results.map((result) => result[key]));
  const dom = pick('dom');
  console.log(
    `  ${label}: in the DOM median ${ms(dom.median)} (min ${ms(dom.min)}, p90 ${ms(dom.p90)}); ` +
      `next frame median ${ms(pick('frame').median)}; ` +
      `core call ${ms(pick('core').median)}, rows read ${ms(pick('rows').median)}, ` +
      `drawing and layout ${ms(dom.median - pick('core').median - pick('rows').median - pick('beforeCore').median)}`,
  );
  return dom.median;
}

/** Scrolls the table by `step` px a frame from top to bottom; the frame intervals. */
async function scrollFrames(page, step) {
  return page.evaluate(async (step) => {
    const scroller = document.querySelector('.vuo-schedule__scroll');
    scroller.scrollTop = 0;
    await new Promise((resolve) => requestAnimationFrame(resolve));
    const intervals = [];
    let last = performance.now();
    while (scroller.scrollTop + scroller.clientHeight < scroller.scrollHeight - 1) {
      scroller.scrollTop += step;
      await new Promise((resolve) => requestAnimationFrame(resolve));
      const now = performance.now();
      intervals.push(now - last);
      last = now;
    }
    const blank = (() => {
      const area = scroller.getBoundingClientRect();
      const rows = [...scroller.querySelectorAll('tr[data-position]')].map((row) => row.getBoundingClientRect());
      return !rows.some((r) => r.bottom > area.top && r.top < area.bottom);
    })();
    return { intervals, blank };
  }, step);
}

async function main() {
  if (!existsSync(`${DIST_DIR}index.html`)) {
    console.error('No dist/index.html: run "npm run build --workspace ui" first');
    process.exit(1);
  }
  const load = () =>
    loadavg()
      .map((value) => value.toFixed(2))
      .join(' ');
  console.log(`machine: ${cpus().length} cores, load average ${load()} (1, 5, 15 min)`);
  const server = await serveDist();
  const browser = await launchBrowser();
  let met = true;
  try {
    for (const plan of PLANS) {
      const { context, page, rows } = await openPlan(browser, server.url, plan);
      console.log(`plan of ${rows} rows (${RUNS} runs each, after ${WARM_UP} warm-up runs):`);
      const cut = await measure('cut of step 2 changed (every row below changes)', RUNS, (i) =>
        cutEdit(page, plan.cuts[i % 2]),
      );
      const diary = await measure('diary of step 2 saved', RUNS, (i) => diarySave(page, i % 2 ? '' : 'Slept well'));
      const target = TARGET_MS[plan.steps];
      const ok = cut <= target && diary <= target;
      met &&= ok;
      console.log(`  target: ${target} ms (median): ${ok ? 'met' : 'NOT met'}`);
      if (plan.steps === 3000) {
        // Let the autosave of the last edit pass first: scrolling is measured on its own.
        await page.waitForTimeout(1500);
        for (const step of [60, 400]) {
          const { intervals, blank } = await scrollFrames(page, step);
          const s = stats(intervals);
          const long = intervals.filter((value) => value > 1000 / 30).length;
          console.log(
            `  scrolling ${step} px a frame through ${intervals.length} frames: frame interval median ${ms(s.median)}, ` +
              `p90 ${ms(s.p90)}, max ${ms(s.max)}; ${long} frames over 33 ms; rows in view at the end: ${blank ? 'NONE' : 'yes'}`,
          );
        }
      }
      await context.close();
    }
  } finally {
    await browser.close();
    await server.close();
  }
  console.log(`load average at the end: ${load()}`);
  if (!met) process.exitCode = 1;
}

await main();
