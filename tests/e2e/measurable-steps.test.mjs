// The user's scale and syringe in the calculator: the two setup fields typed
// in English and German browsers, the marks and measured amounts on the rows
// the core checks, the summary chip that leads to the first step too fine,
// and the printed report carrying the marks.
import assert from 'node:assert/strict';
import { execFile } from 'node:child_process';
import { mkdir, mkdtemp, rm } from 'node:fs/promises';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import { fileURLToPath } from 'node:url';
import { promisify } from 'node:util';
import { describe, test } from 'node:test';
import { OUTPUT_DIR, screenshot, useBrowser } from './support/app.mjs';
import {
  eventually,
  eventuallyAttribute,
  eventuallyCount,
  eventuallyInnerText,
  eventuallyPasses,
  eventuallyValue,
} from './support/eventually.mjs';
import { cellAt, openGenerated, rowAt, STORE_KEY } from './table-fixtures.mjs';

useBrowser();

const run = promisify(execFile);
const VUO_PLAN = process.env.VUO_PLAN ?? fileURLToPath(new URL('../../build/bin/vuo-plan', import.meta.url));

const scaleField = (page) => page.getByLabel('Scale reads to (mg)', { exact: true });
const syringeField = (page) => page.getByLabel('Syringe graduation (ml)', { exact: true });
const summary = (page) => page.getByRole('group', { name: 'Summary' });
const tooFineChip = (page, tool) =>
  summary(page).getByRole('button', { name: new RegExp(`too fine for your ${tool}$`) });

/** Types `text` into a field as the user does, then commits it with `key` (Enter or Tab). */
async function typeInto(page, field, text, key = 'Enter') {
  await field.click();
  await field.press('ControlOrMeta+a');
  await page.keyboard.press('Backspace');
  await page.keyboard.type(text);
  await page.keyboard.press(key);
}

/** The core's own rows for the same setup, from vuo-plan. */
async function coreRows(setup) {
  const args = ['schedule', '--json'];
  for (const [name, value] of Object.entries(setup)) args.push('--set', `${name}=${value}`);
  const { stdout } = await run(VUO_PLAN, args);
  return JSON.parse(stdout).rows;
}

/** What every row's cell in `column` shows: its mark, its amount and the measured amount beside it. */
function cellMarks(page, column) {
  return page.locator(`.vuo-schedule-table tbody td.vuo-col-${column}`).evaluateAll((cells) =>
    cells.map((cell) => ({
      mark: cell.classList.contains('vuo-step-check--none')
        ? 'none'
        : cell.classList.contains('vuo-step-check--coarse')
          ? 'coarse'
          : null,
      shown: cell.querySelector('.vuo-amount').textContent,
      measured: cell.querySelector('.vuo-measured')?.textContent ?? null,
      note: cell.title,
    })),
  );
}

/** The marks of the table against the core's checks and measured amounts, row by row. */
function assertMarksFollowTheCore(marks, rows, check, measuredKey, unit) {
  assert.equal(marks.length, rows.length);
  marks.forEach((cell, position) => {
    const row = rows[position];
    const expected = row[check] === 'ok' ? null : row[check];
    assert.equal(cell.mark, expected, `mark of row ${position}`);
    assert.equal(cell.note !== '', expected !== null, `note of row ${position}: ${cell.note}`);
    const measured = row[measuredKey];
    if (cell.measured === null) assert.equal(Number(cell.shown), measured, `row ${position} is measured as shown`);
    else assert.equal(cell.measured, `≈ ${measured} ${unit}`, `row ${position}`);
  });
}

describe('measuring tools', () => {
  for (const [locale, graduation] of [
    ['en-US', '0.05'],
    ['de-DE', '0,05'],
  ]) {
    test(`typed in a ${locale} browser: empty until set, kept with the setup, and the marks fall on the steps the core checks`, async (t) => {
      const { page } = await openGenerated(t, {}, { locale });
      await eventuallyValue(scaleField(page), '');
      await eventuallyValue(syringeField(page), '');
      await eventuallyAttribute(scaleField(page), 'inputmode', 'decimal');
      await eventuallyCount(page.locator('.vuo-step-check'), 0);
      await eventuallyCount(summary(page).getByRole('button'), 0, 'no chip without a tool');

      await typeInto(page, scaleField(page), '1');
      await typeInto(page, syringeField(page), graduation, 'Tab');
      await eventuallyValue(syringeField(page), '0.05');
      await page.waitForFunction(
        (key) => JSON.parse(localStorage.getItem(key) ?? '{}').plan1?.setup.liquidResolutionMl === 0.05,
        STORE_KEY,
      );
      await eventually(
        () => page.evaluate((key) => JSON.parse(localStorage.getItem(key)).plan1.setup.scaleResolutionMg, STORE_KEY),
        1,
      );

      const rows = await coreRows({ startDate: '2026-03-01', scaleResolutionMg: 1, liquidResolutionMl: 0.05 });
      await eventuallyPasses(
        () => cellMarks(page, 'pillPerDose'),
        (marks) => assertMarksFollowTheCore(marks, rows, 'dryCheck', 'pillPerServingMeasured', 'mg'),
      );
      await eventuallyPasses(
        () => cellMarks(page, 'liquidRemove'),
        (marks) => assertMarksFollowTheCore(marks, rows, 'liquidCheck', 'liquidRemoveMeasured', 'ml'),
      );
      await eventuallyInnerText(tooFineChip(page, 'scale'), '⚠53 steps too fine for your scale');
      await eventuallyCount(tooFineChip(page, 'syringe'), 0, 'a 0.05 ml syringe measures every step');

      // A step the scale cannot show: the stronger mark, what it really weighs, and why.
      const step35 = cellAt(page, 35, 'pillPerDose');
      await eventuallyInnerText(step35, /^16\.6\s*✖\s*≈ 17 mg$/);
      await eventuallyAttribute(
        step35,
        'title',
        /^Your scale cannot show this step: .* it is 17 mg: the real cut is 0\.0%, not 5\.0%\. What would help: measuring the dose from liquid\.$/,
      );

      // Hiding the dry columns takes the scale out: its field, its marks and its chip.
      await page.getByLabel('Show dry columns').uncheck();
      await eventuallyCount(scaleField(page), 0);
      await eventuallyCount(tooFineChip(page, 'scale'), 0);
      await eventuallyCount(summary(page).getByText('Every step measurable'), 1);
      await page.getByLabel('Show dry columns').check();
      await eventuallyValue(scaleField(page), '1', 'the scale comes back as it was set');

      // Cleared, the field is empty again and the marks are gone.
      await typeInto(page, scaleField(page), '');
      await typeInto(page, syringeField(page), '');
      await eventuallyValue(scaleField(page), '');
      await eventuallyCount(page.locator('.vuo-step-check'), 0);
      await eventuallyCount(summary(page).getByText(/measurable|too fine/), 0);
    });
  }

  // The first step too fine lies far below the table's view; a 1 % plan is
  // long enough that only the rows near the view are drawn.
  for (const [plan, scale, setup] of [
    ['the default plan', '0.1', {}],
    ['a long 1 % plan', '0.01', { defaultRate: 1 }],
  ]) {
    test(`the chip leads to the first step too fine, on ${plan}`, async (t) => {
      const { page } = await openGenerated(t, setup, { viewport: { width: 1280, height: 800 } });
      await typeInto(page, scaleField(page), scale);
      const rows = await coreRows({ startDate: '2026-03-01', scaleResolutionMg: scale, ...setup });
      const first = rows.findIndex((row) => row.dryCheck === 'coarse' || row.dryCheck === 'none');
      const count = rows.filter((row) => row.dryCheck === 'coarse' || row.dryCheck === 'none').length;
      assert.ok(first > 20, `the first such step (${first}) is out of view`);

      const chip = tooFineChip(page, 'scale');
      await eventuallyInnerText(chip, `⚠${count} steps too fine for your scale`);
      await chip.click();
      const line = rowAt(page, first);
      await eventuallyAttribute(line, 'class', /vuo-row--flash/, 'the step flashes');
      const inView = () =>
        line.evaluate((element) => {
          const box = element.getBoundingClientRect();
          const area = element.closest('.vuo-schedule__scroll').getBoundingClientRect();
          return box.top >= Math.max(area.top, 0) && box.bottom <= Math.min(area.bottom, window.innerHeight);
        });
      await eventually(inView, true, 'the step is in the scroll area and in the window');
      await eventuallyCount(cellAt(page, first, 'pillPerDose').locator('.vuo-step-check__sign'), 1);
      await page.waitForFunction(
        (position) => !document.querySelector(`tr[data-position="${position}"]`)?.classList.contains('vuo-row--flash'),
        first,
      );
    });
  }

  test('with a scale fine enough for every step: "Every step measurable"', async (t) => {
    const { page } = await openGenerated(t);
    await typeInto(page, scaleField(page), '0.01');
    await eventuallyCount(summary(page).getByText('Every step measurable'), 1);
    await eventuallyCount(summary(page).getByRole('button'), 0);
    await eventuallyCount(page.locator('.vuo-step-check'), 0);
  });

  test('the calculator with marks, at 1280 × 800 and 1024 × 700', async (t) => {
    for (const viewport of [
      { width: 1280, height: 800 },
      { width: 1024, height: 700 },
    ]) {
      const { page } = await openGenerated(t, {}, { viewport });
      await typeInto(page, scaleField(page), '1');
      await typeInto(page, syringeField(page), '1');
      await summary(page).scrollIntoViewIfNeeded();
      await screenshot(page, `measurable-steps-summary-${viewport.width}`);
      await tooFineChip(page, 'scale').click();
      // The picture shows the step the chip leads to, brought into view and flashing.
      await page.locator('.vuo-schedule-table tbody tr.vuo-row--flash').waitFor();
      await screenshot(page, `measurable-steps-table-${viewport.width}`);
    }
  });
});

describe('printed report with measuring tools', () => {
  test('carries the marks, the measured amounts and what the tools make of the plan', async (t) => {
    const { page } = await openGenerated(t);
    await typeInto(page, scaleField(page), '1');
    await typeInto(page, syringeField(page), '1');
    const folder = await mkdtemp(join(tmpdir(), 'vuo-print-'));
    t.after(() => rm(folder, { recursive: true, force: true }));
    const pdf = join(folder, 'report.pdf');
    await page.pdf({ path: pdf, preferCSSPageSize: true });

    const { stdout: text } = await run('pdftotext', ['-layout', pdf, '-'], { maxBuffer: 64 << 20 });
    assert.match(text, /⚠ ?hard to measure with your tool/);
    // The sign may land a line away from its words in the text layout: the signs are counted below.
    assert.match(text, /your tool cannot show this step/);
    assert.match(
      text,
      /Scale reads to 1 mg: 44 steps coarse \(a change under 10 mg per dose\), 9 steps NOT MEASURABLE \(the scale shows no change\)\. No household scale weighs every step; measuring the dose from liquid is the usual\s+remedy\./,
    );
    assert.match(text, /Syringe graduation 1 ml: /);
    assert.doesNotMatch(text, /Point at a marked amount/);
    const rows = await coreRows({ startDate: '2026-03-01', scaleResolutionMg: 1, liquidResolutionMl: 1 });
    const count = (value) =>
      rows.filter((row) => row.dryCheck === value).length + rows.filter((row) => row.liquidCheck === value).length;
    const signs = (sign) => text.split(sign).length - 1;
    // Each marked cell prints its sign; the legend adds one of each.
    assert.equal(signs('⚠'), count('coarse') + 1);
    assert.equal(signs('✖'), count('none') + 1);
    assert.match(text, /≈ 17/);

    await mkdir(OUTPUT_DIR, { recursive: true });
    await run('pdftoppm', [
      '-f',
      '1',
      '-l',
      '2',
      '-r',
      '110',
      '-png',
      pdf,
      join(OUTPUT_DIR, 'measurable-steps-report'),
    ]);
  });
});
