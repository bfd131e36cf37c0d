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
import { launchBrowser } from '../tests/e2e/support/browser.mjs';
import { DIST_DIR, serveDist } from '../tests/e2e/support/server.mjs';
import {
  armChangeTimer,
  countRows,
  fillStorage,
  loadAverage,
  machineLine,
  measureChanges,
  ms,
  planStorage,
  PLANS,
  rowSelector,
  stats,
  TARGET_MS,
  WARM_UP,
} from './support/table-edit-measure.mjs';

const RUNS = Number(process.argv[2] ?? 15);

const row = (page, position) => page.locator(rowSelector(position));

async function openPlan(browser, url, plan) {
  const context = await browser.newContext({ viewport: { width: 1280, height: 900 } });
  const page = await context.newPage();
  await page.goto(url);
  await page.evaluate(fillStorage, planStorage(plan));
  await page.reload();
  await page.getByRole('button', { name: 'Open' }).click();
  await page.getByRole('tab', { name: 'Calculator' }).click();
  await page.getByRole('button', { name: 'Generate', exact: true }).click();
  await row(page, 1).waitFor();
  let count = await page.evaluate(countRows);
  while (count < plan.steps) {
    await page.getByRole('button', { name: 'Apply', exact: true }).click();
    const next = await page.evaluate(countRows);
    if (next === count) break;
    count = next;
  }
  await page.locator('.vuo-schedule').evaluate((card) => card.scrollIntoView({ block: 'end' }));
  return { context, page, rows: count };
}

async function cutEdit(page, value) {
  await row(page, 2).locator('td.vuo-col-cut').getByRole('button').click();
  await page.keyboard.press('Control+A');
  await page.keyboard.type(value);
  // Row 3's amount follows the cut of step 2, as do all rows below it.
  await page.evaluate(armChangeTimer, [`${rowSelector(3)} td.vuo-col-dose`, 'keydown']);
  await page.keyboard.press('Enter');
  return page.evaluate(() => window.benchResult);
}

async function diarySave(page, text) {
  await row(page, 2).locator('td.vuo-col-diary').getByRole('button').click();
  await page.getByLabel('Diary notes').fill(text);
  await page.evaluate(armChangeTimer, [`${rowSelector(2)} td.vuo-col-diary button`, 'click']);
  await page.getByRole('dialog').getByRole('button', { name: 'Save', exact: true }).click();
  return page.evaluate(() => window.benchResult);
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
  console.log(machineLine());
  const server = await serveDist();
  const browser = await launchBrowser();
  let met = true;
  try {
    for (const plan of PLANS) {
      const { context, page, rows } = await openPlan(browser, server.url, plan);
      console.log(`plan of ${rows} rows (${RUNS} runs each, after ${WARM_UP} warm-up runs):`);
      const cut = await measureChanges('cut of step 2 changed (every row below changes)', RUNS, (i) =>
        cutEdit(page, plan.cuts[i % 2]),
      );
      const diary = await measureChanges('diary of step 2 saved', RUNS, (i) =>
        diarySave(page, i % 2 ? '' : 'Slept well'),
      );
      const target = TARGET_MS[plan.steps];
      const ok = cut.dom.median <= target && diary.dom.median <= target;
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
  console.log(`load average at the end: ${loadAverage()}`);
  if (!met) process.exitCode = 1;
}

await main();
