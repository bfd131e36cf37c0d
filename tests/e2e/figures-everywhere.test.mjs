// A step's figures are one text in every output: the table in Chromium, the
// printed report (PDF read back with poppler-utils), the calendar file, the
// prescriber summary and vuo-plan (text and JSON) of the exported plan. And
// a column never reads as rising where its amounts fall.
import assert from 'node:assert/strict';
import { execFileSync } from 'node:child_process';
import { mkdtemp, readFile, rm, writeFile } from 'node:fs/promises';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import { fileURLToPath } from 'node:url';
import { describe, test } from 'node:test';
import { useBrowser } from './support/app.mjs';
import { eventually } from './support/eventually.mjs';
import { countPrints } from './support/host.mjs';
import { cellAt, openGenerated } from './table-fixtures.mjs';

useBrowser();

const VUO_PLAN = process.env.VUO_PLAN ?? fileURLToPath(new URL('../../build/bin/vuo-plan', import.meta.url));

/** The figure columns, by the table's column key, with vuo-plan's JSON member of each. */
const FIGURES = [
  ['cut', 'cut'],
  ['dose', 'dose'],
  ['dosesPerDay', 'dosesPerDay'],
  ['perDose', 'dosePerServing'],
  ['pillWeight', 'pillWeight'],
  ['pillPerDose', 'pillPerServing'],
  ['liquid', 'liquidMl'],
  ['liquidRemove', 'liquidRemove'],
  ['liquidPerDose', 'liquidPerDose'],
  ['left', 'percentLeft'],
];
/** The amounts, with the value of each in vuo-plan's JSON rows. */
const AMOUNTS = [
  ['dose', 'dose'],
  ['perDose', 'dosePerServing'],
  ['pillWeight', 'pillWeight'],
  ['pillPerDose', 'pillPerServing'],
  ['liquid', 'liquidMl'],
  ['liquidRemove', 'liquidRemove'],
  ['liquidPerDose', 'liquidPerDose'],
  ['left', 'percentOfOriginal'],
];

/**
 * Stores one never generated plan with `setup` over the default, opens it on
 * 20 March 2026 (step 2 is then in effect), generates it and, with `cuts`
 * ({ step: text }), types those cuts into the table.
 */
async function openPlan(t, setup, cuts = {}) {
  const { page } = await openGenerated(t, setup, {
    name: 'Same figures',
    now: new Date(2026, 2, 20, 9, 5),
    initScript: countPrints,
  });
  for (const [step, text] of Object.entries(cuts)) {
    await cellAt(page, Number(step), 'cut').getByRole('button').click();
    const field = cellAt(page, Number(step), 'cut').getByLabel('% Cut');
    await field.press('Control+A');
    await page.keyboard.type(text);
    await field.press('Enter');
    await eventually(() => cellAt(page, Number(step), 'cut').locator('input').count(), 0, `the cut of step ${step}`);
  }
  const folder = await mkdtemp(join(tmpdir(), 'vuo-figures-'));
  t.after(() => rm(folder, { recursive: true, force: true }));
  return { page, folder };
}

/**
 * Every row of the table on screen, read from its cells; a long plan is
 * scrolled through, since only the rows near the view are drawn.
 */
async function screenTable(page) {
  const rows = new Map();
  const scroller = page.locator('.vuo-schedule__scroll');
  for (let top = 0; ; top += 400) {
    await scroller.evaluate((box, to) => (box.scrollTop = to), top);
    // Scrolled, the table draws the rows near the view in the next frames: read once no blank stands in view.
    const read = () =>
      page.evaluate(
        ([keys]) => {
          const box = document.querySelector('.vuo-schedule__scroll');
          const view = box.getBoundingClientRect();
          const below = box.querySelector('thead').getBoundingClientRect().bottom;
          const inView = (element) => {
            const r = element.getBoundingClientRect();
            return r.bottom > below && r.top < view.top + box.clientTop + box.clientHeight;
          };
          if ([...box.querySelectorAll('tr.vuo-row-space')].some(inView)) return null;
          const text = (cell, part) => (cell?.querySelector(part) ?? cell)?.innerText.trim() ?? '';
          const drawn = [...document.querySelectorAll('.vuo-schedule-table tbody tr[data-position]')].map((tr) => {
            const cell = (key) => tr.querySelector(`td.vuo-col-${key}`);
            const row = { position: Number(tr.dataset.position), step: cell('step').firstChild.textContent };
            row.date = text(cell('date'), '.vuo-table-box');
            for (const key of keys) row[key] = text(cell(key), '.vuo-amount, .vuo-share-bar__text, .vuo-table-box');
            row.pillMeasured = text(cell('pillPerDose'), '.vuo-measured');
            row.liquidMeasured = text(cell('liquidRemove'), '.vuo-measured');
            if (!cell('pillPerDose')?.querySelector('.vuo-measured')) row.pillMeasured = '';
            if (!cell('liquidRemove')?.querySelector('.vuo-measured')) row.liquidMeasured = '';
            return row;
          });
          return { drawn, end: box.scrollTop + box.clientHeight >= box.scrollHeight - 1 };
        },
        [FIGURES.map(([key]) => key)],
      );
    const { drawn, end } = await eventually(read, (seen) => seen !== null, `the rows in view at ${top} px`);
    for (const row of drawn) rows.set(row.position, row);
    if (end) break;
  }
  await scroller.evaluate((box) => (box.scrollTop = 0));
  return [...rows.values()].sort((a, b) => a.position - b.position);
}

/** The text of a PDF, laid out as printed. */
function pdfText(path) {
  return execFileSync('pdftotext', ['-layout', path, '-'], { maxBuffer: 256 << 20 }).toString();
}

/** The printed report of the open plan, as text. */
async function printedReport(page, folder) {
  const path = join(folder, 'report.pdf');
  await page.pdf({ path, preferCSSPageSize: true });
  return pdfText(path);
}

/** The prescriber summary as the "Print summary" button prints it, as text. */
async function printedSummary(page, folder) {
  const before = await page.evaluate(() => window.printed);
  await page.getByRole('button', { name: 'Print summary' }).click();
  await page.getByRole('dialog').getByRole('button', { name: 'Print', exact: true }).click();
  await page.waitForFunction((count) => window.printed === count + 1, before);
  const path = join(folder, 'summary.pdf');
  await page.pdf({ path, format: 'A4', preferCSSPageSize: true });
  // In reading order: a note wrapped beside another column stays one sentence.
  return execFileSync('pdftotext', [path, '-']).toString().replace(/\s+/g, ' ');
}

/** The calendar file the Calendar button saves, as its events' summaries and descriptions. */
async function calendarEvents(page) {
  await page.getByRole('button', { name: 'Calendar', exact: true }).click();
  const [download] = await Promise.all([
    page.waitForEvent('download'),
    page.getByRole('dialog', { name: 'Calendar' }).getByRole('button', { name: 'Save', exact: true }).click(),
  ]);
  const text = (await readFile(await download.path(), 'utf8')).replace(/\r\n /g, '');
  const unescape = (value) => value.replace(/\\n/g, '\n').replace(/\\([,;\\])/g, '$1');
  return text
    .split('BEGIN:VEVENT')
    .slice(1)
    .map((event) => ({
      summary: unescape(event.match(/\r\nSUMMARY:(.*)\r\n/)[1]),
      description: unescape(event.match(/\r\nDESCRIPTION:(.*)\r\n/)[1]),
    }));
}

/** The plan as Export CSV saves it, read by vuo-plan: its text table and its JSON. */
async function vuoPlanOutputs(page, folder) {
  const [download] = await Promise.all([
    page.waitForEvent('download'),
    page.getByRole('button', { name: 'Export CSV' }).click(),
  ]);
  const file = join(folder, 'plan.vuo');
  await writeFile(file, await readFile(await download.path()));
  const show = (...args) => execFileSync(VUO_PLAN, ['show', file, ...args], { maxBuffer: 64 << 20 }).toString();
  return { text: show(), json: JSON.parse(show('--json')) };
}

/** Whether `tokens` holds `wanted` in this order (other tokens may stand between them). */
function holdsInOrder(tokens, wanted) {
  let at = 0;
  for (const token of tokens) if (token === wanted[at]) at++;
  return at === wanted.length;
}

/**
 * The line of a laid-out text (a PDF's, vuo-plan's) that shows step `row`:
 * it begins with the step and holds every figure of the row in order.
 */
function assertLaidOut(text, row, where) {
  const wanted = FIGURES.map(([key]) => row[key]).filter((figure) => figure !== '');
  const found = text
    .split('\n')
    // The marks of steps too fine for a tool stand beside the figure.
    .map((line) => line.replace(/[⚠✖]/g, ' ').trim().split(/\s+/))
    .some((tokens) => tokens[0].startsWith(row.step) && holdsInOrder(tokens, wanted));
  const lines = text.split('\n').filter((line) => line.trim().startsWith(`${row.step} `));
  assert.ok(found, `${where}: step ${row.step} with ${wanted.join(' ')} in:\n${lines.join('\n')}`);
}

function assertCalendar(events, table) {
  const steps = table.filter((row) => row.step !== 'Initial');
  assert.equal(events.length, steps.length, 'one event per step');
  steps.forEach((row, i) => {
    const { summary, description } = events[i];
    assert.equal(summary, `Step ${row.step}: ${row.dose} mg a day`);
    const [cut, pill, liquid] = description.split('\n');
    const cutLine = row.cut.startsWith('-')
      ? `Increase: ${row.cut.slice(1)} more than the previous step`
      : row.cut === '0.0%'
        ? 'Hold: the same amount as the previous step'
        : `Cut: ${row.cut} from the previous step`;
    assert.equal(cut, cutLine, `step ${row.step}`);
    assert.equal(pill, `Pill weight per dose: ${row.pillPerDose} mg`, `step ${row.step}`);
    assert.equal(liquid, `Liquid to remove each day: ${row.liquidRemove} ml`, `step ${row.step}`);
  });
}

function assertSummary(text, table) {
  const at = (step) => table.find((row) => row.step === step);
  const initial = at('Initial');
  for (const figure of [
    `Starting amount ${initial.dose} mg a day`,
    `Pill weight ${initial.pillWeight} mg a day`,
    `Liquid volume ${initial.liquid} ml`,
    `Step 2: ${at('2').dose} mg a day since ${at('2').date}`,
    ...['3', '4', '5']
      .filter((step) => at(step))
      .map((step) => `Step ${step}: ${at(step).dose} mg a day from ${at(step).date}`),
  ]) {
    assert.ok(text.includes(figure), `"${figure}" in the summary: ${text}`);
  }
}

function assertVuoPlan({ text, json }, table) {
  assert.equal(json.rows.length, table.length);
  json.rows.forEach((row, i) => {
    const shown = table[i];
    for (const [key, member] of FIGURES) assert.equal(row.shown[member], shown[key], `${member} of step ${shown.step}`);
    assert.equal(row.shown.date, shown.date);
    assert.equal(row.shown.pillPerServingMeasured, shown.pillMeasured, `step ${shown.step}`);
    assert.equal(row.shown.liquidRemoveMeasured, shown.liquidMeasured, `step ${shown.step}`);
  });
  for (const row of table) assertLaidOut(text, row, 'vuo-plan');
}

const PLANS = [
  ['the default plan', {}, {}],
  ['10 mg in 2 mg of pills', { initialActiveDose: 10, initialPillWeight: 2 }, {}],
  ['0.04 % cuts, step 5 cut by 100 %', { defaultRate: 0.04 }, { 5: '100' }],
  ['a scale to 1 mg and a syringe marked every 0.1 ml', { scaleResolutionMg: 1, liquidResolutionMl: 0.1 }, {}],
];

describe('one text per figure', () => {
  for (const [name, setup, cuts] of PLANS) {
    test(`${name}: the table, the report, the calendar, the summary and vuo-plan read alike`, async (t) => {
      const { page, folder } = await openPlan(t, setup, cuts);
      const table = await screenTable(page);
      const report = await printedReport(page, folder);
      for (const row of table) assertLaidOut(report, row, 'the printed report');
      const measured = table.filter((row) => row.pillMeasured !== '' || row.liquidMeasured !== '');
      for (const row of measured) {
        for (const text of [row.pillMeasured, row.liquidMeasured].filter((text) => text !== '')) {
          assert.ok(report.includes(text), `${text} of step ${row.step} in the report`);
        }
      }
      assertCalendar(await calendarEvents(page), table);
      assertSummary(await printedSummary(page, folder), table);
      assertVuoPlan(await vuoPlanOutputs(page, folder), table);
    });
  }
});

/** Where a column's amounts fall (or rise), its figures must fall (or rise) too. */
function assertNeverReversed(values, figures, where) {
  for (let i = 1; i < values.length; i++) {
    const change = Math.sign(values[i] - values[i - 1]);
    if (change === 0) continue;
    const shown = Math.sign(parseFloat(figures[i]) - parseFloat(figures[i - 1]));
    assert.equal(shown, change, `${where}: ${figures[i - 1]} then ${figures[i]} at position ${i}`);
  }
}

describe('a falling column never reads as rising', () => {
  // The core's own tests hold this over a wide table of plans; here one plan, in every output.
  test('2.5 % cuts: in the table, the report, the calendar and vuo-plan', async (t) => {
    const { page, folder } = await openPlan(t, { defaultRate: 2.5 });
    const table = await screenTable(page);
    const { text, json } = await vuoPlanOutputs(page, folder);
    assert.equal(table.length, json.rows.length);
    for (const [key, member] of AMOUNTS) {
      const values = json.rows.map((row) => row[member]);
      assertNeverReversed(
        values,
        table.map((row) => row[key]),
        `${key} in the table`,
      );
      assertNeverReversed(
        values,
        json.rows.map((row) => row.shown[FIGURES.find(([k]) => k === key)[1]]),
        `${key} in vuo-plan`,
      );
    }
    // It reaches the jump dose: no word on its end.
    assert.equal(json.stats.shown.endNote, '');
    await eventually(() => page.getByRole('group', { name: 'Summary' }).getByRole('note').count(), 0);
    // The other outputs write the table's very texts, step by step.
    const report = await printedReport(page, folder);
    for (const row of table) assertLaidOut(report, row, 'the printed report');
    for (const row of table) assertLaidOut(text, row, 'vuo-plan');
    assertCalendar(await calendarEvents(page), table);
  });
});

describe('the end of a plan', () => {
  test('a plan ending above the jump dose says so in the summary bar, the printed summary and vuo-plan', async (t) => {
    const { page, folder } = await openPlan(t, {});
    await cellAt(page, 53, 'delete').getByRole('button', { name: 'Delete step 53' }).click();
    const endNote = 'Ends above the jump dose (0.50 mg): step 52 is 0.52 mg a day.';
    const summaryBar = page.getByRole('group', { name: 'Summary' }).getByRole('note');
    await eventually(() => summaryBar.allInnerTexts(), [endNote]);
    const { text, json } = await vuoPlanOutputs(page, folder);
    assert.equal(json.stats.shown.endNote, endNote);
    assert.ok(text.includes(endNote), text);
    assert.ok((await printedSummary(page, folder)).includes(endNote));
  });
});
