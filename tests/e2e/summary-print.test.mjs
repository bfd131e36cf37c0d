// "Print summary": one page for the prescriber, upright or across, printed
// by Chromium to PDF the way the button asks for it, and read back with
// poppler-utils; its figures are the core's.
import assert from 'node:assert/strict';
import { execFile } from 'node:child_process';
import { mkdir, mkdtemp, rm } from 'node:fs/promises';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import { promisify } from 'node:util';
import { describe, test } from 'node:test';
import { OUTPUT_DIR, useBrowser } from './support/app.mjs';
import { addUiModules } from './support/bundle.mjs';
import { eventually, eventuallyCount } from './support/eventually.mjs';
import { countPrints, recordingHost } from './support/host.mjs';
import { generatedPlan } from './support/plans.mjs';
import { cellAt } from './table-fixtures.mjs';

useBrowser();

const run = promisify(execFile);

/** "Print summary", then Print in its dialog with the days and questions as they come. */
const pressSummary = async (page) => {
  await page.getByRole('button', { name: 'Print summary' }).click();
  await page.getByRole('dialog').getByRole('button', { name: 'Print', exact: true }).click();
};

/** Types `text` into the % Cut of step `position` and commits it with Enter. */
async function typeCut(page, position, text) {
  await cellAt(page, position, 'cut').getByRole('button').click();
  const field = cellAt(page, position, 'cut').getByLabel('% Cut');
  await field.press('Control+A');
  await page.keyboard.type(text);
  await field.press('Enter');
}

/** A plan with a hold (step 3) and an increase (step 5), seen on 20 March 2026, when step 2 is in effect. */
async function planWithChanges(t, options) {
  const app = await generatedPlan(t, 'For Dr. Example', options);
  const { page } = app;
  await typeCut(page, 3, '0');
  await typeCut(page, 5, '-2.5');
  await page.clock.setFixedTime(new Date(2026, 2, 20, 9, 5));
  await page.waitForFunction(() => localStorage.getItem('vuo_schedules')?.includes('"reductionPercent":-2.5'));
  return app;
}

/** The core's summary of the stored plan. */
async function coreSummary(page) {
  await addUiModules(page, ['core/index.ts', 'adapters/localStoragePort.ts']);
  return page.evaluate(async () => {
    const core = await vuoTest.loadCore(vuoTest.createLocalStoragePort());
    core.loadSchedule(core.plans()[0].id);
    return core.prescriberSummary();
  });
}

/** Presses the button, then prints what the browser's print would: a PDF; its pages' sizes and texts. */
async function printSummary(t, page, name, landscape) {
  const before = await page.evaluate(() => window.printed);
  await pressSummary(page);
  await page.waitForFunction((count) => window.printed === count + 1, before);
  const folder = await mkdtemp(join(tmpdir(), 'vuo-summary-'));
  t.after(() => rm(folder, { recursive: true, force: true }));
  const pdf = join(folder, `${name}.pdf`);
  await page.pdf({ path: pdf, format: 'A4', landscape, preferCSSPageSize: true });
  const { stdout: info } = await run('pdfinfo', ['-f', '1', '-l', '99', pdf]);
  const sizes = [...info.matchAll(/^Page\s+\d+ size:\s+([\d.]+) x ([\d.]+) pts/gm)].map(([, w, h]) => [+w, +h]);
  const { stdout: text } = await run('pdftotext', ['-layout', pdf, '-']);
  await mkdir(OUTPUT_DIR, { recursive: true });
  await run('pdftoppm', ['-png', '-r', '70', '-singlefile', pdf, join(OUTPUT_DIR, name)]);
  return { sizes, text: text.replace(/\f$/, '') };
}

/** Every figure of the core's summary, as the sheet writes it, is on the page. */
function assertFigures(text, summary) {
  const flat = text.replace(/\s+/g, ' ');
  const expected = [
    summary.planName,
    `As of ${summary.todayText}`,
    `Starting amount ${summary.startingAmountText} mg a day`,
    'Method Dry and liquid',
    `Pill weight ${summary.pillWeightText} mg a day`,
    `Liquid volume ${summary.liquidVolumeText} ml`,
    `Doses per day ${summary.dosesPerDay}`,
    // A cut that varies between steps wraps beside the other column: each part of it.
    ...`Cut ${summary.cutText}`.split('; '),
    `Pace ${summary.monthlyRateText}% a month`,
    `End ${summary.endDateText}`,
    `Length ${summary.lengthText}`,
    `Step ${summary.currentStep.id}: ${summary.currentStep.doseText} mg a day since ${summary.currentStep.dateText}`,
    ...summary.nextSteps.map((step) => `Step ${step.id}: ${step.doseText} mg a day from ${step.dateText}`),
    // An increase wraps beside the other column: each part of it.
    ...[...summary.holds, ...summary.increases].flatMap((line) => line.split(' to ')),
    'Where the plan stands today',
    'Taper curve',
    'Notes',
  ];
  for (const figure of expected) assert.ok(flat.includes(figure), `"${figure}" in:\n${text}`);
}

describe('Print summary', () => {
  test("one A4 page upright and one across, with the core's figures, the curve and room for notes; no table", async (t) => {
    const { page } = await planWithChanges(t, { initScript: countPrints });
    const summary = await coreSummary(page);
    assert.deepEqual(
      [summary.holds, summary.increases, summary.currentStep.id],
      [
        ['Step 3 (29th Mar 2026) keeps 6.77 mg a day for 14 days'],
        ['Step 5 (26th Apr 2026) raised the daily amount by 2.5% to 6.59 mg'],
        2,
      ],
      'the fixture has what the sheet lists',
    );
    for (const landscape of [false, true]) {
      const { sizes, text } = await printSummary(
        t,
        page,
        landscape ? 'summary-landscape' : 'summary-portrait',
        landscape,
      );
      assert.equal(sizes.length, 1, `one page: ${JSON.stringify(sizes)}`);
      const [[width, height]] = sizes;
      assert.equal(width > height, landscape, `${width} x ${height}`);
      assertFigures(text, summary);
      for (const absent of ['Report Generated', 'Initial Amount', 'Jump dose reached', 'Print summary', 'Export CSV']) {
        assert.ok(!text.includes(absent), `"${absent}" is not printed`);
      }
    }
  });

  test('holds and increases read "None" when the plan has neither; afterwards the report prints again', async (t) => {
    const { page } = await generatedPlan(t, 'Spring taper', { initScript: countPrints });
    const { text } = await printSummary(t, page, 'summary-plain', false);
    // Laid out in columns, the lists' lines come between others in the text.
    assert.match(text, /Holds\s[\s\S]*None[\s\S]*Increases\s+None/);

    // The summary's print is over: the report's button prints the table again.
    await page.getByRole('button', { name: 'Print/Save as PDF' }).click();
    await page.waitForFunction(() => window.printed === 2);
    const folder = await mkdtemp(join(tmpdir(), 'vuo-summary-'));
    t.after(() => rm(folder, { recursive: true, force: true }));
    await page.pdf({ path: join(folder, 'report.pdf'), preferCSSPageSize: true });
    const { stdout: report } = await run('pdftotext', ['-layout', join(folder, 'report.pdf'), '-']);
    assert.match(report, /Report Generated/);
    assert.ok(!report.includes('Where the plan stands today'));
  });

  test('with the host: print_main_window named by the plan, the orientation left to the dialog; a dialog closed unprinted ends it', async (t) => {
    const { page } = await generatedPlan(t, 'Spring taper', {
      initScript: countPrints + recordingHost({ saveDialog: null, invoke: null }),
    });
    await pressSummary(page);
    await page.waitForFunction(() => window.hostCalls.length === 1);
    assert.deepEqual(await page.evaluate(() => [window.hostCalls, window.printed]), [
      [['invoke', 'print_main_window', { orientation: 'chosen', name: 'Spring taper - summary' }]],
      0,
    ]);
    const sheet = page.getByRole('article', { name: 'Summary for the prescriber', includeHidden: true });
    await eventuallyCount(sheet, 1, 'laid out for the print to come');
    await eventually(() => sheet.isVisible(), false, 'never on screen');
    // What the host calls when its print dialog closes, printed or not.
    await page.evaluate(() => window.vuoDocument.afterPrint());
    await eventuallyCount(sheet, 0);
  });

  test("with the host: the web view's own end of the report's print, come after the host's, leaves the summary chosen", async (t) => {
    const { page } = await generatedPlan(t, 'Spring taper', {
      initScript: countPrints + recordingHost({ saveDialog: null, invoke: null }),
    });
    // The report printed as the host prints it: its hooks around the web view's own print.
    await page.getByRole('button', { name: 'Print/Save as PDF' }).click();
    await page.waitForFunction(() => window.hostCalls.length === 1);
    await page.evaluate(async () => {
      await window.vuoDocument.beforePrint({ width: 1000, height: 700 });
      window.dispatchEvent(new Event('beforeprint'));
      window.vuoDocument.afterPrint();
    });
    await pressSummary(page);
    await page.waitForFunction(() => window.hostCalls.length === 2);
    const sheet = page.getByRole('article', { name: 'Summary for the prescriber', includeHidden: true });
    await eventuallyCount(sheet, 1, 'laid out for the print to come');
    // Read at once: the event is handled, and the page drawn, as it is dispatched.
    const after = await page.evaluate(() => {
      window.dispatchEvent(new Event('afterprint'));
      return [
        document.documentElement.classList.contains('vuo-print-summary'),
        document.querySelectorAll('article[aria-label="Summary for the prescriber"]').length,
      ];
    });
    assert.deepEqual(after, [true, 1], 'the summary is still what prints, laid out');
  });
});
