#!/usr/bin/env node
// Typing in the real program, from the key to its echo on the screen: a
// letter typed into the check-in's note on Today, a letter deleted there, and
// a digit typed into a Setup field of the calculator, with XTest keys, each key's echo read from outside
// (vuo-paint-probe: XDamage and the field's pixels), on a profile holding a
// plan of about 3,000 daily steps (vuo-bench-fill-store). The floor, in the
// same run: a bare WebKitGTK page painting with the processor as `vuo` does,
// with a textarea and an input.
//
// Usage: node bench/webkit-typing.mjs [build-dir] [keys]   (after `make build`)
// The build directory is otherwise $BUILD (as `make bench` sets it), else build.
import { resolve } from 'node:path';
import { programFiles, startXvfb, withBareWindow, withStoredPlan } from './support/real-program.mjs';
import { clickButton } from './support/program-pages.mjs';
import { loadAverage, machineLine, ms, stats, WARM_UP } from './support/table-edit-measure.mjs';

const BUILD = resolve(process.argv[2] ?? process.env.BUILD ?? 'build');
const KEYS = Number(process.argv[3] ?? 16);
const TARGET_MS = 16;
const SETTLE_MS = 300;
const FLOOR_PAGE = new URL('./support/bare-floor.html', import.meta.url).href;
// Where the floor page has its fields (bench/support/bare-floor.html), inside their edges.
const FLOOR_AREAS = {
  textarea: { x: 44, y: 44, width: 592, height: 52 },
  input: { x: 44, y: 144, width: 592, height: 22 },
};
// What is typed: letters into a note, digits into an amount.
const LETTERS = ['w', 'e', 'n', 't'];
const DIGITS = ['5', '2', '7', '1'];

/**
 * `count` keys of `keys`, each with its echo in `area`, after the warm-up
 * keys; a deletion (`BackSpace`) follows a letter typed unmeasured.
 */
async function typeInto(probe, area, keys, count) {
  const echoes = [];
  for (let i = 0; i < WARM_UP + count; i++) {
    const key = keys[i % keys.length];
    if (key === 'BackSpace') await probe.type('x');
    const echo = await probe.key(key, area, SETTLE_MS);
    if (i < WARM_UP) continue;
    if (echo.echoMs === null) throw new Error(`key ${i + 1} (${key}): no echo in the field`);
    echoes.push(echo);
  }
  return echoes;
}

function measureFloor(files, x, field, keys) {
  return withBareWindow(files, x, `${FLOOR_PAGE}#${field}`, (probe) => typeInto(probe, FLOOR_AREAS[field], keys, KEYS));
}

/** In the page: focuses the field `selector` in the middle of the view; its area inside its edges. */
async function focusField(selector) {
  const end = Date.now() + 15_000;
  while (!document.querySelector(selector)) {
    if (Date.now() > end) throw new Error(`no field at ${selector}`);
    await new Promise((wake) => setTimeout(wake, 50));
  }
  const field = document.querySelector(selector);
  field.scrollIntoView({ block: 'center' });
  field.focus();
  field.setSelectionRange(field.value.length, field.value.length);
  const box = field.getBoundingClientRect();
  return { x: box.x + 4, y: box.y + 4, width: box.width - 8, height: box.height - 8 };
}

function measureProgram(files, x) {
  return withStoredPlan(files, x, { steps: 3000, cut: '0.09' }, async (host, probe) => {
    await host.inPage(clickButton, 'Open');
    await host.inPage(clickButton, 'Today');
    const noteArea = await host.inPage(focusField, '.vuo-checkin textarea');
    const note = await typeInto(probe, noteArea, LETTERS, KEYS);
    const noteDeleted = await typeInto(probe, noteArea, ['BackSpace'], KEYS);
    await host.inPage(clickButton, 'Calculator');
    const setupArea = await host.inPage(focusField, '.vuo-setup-panel input.vuo-setup-input');
    const setup = await typeInto(probe, setupArea, DIGITS, KEYS);
    return { note, noteDeleted, setup };
  });
}

const repaintedPerKey = (echoes) =>
  stats(echoes.map((echo) => echo.repaints.filter(([at]) => at <= echo.echoMs).reduce((sum, [, p]) => sum + p, 0)))
    .median;

async function main() {
  const files = programFiles(BUILD);
  console.log(machineLine());
  console.log(`program: ${files.driver} under Xvfb (WebKitGTK); ${KEYS} keys a field after ${WARM_UP} warm-up keys`);
  const x = await startXvfb();
  let met = true;
  try {
    const floors = {
      letter: await measureFloor(files, x, 'textarea', LETTERS),
      deletion: await measureFloor(files, x, 'textarea', ['BackSpace']),
      digit: await measureFloor(files, x, 'input', DIGITS),
    };
    const program = await measureProgram(files, x);
    for (const [label, echoes, floor, floorLabel] of [
      ["a letter in the check-in's note", program.note, floors.letter, 'textarea'],
      ["a deletion (Backspace) in the check-in's note", program.noteDeleted, floors.deletion, 'textarea'],
      ['a digit in a Setup field', program.setup, floors.digit, 'input'],
    ]) {
      const echo = stats(echoes.map((e) => e.echoMs));
      const bare = stats(floor.map((e) => e.echoMs));
      const ok = echo.median <= TARGET_MS;
      met &&= ok;
      console.log(
        `${label} → its echo: median ${ms(echo.median)} (min ${ms(echo.min)}, p90 ${ms(echo.p90)}), ` +
          `repainted ${Math.round(repaintedPerKey(echoes) / 1000)}k px; target ${TARGET_MS} ms: ${ok ? 'met' : 'NOT met'}`,
      );
      console.log(
        `  floor, a bare ${floorLabel}: median ${ms(bare.median)} ` +
          `(repainted ${Math.round(repaintedPerKey(floor) / 1000)}k px): ${(echo.median / bare.median).toFixed(1)} ×`,
      );
    }
  } finally {
    await x.stop();
  }
  console.log(`load average at the end: ${loadAverage()}`);
  if (!met) process.exitCode = 1;
}

await main();
