#!/usr/bin/env node
// Memory that returns: the real program under an X server of its own with a
// plan of about 3,000 daily steps (vuo-bench-fill-store), opened from the plan
// list as a user does; its proportional set size (PSS: the program and its
// WebKit processes, each shared page counted once) once it has settled after
// opening, after cut edits typed with XTest keys (each entry opened with
// Enter, its text replaced and committed with Enter), and after a minute
// without input. Target: a minute after the last edit, within 20 % of what
// it was after opening.
//
// Usage: node bench/webkit-memory.mjs [build-dir] [edits] [idle-seconds]   (after `make build`)
// The build directory is otherwise $BUILD (as `make bench` sets it), else build.
import { execFileSync } from 'node:child_process';
import { readFileSync } from 'node:fs';
import { resolve } from 'node:path';
import { programFiles, startXvfb, withStoredPlan } from './support/real-program.mjs';
import { clickButton, planSteps, whenDrawn } from './support/program-pages.mjs';
import { loadAverage, machineLine } from './support/table-edit-measure.mjs';

const BUILD = resolve(process.argv[2] ?? process.env.BUILD ?? 'build');
const EDITS = Number(process.argv[3] ?? 200);
const IDLE_S = Number(process.argv[4] ?? 60);
const SETTLE_S = 20;
const TARGET_RATIO = 1.2;
// Keys wait for the window to be quiet this long, before they are pressed and after.
const KEY_QUIET_MS = 50;

const sleep = (ms) => new Promise((wake) => setTimeout(wake, ms));

/** The processes of the program started as `pid`: itself and its children (WebKit's web and network processes). */
function processTree(pid) {
  const children = execFileSync('ps', ['-o', 'pid=,comm=', '--ppid', String(pid)], { encoding: 'utf8' })
    .trim()
    .split('\n')
    .filter(Boolean)
    .map((line) => line.trim().split(/\s+/));
  return [[String(pid), 'vuo-host-driver'], ...children];
}

/** PSS in MB of one process, from its smaps_rollup (0 once it has ended). */
function pssOf(pid) {
  try {
    const rollup = readFileSync(`/proc/${pid}/smaps_rollup`, 'utf8');
    return Number(rollup.match(/^Pss:\s+(\d+)/m)?.[1] ?? 0) / 1024;
  } catch {
    return 0;
  }
}

/** The program's PSS now, in all and by process. */
function memoryOf(pid) {
  const parts = processTree(pid).map(([child, name]) => ({ name, pss: pssOf(child) }));
  return { total: parts.reduce((sum, part) => sum + part.pss, 0), parts };
}

const mb = (value) => `${Math.round(value)} MB`;
const line = (label, memory) =>
  console.log(
    `  ${label}: PSS ${mb(memory.total)} (${memory.parts.map((part) => `${part.name} ${mb(part.pss)}`).join(', ')})`,
  );

async function main() {
  const files = programFiles(BUILD);
  console.log(machineLine());
  console.log(`program: ${files.driver} under Xvfb (WebKitGTK); ${EDITS} cut edits typed, then ${IDLE_S} s idle`);
  const x = await startXvfb();
  let met = true;
  try {
    await withStoredPlan(files, x, { steps: 3000, cut: '0.09' }, async (host, probe) => {
      await host.inPage(clickButton, 'Open');
      await host.inPage(clickButton, 'Calculator');
      await host.inPage(whenDrawn, '.vuo-schedule-table tbody tr[data-position="3"]');
      const steps = await host.inPage(planSteps);
      // The keyboard's place: the cut of step 2, as Tab would leave it; each
      // key waits for what the one before it drew (the entry, the new dose).
      const [cutArea, doseArea] = await host.inPage(() => {
        const cell = (position, column) =>
          document.querySelector(`.vuo-schedule-table tbody tr[data-position="${position}"] td.vuo-col-${column}`);
        document.querySelector('.vuo-schedule').scrollIntoView({ block: 'end' });
        cell(2, 'cut').querySelector('[role=button]').focus({ preventScroll: true });
        return [cell(2, 'cut'), cell(3, 'dose')].map((element) => {
          const box = element.getBoundingClientRect();
          return { x: box.x + 2, y: box.y + 2, width: box.width - 4, height: box.height - 4 };
        });
      });
      await sleep(SETTLE_S * 1000);
      const opened = memoryOf(host.pid);
      console.log(`plan of ${steps} daily steps:`);
      line(`opened, ${SETTLE_S} s later`, opened);
      let peak = opened.total;
      for (let i = 0; i < EDITS; i++) {
        const entry = await probe.key('Return', cutArea, KEY_QUIET_MS);
        await probe.chord('Control_L', 'a');
        await probe.type(i % 2 ? '0.09' : '2');
        const dose = await probe.key('Return', doseArea, KEY_QUIET_MS);
        if (entry.echoMs === null || dose.echoMs === null) throw new Error(`edit ${i + 1} was not drawn`);
        if ((i + 1) % 50 === 0) peak = Math.max(peak, memoryOf(host.pid).total);
      }
      const edited = memoryOf(host.pid);
      const cut = await host.inPage(
        () => document.querySelector('.vuo-schedule-table tbody tr[data-position="2"] td.vuo-col-cut').innerText,
      );
      // The edits alternate between 2 and the plan's 0.09 %: an even count ends on 0.09 %.
      const expected = EDITS % 2 === 0 ? '0.09%' : '2.0%';
      if (!cut.startsWith(expected)) throw new Error(`step 2 shows "${cut}" after the edits, not ${expected}`);
      line(`after ${EDITS} edits`, edited);
      await sleep(IDLE_S * 1000);
      const idle = memoryOf(host.pid);
      line(`${IDLE_S} s after the last edit`, idle);
      const ratio = idle.total / opened.total;
      met = ratio <= TARGET_RATIO;
      console.log(`  largest while editing (every 50 edits): ${mb(Math.max(peak, edited.total))}`);
      console.log(`  idle / opened: ${ratio.toFixed(2)} × (target <= ${TARGET_RATIO} ×): ${met ? 'met' : 'NOT met'}`);
    });
  } finally {
    await x.stop();
  }
  console.log(`load average at the end: ${loadAverage()}`);
  if (!met) process.exitCode = 1;
}

await main();
