#!/usr/bin/env node
// A cut changed in the real program, from the key to the screen: the host's
// WebKitGTK web view with the embedded document and the WebAssembly core,
// under an X server of its own, on a profile whose database holds the plan
// (53, 1,001 and about 3,000 daily steps with their histories and diaries,
// written by vuo-bench-fill-store as the program writes them). The plan is
// opened from the plan list as a user does; the new cut of step 2 is typed
// with XTest keys, and the time from the Enter key's press to the changed
// dose of step 3 on the screen is read from outside (vuo-paint-probe: XDamage
// and the window's pixels), beside the page's own part (the key event to the
// changed text in the DOM, the core's call and the reading of the rows) and
// what the window repainted. The floor, in the same run: a bare WebKitGTK
// page painting with the processor as `vuo` does, whose Enter rewrites as many
// shown numbers. With vuo-bench-table-edit in the build, the same Planner call
// is timed natively on the same plan and the WebAssembly call set against it.
//
// Usage: node bench/webkit-table-edit.mjs [build-dir] [runs]   (after `make build`)
// The build directory is otherwise $BUILD (as `make bench` sets it), else build.
import { spawnSync } from 'node:child_process';
import { existsSync } from 'node:fs';
import { resolve } from 'node:path';
import { programFiles, startXvfb, withBareWindow, withStoredPlan } from './support/real-program.mjs';
import {
  armChangeTimer,
  loadAverage,
  machineLine,
  ms,
  rowSelector,
  stats,
  WARM_UP,
} from './support/table-edit-measure.mjs';
import { clickButton, planSteps, whenDrawn } from './support/program-pages.mjs';

const BUILD = resolve(process.argv[2] ?? process.env.BUILD ?? 'build');
const RUNS = Number(process.argv[3] ?? 12);
const NATIVE = resolve(BUILD, 'bin', 'vuo-bench-table-edit');
// The WebAssembly call may take at most this many times the native one.
const CORE_RATIO_TARGET = 3;
// Quiet this long before a key, and after it before the repaints count as done.
const SETTLE_MS = 300;
const FLOOR_PAGE = new URL('./support/bare-floor.html#edit', import.meta.url).href;
// The floor page's watched numbers: the column of its third cells, rows 3 to 5.
const FLOOR_AREA = { x: 205, y: 112, width: 90, height: 100 };

// The cut that reaches the jump dose after about that many daily steps, and
// the two entries the edit of step 2 alternates between. `native`: the steps
// vuo-bench-table-edit builds the same plan with (weekly steps, the same cut).
const PLANS = [
  { steps: 53, cut: '5', entries: ['6', '5'], target: 33 },
  { steps: 1000, cut: '0.27', entries: ['2', '0.27'], target: 50, native: 1000 },
  { steps: 3000, cut: '0.09', entries: ['2', '0.09'], target: 50, native: 3000 },
];

/**
 * In the page: opens the cut entry of step 2 as a click does, with its text
 * selected for the keys that follow, and arms the change timer on the dose
 * of step 3. The area of that dose on the screen.
 */
async function openCutEntry() {
  const row = (position) => `.vuo-schedule-table tbody tr[data-position="${position}"]`;
  document.querySelector(`${row(2)} td.vuo-col-cut [role=button]`).click();
  await new Promise((wake) => requestAnimationFrame(wake));
  const entry = document.querySelector(`${row(2)} td.vuo-col-cut input`);
  if (!entry) throw new Error('the cut entry did not open');
  entry.focus();
  entry.select();
  const changed = `${row(3)} td.vuo-col-dose`;
  armChangeTimer([changed, 'keydown']);
  window.cutBefore = document.querySelector(`${row(2)} td.vuo-col-cut`).textContent;
  const box = document.querySelector(changed).getBoundingClientRect();
  return { x: box.x + 2, y: box.y + 2, width: box.width - 4, height: box.height - 4 };
}

/** In the page: the change timer's result, with the cut shown before and after. */
async function editResult() {
  const result = await window.benchResult;
  const cutAfter = document.querySelector('.vuo-schedule-table tbody tr[data-position="2"] td.vuo-col-cut').textContent;
  return result && { ...result, cutBefore: window.cutBefore, cutAfter };
}

/** Pixels repainted from the key to its echo, and the largest repaint. */
function repainted(echo) {
  const until = echo.repaints.filter(([at]) => at <= echo.echoMs);
  return {
    pixels: until.reduce((sum, [, pixels]) => sum + pixels, 0),
    largest: Math.max(0, ...until.map(([, p]) => p)),
  };
}

const kilo = (pixels) => `${Math.round(pixels / 1000)}k px`;

/** The floor: `runs` Enters in the bare page, each rewriting its shown numbers. */
function measureFloor(files, x, runs) {
  return withBareWindow(files, x, FLOOR_PAGE, async (probe) => {
    const echoes = [];
    for (let i = 0; i < WARM_UP + runs; i++) {
      const echo = await probe.key('Return', FLOOR_AREA, SETTLE_MS);
      if (i < WARM_UP) continue;
      if (echo.echoMs === null) throw new Error('the floor page did not change on Enter');
      echoes.push(echo);
    }
    return echoes;
  });
}

/** The plan opened in the program, and `runs` cut edits typed into it. */
function measurePlan(files, x, plan, runs) {
  return withStoredPlan(files, x, plan, async (host, probe) => {
    await host.inPage(clickButton, 'Open');
    await host.inPage(clickButton, 'Calculator');
    await host.inPage(whenDrawn, rowSelector(3));
    await host.inPage(() => document.querySelector('.vuo-schedule').scrollIntoView({ block: 'end' }));
    const steps = await host.inPage(planSteps);
    const results = [];
    for (let i = 0; i < WARM_UP + runs; i++) {
      const area = await host.inPage(openCutEntry, null, [armChangeTimer]);
      await probe.type(plan.entries[i % 2]);
      const echo = await probe.key('Return', area, SETTLE_MS);
      const page = await host.inPage(editResult);
      if (i < WARM_UP) continue;
      if (page === null || echo.echoMs === null) throw new Error(`edit ${i + 1}: the new dose did not appear`);
      // The change seen must be this edit's: step 2 shows another cut.
      if (page.cutAfter === page.cutBefore) throw new Error(`step 2 still shows "${page.cutBefore}" after the edit`);
      results.push({ echo, page });
    }
    return { results, steps };
  });
}

/** The native median of the same call on a plan of as many rows (ms), and its rows; null without the program. */
function nativeCoreCall(steps) {
  if (!existsSync(NATIVE)) return null;
  const run = spawnSync(
    NATIVE,
    [
      `--benchmark_filter=^CutOfStep2Changed/${steps}$`,
      '--benchmark_repetitions=5',
      '--benchmark_report_aggregates_only=true',
      '--benchmark_format=json',
    ],
    { encoding: 'utf8' },
  );
  if (run.status !== 0) throw new Error(`${NATIVE} failed:\n${run.stderr}`);
  const median = JSON.parse(run.stdout).benchmarks.find((entry) => entry.aggregate_name === 'median');
  if (!median || median.error_occurred) throw new Error(`${NATIVE}: no median (${median?.error_message ?? ''})`);
  return { median: median.real_time, rows: median.rows };
}

async function main() {
  const files = programFiles(BUILD);
  console.log(machineLine());
  console.log(`program: ${files.driver} under Xvfb (WebKitGTK); ${RUNS} edits a plan after ${WARM_UP} warm-up edits`);
  const x = await startXvfb();
  let met = true;
  try {
    for (const plan of PLANS) {
      const floor = await measureFloor(files, x, RUNS);
      const { results, steps } = await measurePlan(files, x, plan, RUNS);
      const echo = stats(results.map((r) => r.echo.echoMs));
      const floorEcho = stats(floor.map((e) => e.echoMs));
      const pick = (key) => stats(results.map((r) => r.page[key])).median;
      const paint = stats(results.map((r) => repainted(r.echo).pixels)).median;
      const ok = echo.median <= plan.target;
      met &&= ok;
      console.log(`plan of ${steps} daily steps (a cut of ${plan.cut} % a step):`);
      console.log(
        `  Enter → the new dose on the screen: median ${ms(echo.median)} (min ${ms(echo.min)}, p90 ${ms(echo.p90)}); ` +
          `target ${plan.target} ms: ${ok ? 'met' : 'NOT met'}`,
      );
      console.log(
        `  the page's own part (key event → DOM): ${ms(pick('dom'))}: core call ${ms(pick('core'))}, ` +
          `rows read ${ms(pick('rows'))}, the rest ${ms(pick('dom') - pick('core') - pick('rows'))}; ` +
          `repainted ${kilo(paint)} until the echo`,
      );
      console.log(
        `  floor, a bare page rewriting its shown numbers: median ${ms(floorEcho.median)} ` +
          `(repainted ${kilo(stats(floor.map((e) => repainted(e).pixels)).median)}): ${(echo.median / floorEcho.median).toFixed(1)} ×`,
      );
      if (!plan.native) continue;
      const native = nativeCoreCall(plan.native);
      if (native === null) {
        console.log(`  native core call: no ${NATIVE} (build it: make native)`);
        continue;
      }
      const ratio = pick('core') / native.median;
      const within = ratio <= CORE_RATIO_TARGET;
      met &&= within;
      console.log(
        `  core call: WebAssembly in WebKitGTK ${ms(pick('core'))}, native ${ms(native.median)} ` +
          `(its plan of ${native.rows} weekly steps at the same cut): ` +
          `${ratio.toFixed(2)} × (target ${CORE_RATIO_TARGET} ×): ${within ? 'met' : 'NOT met'}`,
      );
    }
  } finally {
    await x.stop();
  }
  console.log(`load average at the end: ${loadAverage()}`);
  if (!met) process.exitCode = 1;
}

await main();
