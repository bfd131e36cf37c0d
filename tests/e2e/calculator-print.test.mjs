// Printing the calculator: "Print/Save as PDF" through the host or the
// browser, and the report that Chromium prints to PDF (checked as text and as
// PNG pages).
import assert from 'node:assert/strict';
import { execFile } from 'node:child_process';
import { mkdir, mkdtemp, readdir, rm } from 'node:fs/promises';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import { promisify } from 'node:util';
import { describe, test } from 'node:test';
import { OUTPUT_DIR, useBrowser } from './support/app.mjs';
import { eventually, eventuallyText } from './support/eventually.mjs';
import { countPrints } from './support/host.mjs';
import { generatedPlan } from './support/plans.mjs';

useBrowser();

const run = promisify(execFile);

const hostStub = (invokeAnswer) => `(() => {
  window.hostCalls = [];
  window.vuoHost = {
    saveDialog: () => Promise.resolve(null),
    invoke: (command, args) => {
      window.hostCalls.push([command, args]);
      return ${invokeAnswer === 'fail' ? "Promise.reject(new Error('Main window not found'))" : 'Promise.resolve(null)'};
    },
  };
})();`;

const printButton = (page) => page.getByRole('button', { name: 'Print/Save as PDF' });

describe('Print/Save as PDF', () => {
  test("without the host: the browser's print dialog", async (t) => {
    const { page } = await generatedPlan(t, 'Spring taper', { initScript: countPrints });
    await printButton(page).click();
    await page.waitForFunction(() => window.printed === 1);
  });

  test("with the host: print_main_window named by the plan and nothing else; when it fails, a warning and the browser's dialog", async (t) => {
    const ok = await generatedPlan(t, 'Spring taper', { initScript: countPrints + hostStub('ok') });
    await printButton(ok.page).click();
    await ok.page.waitForFunction(() => window.hostCalls.length === 1);
    assert.deepEqual(await ok.page.evaluate(() => [window.hostCalls, window.printed]), [
      [['print_main_window', { name: 'Spring taper - report' }]],
      0,
    ]);

    const failing = await generatedPlan(t, 'Spring taper', { initScript: countPrints + hostStub('fail') });
    await printButton(failing.page).click();
    await failing.page.waitForFunction(() => window.printed === 1);
    await eventually(
      () => failing.messages,
      (lines) => lines.some((line) => line.startsWith('warning: Native print failed, falling back to window.print()')),
      'the warning in the console',
    );
  });
});

describe('printed report', () => {
  test('landscape pages with the report header and the table; the chart, panel, tabs and buttons absent', async (t) => {
    const { page } = await generatedPlan(t, 'Spring taper');
    const header = page.locator('.print-only-header');
    await eventuallyText(header.locator('.print-only-header__time'), 'Report Generated: 1st Mar 2026, 09:05');
    assert.equal(await header.isVisible(), false, 'hidden on screen');

    const folder = await mkdtemp(join(tmpdir(), 'vuo-print-'));
    t.after(() => rm(folder, { recursive: true, force: true }));
    const pdf = join(folder, 'report.pdf');
    await page.pdf({ path: pdf, preferCSSPageSize: true, printBackground: true });

    const { stdout: info } = await run('pdfinfo', ['-f', '1', '-l', '99', pdf]);
    const sizes = [...info.matchAll(/^Page\s+\d+ size:\s+([\d.]+) x ([\d.]+) pts/gm)].map(([, w, h]) => [+w, +h]);
    assert.ok(sizes.length >= 2, `53 steps take more than one page: ${info}`);
    assert.ok(
      sizes.every(([w, h]) => w > h),
      `every page landscape: ${JSON.stringify(sizes)}`,
    );

    const { stdout: text } = await run('pdftotext', ['-layout', pdf, '-']);
    const firstPage = text.split('\f')[0];
    assert.match(firstPage, /Vuoplan/);
    assert.match(firstPage, /Spring taper\s+Report Generated: 1st Mar 2026, 09:05/);
    // The setup values the plan was made with, once, on the first page.
    assert.match(firstPage, /Daily Active Ingredient \(mg\):\s*7\.5\s+Pill Weight \(mg\/day\):\s*200/);
    assert.match(firstPage, /Start Date:\s*1st March 2026/);
    assert.ok(
      !text.split('\f').slice(1).join('').includes('Daily Active Ingredient (mg)'),
      'setup values on the first page only',
    );
    assert.match(text, /Initial Amount/);
    assert.match(text, /Jump dose reached/);
    for (const absent of [
      'Taper Curve',
      'INITIAL VALUES',
      'Initial Values',
      'Apply',
      'Manager',
      'Benzo Equiv. Table',
      'Print/Save as PDF',
      'Export CSV',
      '+ Add Row',
    ]) {
      assert.ok(!text.includes(absent), `"${absent}" is not printed`);
    }
    assert.doesNotMatch(text, /Generate(?!d)|\d+steps|End:/, 'neither the Generate button nor the summary');

    // PNG pages to look at.
    await mkdir(OUTPUT_DIR, { recursive: true });
    for (const file of await readdir(OUTPUT_DIR)) {
      if (file.startsWith('print-default-plan-')) await rm(join(OUTPUT_DIR, file));
    }
    await run('pdftoppm', ['-png', '-r', '60', pdf, join(OUTPUT_DIR, 'print-default-plan')]);
  });

  test('the report time is taken each time the view is drawn', async (t) => {
    const { page } = await generatedPlan(t, 'Spring taper');
    const time = page.locator('.print-only-header__time');
    await eventuallyText(time, 'Report Generated: 1st Mar 2026, 09:05');
    await page.clock.setFixedTime(new Date(2026, 2, 1, 14, 30));
    await page.getByLabel('Show Dry Columns', { exact: true }).uncheck();
    await eventuallyText(time, 'Report Generated: 1st Mar 2026, 14:30');
  });
});
