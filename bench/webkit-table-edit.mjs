#!/usr/bin/env node
// Responsiveness of the schedule table in the real program: the host's
// WebKitGTK web view (JavaScriptCore) with the embedded document and the
// WebAssembly core, under Xvfb, driven through vuo-host-driver. A cut changed
// near the top of a 1,000-step and a 3,000-step plan, built as a user would
// (as bench/table-edit.mjs does in Chromium): time from the committing Enter
// to the changed cell's new text in the DOM and to the next frame, split into
// the core's call, reading the rows and the rest. With vuo-bench-table-edit in
// the build, the same Planner call is timed natively on the same plan, and
// the WebAssembly call's median is set against it.
//
// There is no keyboard to drive here: the edit is made in the page as a
// keyboard would make it (the cut clicked, the entry's text set as typing
// sets it, an Enter keydown on the entry), timed from that keydown.
//
// Usage: node bench/webkit-table-edit.mjs [build-dir] [runs]   (after `make native`)
// The build directory is otherwise $BUILD (as `make bench` sets it), else build.
import { spawn, spawnSync } from 'node:child_process';
import { existsSync } from 'node:fs';
import { mkdtemp, rm } from 'node:fs/promises';
import { tmpdir } from 'node:os';
import { join, resolve } from 'node:path';
import { createInterface } from 'node:readline';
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
  TARGET_MS,
  WARM_UP,
} from './support/table-edit-measure.mjs';

const BUILD = resolve(process.argv[2] ?? process.env.BUILD ?? 'build');
const RUNS = Number(process.argv[3] ?? 15);
const DRIVER = join(BUILD, 'bin', 'vuo-host-driver');
const NATIVE = join(BUILD, 'bin', 'vuo-bench-table-edit');
// The WebAssembly call may take at most this many times the native one.
const CORE_RATIO_TARGET = 3;

/** The real program under its own X server and profile, driven by JSON lines. */
async function startHost() {
  const home = await mkdtemp(join(tmpdir(), 'vuo-webkit-bench-'));
  const env = {
    ...process.env,
    XDG_DATA_HOME: join(home, 'data'),
    XDG_CACHE_HOME: join(home, 'cache'),
    XDG_CONFIG_HOME: join(home, 'config'),
    GDK_BACKEND: 'x11',
    NO_AT_BRIDGE: '1',
    // A bus of its own (none): a running Vuoplan on the desktop is not asked instead.
    DBUS_SESSION_BUS_ADDRESS: `unix:path=${join(home, 'no-session-bus')}`,
  };
  delete env.WAYLAND_DISPLAY;
  const child = spawn('xvfb-run', ['-a', '-s', '-screen 0 1920x1080x24 -nolisten tcp', DRIVER], {
    env,
    stdio: ['pipe', 'pipe', 'pipe'],
    detached: true,
  });
  let errors = '';
  child.stderr.on('data', (chunk) => (errors += chunk));
  const exited = new Promise((settle) => child.on('exit', settle));

  const answers = new Map();
  const events = [];
  let eventWaiter = null;
  createInterface({ input: child.stdout }).on('line', (line) => {
    let message;
    try {
      message = JSON.parse(line);
    } catch {
      return;
    }
    if (message.event) {
      events.push(message);
      eventWaiter?.();
    } else {
      answers.get(message.id)?.(message);
      answers.delete(message.id);
    }
  });
  const failed = (what) => new Error(`${what}\nthe program's standard error:\n${errors}`);

  let lastId = 0;
  const command = (fields, timeoutMs = 60_000) =>
    new Promise((settle, reject) => {
      const id = ++lastId;
      const timer = setTimeout(() => reject(failed(`no answer to ${fields.cmd} within ${timeoutMs} ms`)), timeoutMs);
      answers.set(id, (message) => {
        clearTimeout(timer);
        if (message.ok) settle(message.value);
        else reject(failed(`${fields.cmd} failed: ${message.error}`));
      });
      child.stdin.write(`${JSON.stringify({ ...fields, id })}\n`);
    });

  const host = {
    /** The next `name` event, waited for up to `timeoutMs`. */
    async event(name, timeoutMs = 60_000) {
      const end = Date.now() + timeoutMs;
      for (;;) {
        const at = events.findIndex((event) => event.event === name);
        if (at >= 0) return events.splice(at, 1)[0];
        if (Date.now() > end) throw failed(`no "${name}" event within ${timeoutMs} ms`);
        await new Promise((wake) => {
          eventWaiter = wake;
          setTimeout(wake, 200);
        });
      }
    },
    /** Runs `fn(arg)` in the page with `helpers` (in-page functions) in its scope; its awaited value. */
    inPage(fn, arg, helpers = []) {
      const scope = helpers.map((helper) => `const ${helper.name} = ${helper};`).join('\n');
      return command({ cmd: 'eval', js: `${scope}\nreturn await (${fn})(${JSON.stringify(arg)});` });
    },
    async close() {
      child.stdin.end();
      const timer = setTimeout(() => process.kill(-child.pid, 'SIGTERM'), 20_000);
      await exited;
      clearTimeout(timer);
      // WebKit's own processes may still be writing their caches as they end.
      await rm(home, { recursive: true, force: true, maxRetries: 10, retryDelay: 200 });
    },
  };
  await host.event('loaded');
  return host;
}

/** In the page: clicks the enabled button that reads `text`, once there is one. */
async function clickButton(text) {
  const end = Date.now() + 15_000;
  for (;;) {
    const found = [...document.querySelectorAll('button')].find(
      (button) => button.textContent.trim() === text && !button.disabled,
    );
    if (found) return found.click();
    if (Date.now() > end) throw new Error(`no button "${text}"`);
    await new Promise((wake) => setTimeout(wake, 50));
  }
}

/** In the page: waits until `selector` names an element. */
async function whenDrawn(selector) {
  const end = Date.now() + 15_000;
  while (!document.querySelector(selector)) {
    if (Date.now() > end) throw new Error(`nothing drawn at ${selector}`);
    await new Promise((wake) => setTimeout(wake, 50));
  }
}

/**
 * In the page: changes the cut of the step in `row` to `value` as the keyboard
 * does: the cut clicked, the entry's text set through the native setter with
 * its input event (as typing does, so that React takes it), then Enter. The
 * times of armChangeTimer for the cell `changed`, with the cut shown before
 * and after.
 */
async function editCut({ row, changed, value }) {
  const cutShown = () => document.querySelector(`${row} td.vuo-col-cut`).textContent;
  const before = cutShown();
  document.querySelector(`${row} td.vuo-col-cut [role=button]`).click();
  await new Promise((wake) => requestAnimationFrame(wake));
  const entry = document.querySelector(`${row} td.vuo-col-cut input`);
  if (!entry) throw new Error('the cut entry did not open');
  Object.getOwnPropertyDescriptor(HTMLInputElement.prototype, 'value').set.call(entry, value);
  entry.dispatchEvent(new Event('input', { bubbles: true }));
  armChangeTimer([changed, 'keydown']);
  const init = { key: 'Enter', code: 'Enter', keyCode: 13, which: 13, bubbles: true, cancelable: true };
  entry.dispatchEvent(new KeyboardEvent('keydown', init));
  const result = await window.benchResult;
  return result && { ...result, cutBefore: before, cutAfter: cutShown() };
}

async function openPlan(plan) {
  const host = await startHost();
  try {
    await host.inPage(fillStorage, planStorage(plan));
    await host.inPage(() => setTimeout(() => location.reload()));
    await host.event('loaded');
    await host.inPage(clickButton, 'Open');
    await host.inPage(clickButton, 'Calculator');
    await host.inPage(clickButton, 'Generate');
    await host.inPage(whenDrawn, rowSelector(1));
    let count = await host.inPage(countRows);
    while (count < plan.steps) {
      await host.inPage(clickButton, 'Apply');
      const next = await host.inPage(countRows);
      if (next === count) break;
      count = next;
    }
    await host.inPage(() => document.querySelector('.vuo-schedule').scrollIntoView({ block: 'end' }));
    return { host, rows: count };
  } catch (error) {
    await host.close();
    throw error;
  }
}

/** The native median of the same call on the same plan (ms), with the plan's rows; null without the program. */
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
  if (!existsSync(DRIVER)) {
    console.error(`No ${DRIVER}: build the native programs first (make native)`);
    process.exit(1);
  }
  console.log(machineLine());
  console.log(`program: ${DRIVER} under Xvfb (WebKitGTK)`);
  let met = true;
  for (const plan of PLANS) {
    const { host, rows } = await openPlan(plan);
    let cut;
    try {
      console.log(`plan of ${rows} rows (${RUNS} runs each, after ${WARM_UP} warm-up runs):`);
      cut = await measureChanges('cut of step 2 changed (every row below changes)', RUNS, async (i) => {
        const value = plan.cuts[i % 2];
        const arg = { row: rowSelector(2), changed: `${rowSelector(3)} td.vuo-col-dose`, value };
        const result = await host.inPage(editCut, arg, [armChangeTimer]);
        // The change seen must be this edit's: step 2 shows another cut.
        if (result !== null && result.cutAfter === result.cutBefore) {
          throw new Error(`step 2 still shows the cut "${result.cutBefore}" after "${value}" was entered`);
        }
        return result;
      });
    } finally {
      await host.close();
    }
    const target = TARGET_MS[plan.steps];
    const ok = cut.dom.median <= target;
    met &&= ok;
    console.log(`  target: ${target} ms (median): ${ok ? 'met' : 'NOT met'}`);

    const native = nativeCoreCall(plan.steps);
    if (native === null) {
      console.log(`  native core call: no ${NATIVE} (build it: make native)`);
      continue;
    }
    if (native.rows !== rows) throw new Error(`the native plan has ${native.rows} rows, the page's ${rows}`);
    const ratio = cut.core.median / native.median;
    const within = ratio <= CORE_RATIO_TARGET;
    met &&= within;
    console.log(
      `  core call: WebAssembly in WebKitGTK ${ms(cut.core.median)}, native ${ms(native.median)}: ` +
        `${ratio.toFixed(2)} × (target ${CORE_RATIO_TARGET} ×): ${within ? 'met' : 'NOT met'}`,
    );
  }
  console.log(`load average at the end: ${loadAverage()}`);
  if (!met) process.exitCode = 1;
}

await main();
