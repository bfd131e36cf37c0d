// What a screen reader meets: cells read with their column's heading, the
// measuring marks in words, changes said in the polite live region, and the
// chart in a sentence.
import assert from 'node:assert/strict';
import { describe, test } from 'node:test';
import { useBrowser } from './support/app.mjs';
import { eventually, eventuallyAttribute, eventuallyInnerText, eventuallyText } from './support/eventually.mjs';
import { cellAt, openGenerated } from './table-fixtures.mjs';

useBrowser();

/** Starts keeping every message of the live region, in order, in `window.heard`. */
function listen(page) {
  return page.evaluate(() => {
    window.heard = [];
    const region = document.querySelector('[aria-live="polite"][data-live-region]');
    new MutationObserver(() => window.heard.push(region.textContent)).observe(region, {
      childList: true,
      subtree: true,
      characterData: true,
    });
  });
}

/** The messages said so far, once `last` is among them (or all of them, on timeout). */
async function heard(page, last) {
  await page.waitForFunction((text) => window.heard.includes(text), last, { timeout: 5000 }).catch(() => {});
  return page.evaluate(() => window.heard.filter((text) => text !== ''));
}

describe('screen readers', () => {
  test('each cell is read with its column heading; the measuring marks have words', async (t) => {
    const { page } = await openGenerated(t, { scaleResolutionMg: 1 });
    const header = () =>
      cellAt(page, 40, 'pillPerDose').evaluate((cell) => {
        const th = cell.closest('table').tHead.rows[0].cells[cell.cellIndex];
        return [th.tagName, th.scope, th.querySelector('.vuo-th-word').textContent];
      });
    await eventually(header, ['TH', 'col', 'Pill']);
    const sign = cellAt(page, 53, 'pillPerDose').getByRole('img');
    await eventuallyAttribute(sign, 'aria-label', /^(hard to measure|your scale cannot show this step)/);
  });

  test('an edit, an undo and the save are said in the live region; the chart in a sentence', async (t) => {
    const { page } = await openGenerated(t);
    // The chart is drawn after the table, from the same rows.
    await page.locator('.vuo-chart__summary', { hasText: 'The daily amount goes' }).waitFor();
    await eventuallyInnerText(
      page.locator('.vuo-chart__summary'),
      'The daily amount goes from 7.50 mg on 28th Feb 2026 to 0.49 mg on 27th Feb 2028 in 53 steps; the dashed line is the jump dose, 0.5 mg.',
    );
    await eventuallyAttribute(page.locator('.vuo-chart__plot'), 'aria-hidden', 'true');

    // The generation's own save, said before the listening starts.
    await eventuallyText(page.locator('[data-live-region]'), 'Saved');
    await listen(page);
    await cellAt(page, 2, 'cut').getByRole('button').click();
    await page.keyboard.press('Control+A');
    await page.keyboard.type('4');
    await page.keyboard.press('Enter');
    // Half a second later the autosave has written it.
    assert.deepEqual(await heard(page, 'Saved'), ['Step 2 cut changed to 4.0%', 'Saved']);
    await page.keyboard.press('Control+Z');
    assert.deepEqual((await heard(page, 'Undone')).slice(2), ['Undone']);

    // Said while a dialog holds the page, too: the region is outside what the dialog makes inert.
    await cellAt(page, 3, 'diary').getByRole('button').click();
    const notes = page.getByLabel('Diary notes');
    await eventually(
      () => notes.evaluate((area) => area === document.activeElement),
      true,
      'the diary takes the typing',
    );
    await page.keyboard.type('Calm day');
    await page.keyboard.press('Escape');
    assert.ok((await heard(page, 'Diary saved')).includes('Diary saved'));
    // Said with the dialog open (the message above): the region stands outside what it made inert.
    assert.equal(await page.locator('[data-live-region]').evaluate((region) => region.closest('[inert]')), null);
  });
});
