// "Print dose sheet": 28 days of the plan on one upright page to tick off on
// paper, printed by Chromium to PDF the way the button asks for it, on A4
// and on Letter, and read back with poppler-utils.
import assert from 'node:assert/strict';
import { execFile } from 'node:child_process';
import { mkdir, mkdtemp, rm } from 'node:fs/promises';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import { promisify } from 'node:util';
import { describe, test } from 'node:test';
import { OUTPUT_DIR, useBrowser } from './support/app.mjs';
import { eventually, eventuallyCount } from './support/eventually.mjs';
import { countPrints, recordingHost } from './support/host.mjs';
import { openGenerated } from './table-fixtures.mjs';

useBrowser();

const run = promisify(execFile);

/** A plan with dose times, tablets and a chosen symptom, on 10 March 2026. */
async function planWithDoses(t, options) {
  const app = await openGenerated(
    t,
    { doseTimes: '08:00, 20:00', tabletStrengthsMg: '2, 0.5', tabletSplits: 4, syringeSizeMl: 10 },
    { name: 'Spring taper', now: new Date(2026, 2, 10, 9, 0), ...options },
  );
  const { page } = app;
  await page.getByRole('tab', { name: 'Today' }).click();
  await page.getByRole('checkbox', { name: 'anxiety' }).check();
  await page.getByRole('button', { name: 'Use these symptoms' }).click();
  await page.getByRole('tab', { name: 'Calculator' }).click();
  return app;
}

/** The button and its dialog by the keyboard: the first day as it comes (today). */
async function pressDoseSheet(page) {
  await page.getByRole('button', { name: 'Print dose sheet' }).focus();
  await page.keyboard.press('Enter');
  const dialog = page.getByRole('dialog', { name: 'Print dose sheet' });
  await eventually(() => dialog.getByLabel('First day', { exact: true }).inputValue(), '10th Mar 2026');
  await dialog.getByRole('button', { name: 'Print', exact: true }).click();
}

async function printed(t, page, name, format) {
  const folder = await mkdtemp(join(tmpdir(), 'vuo-dose-sheet-'));
  t.after(() => rm(folder, { recursive: true, force: true }));
  const pdf = join(folder, `${name}.pdf`);
  await page.pdf({ path: pdf, format, preferCSSPageSize: true });
  const { stdout: info } = await run('pdfinfo', ['-f', '1', '-l', '99', pdf]);
  const sizes = [...info.matchAll(/^Page\s+\d+ size:\s+([\d.]+) x ([\d.]+) pts/gm)].map(([, w, h]) => [+w, +h]);
  const { stdout: text } = await run('pdftotext', ['-layout', pdf, '-']);
  await mkdir(OUTPUT_DIR, { recursive: true });
  await run('pdftoppm', ['-png', '-r', '80', '-singlefile', pdf, join(OUTPUT_DIR, name)]);
  return { sizes, text: text.replace(/\s+/g, ' ') };
}

describe('Print dose sheet', () => {
  test('28 days on one upright page of A4 and of Letter: each dose with its time, amount and pieces, the cut days marked', async (t) => {
    const { page } = await planWithDoses(t, { initScript: countPrints });
    for (const [name, format, size, prints] of [
      ['dose-sheet-a4', 'A4', [595.92, 842.88], 1],
      ['dose-sheet-letter', 'Letter', [612, 792], 2],
    ]) {
      // Each print is asked for as the user asks: the print's end gives the report back.
      await pressDoseSheet(page);
      await page.waitForFunction((count) => window.printed === count, prints);
      const { sizes, text } = await printed(t, page, name, format);
      assert.deepEqual(sizes, [size], `one upright ${format} page`);
      for (const expected of [
        'Dose sheet: Spring taper',
        '10th Mar 2026 to 6th Apr 2026',
        'Dose 1 ✓ Dose 2 ✓ anxiety 0–10 Note',
        'Tue 10th Mar 2026',
        'Mon 6th Apr 2026',
        // Step 2 begins on 15 March, step 3 on 29 March.
        '▶ Cut to 6.77 mg a day',
        '▶ Cut to 6.43 mg a day',
        '08:00 3.56 mg',
        '20:00 3.38 mg',
        'each dose 1½ × 2 mg + 1 × 0.5 mg, makes 3.5 mg; pill weight 95 mg; 142.50 ml',
        "remove 29.25 ml of the day's liquid (3 draws of 10 ml)",
      ]) {
        assert.ok(text.includes(expected), `"${expected}" in:\n${text}`);
      }
      for (const absent of ['Report Generated', 'Initial Values', 'Print dose sheet']) {
        assert.ok(!text.includes(absent), `"${absent}" is not printed`);
      }
    }
  });

  test('with the host: print_main_window named by the plan and the sheet, the orientation left to the dialog', async (t) => {
    const { page } = await planWithDoses(t, {
      initScript: countPrints + recordingHost({ saveDialog: null, invoke: null }),
    });
    await pressDoseSheet(page);
    await page.waitForFunction(() => window.hostCalls.length === 1);
    assert.deepEqual(await page.evaluate(() => window.hostCalls), [
      ['invoke', 'print_main_window', { orientation: 'chosen', name: 'Spring taper - dose sheet' }],
    ]);
    await eventuallyCount(page.getByRole('article', { name: 'Dose sheet', includeHidden: true }), 1);
  });
});
