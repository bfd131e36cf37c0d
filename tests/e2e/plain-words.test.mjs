// Where a new user hesitated: the first start's example plan, a scale read
// in grams, and a schedule as tall as the window, at 1024 × 700, at 1280 × 800
// and at 200 % zoom.
import assert from 'node:assert/strict';
import { describe, test } from 'node:test';
import { screenshot, startAgreed, useBrowser } from './support/app.mjs';
import { eventually, eventuallyInnerText, eventuallyPasses, eventuallyValue } from './support/eventually.mjs';
import { storedMap } from './support/plans.mjs';
import { cellAt, openGenerated } from './table-fixtures.mjs';

useBrowser();

describe('plain words', () => {
  test('the first start offers "Try an example plan": a plan like any other, which the user can delete', async (t) => {
    const { page } = await startAgreed(t);
    await page.getByRole('button', { name: 'Try an example plan' }).click();
    await page.getByRole('heading', { name: 'Example plan', level: 1 }).waitFor();
    await eventuallyInnerText(cellAt(page, 1, 'step'), '1');
    await page.getByRole('tab', { name: 'Manager' }).click();
    await page.getByRole('button', { name: 'Delete Example plan' }).click();
    await page.getByRole('alertdialog').getByRole('button', { name: 'Confirm' }).click();
    await page.getByRole('heading', { name: 'No Schedules Yet' }).waitFor();
    await eventually(() => storedMap(page), {});
  });

  test('the scale field takes "0.001 g" as readily as "1 mg"', async (t) => {
    const { page } = await openGenerated(t);
    const scale = page.getByRole('textbox', { name: 'Scale reads to (mg)', exact: true });
    for (const [typed, shown] of [
      ['0.001 g', '1'],
      ['0,0001 g', '0.1'],
      ['1 mg', '1'],
    ]) {
      await scale.fill(typed);
      await scale.press('Enter');
      await eventuallyValue(scale, shown, typed);
    }
  });

  // A box of 60 % of the window showed 6 and 11 rows.
  for (const [width, height, rows] of [
    [1024, 700, 9],
    [1920, 1080, 16],
  ]) {
    test(`at ${width} × ${height} the schedule shows at least ${rows} rows once scrolled to, its heading row in view`, async (t) => {
      const { page } = await openGenerated(t, {}, { viewport: { width, height } });
      await page.getByRole('heading', { name: 'Schedule', exact: true }).evaluate((h) => h.scrollIntoView());
      await page.evaluate(() =>
        window.scrollBy(
          0,
          document.querySelector('.vuo-schedule__scroll').getBoundingClientRect().top -
            document.querySelector('.vuo-header').offsetHeight -
            8,
        ),
      );
      const seen = () =>
        page.evaluate(() => {
          const area = document.querySelector('.vuo-schedule__scroll').getBoundingClientRect();
          const top = document.querySelector('.vuo-schedule-table thead').getBoundingClientRect().bottom;
          return [...document.querySelectorAll('.vuo-schedule-table tbody tr')].filter((row) => {
            const box = row.getBoundingClientRect();
            return box.top >= top - 1 && box.bottom <= Math.min(area.bottom, innerHeight) + 1;
          }).length;
        });
      await eventually(seen, (count) => count >= rows, 'rows in view');
    });
  }

  test('at 1280 × 800 and at 200 % zoom nothing runs off to the side; the table scrolls in its own box', async (t) => {
    const { page } = await openGenerated(t, {}, { viewport: { width: 1280, height: 800 } });
    await screenshot(page, 'calculator-1280x800');
    await page.getByRole('button', { name: 'Help: Pill Weight (mg/day)' }).focus();
    await page.keyboard.press('Tab');
    await screenshot(page, 'calculator-1280x800-focus');

    // 200 %: the same window shows half as many CSS pixels each way.
    const zoomed = await openGenerated(t, {}, { viewport: { width: 640, height: 400 }, deviceScaleFactor: 2 });
    await eventuallyPasses(
      () => zoomed.page.evaluate(() => document.documentElement.scrollWidth - innerWidth),
      (overflow) => assert.ok(overflow <= 0, `the page is ${overflow} px wider than the window`),
    );
    await screenshot(zoomed.page, 'calculator-200-percent');
    await zoomed.page.getByRole('heading', { name: 'Schedule', exact: true }).evaluate((h) => h.scrollIntoView());
    await screenshot(zoomed.page, 'calculator-200-percent-table');
  });
});
