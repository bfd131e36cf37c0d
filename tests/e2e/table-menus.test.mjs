// The schedule table's right-click menus, "+ Add Row" and the delete button,
// against the real core.
import assert from 'node:assert/strict';
import { describe, test } from 'node:test';
import { useBrowser } from './support/app.mjs';
import { eventually, eventuallyCount, eventuallyInnerText, eventuallyPasses } from './support/eventually.mjs';
import { answerBoxes, cellAt, columnTexts, openGenerated, rowAt, screenshotOf } from './table-fixtures.mjs';

useBrowser();

const menu = (page) => page.getByRole('menu');
// Tall enough for the date menu under a row in the middle of the table.
const TALL = { viewport: { width: 1280, height: 1100 } };
const menuTexts = (page) => menu(page).locator('.vuo-table-menu__title, [role="menuitem"]').allInnerTexts();

/** Right-clicks the cell's value box (or the cell) at its centre; returns the pointer position. */
async function rightClick(page, position, key) {
  const cell = cellAt(page, position, key);
  // In the middle of the window the menu opens downwards from the pointer, where it fits.
  await cell.evaluate((element) => element.scrollIntoView({ block: 'center' }));
  const { x, y, width, height } = await cell.boundingBox();
  const at = { x: Math.round(x + width / 2), y: Math.round(y + height / 2) };
  await page.mouse.click(at.x, at.y, { button: 'right' });
  return at;
}

const everything = (page) => Promise.all(['date', 'cut', 'dose', 'dosesPerDay'].map((key) => columnTexts(page, key)));

/** Types `text` into the cell and commits it; returns once the table shows the cell committed. */
async function setCell(page, position, key, text) {
  await cellAt(page, position, key).getByRole('button').click();
  await page.keyboard.press('Control+A');
  await page.keyboard.type(text);
  await page.keyboard.press('Enter');
  await eventuallyCount(cellAt(page, position, key).locator('input'), 0, `${key} of row ${position} committed`);
}

describe('schedule table: right-click menus', () => {
  test('the date menu: at the pointer above everything, its title, nine intervals, two holds and Cancel; an interval fills the dates below, a hold moves them', async (t) => {
    const { page } = await openGenerated(t, {}, TALL);
    const at = await rightClick(page, 2, 'date');
    await eventually(
      () => menuTexts(page),
      [
        'Fill dates from step 2',
        ...[1, 2, 3, 5, 7, 10, 14, 28, 35].map((days) => `Fill: ${days} day interval`),
        'Hold this step 7 more days',
        'Hold this step 14 more days',
        'Cancel',
      ],
    );
    const card = () =>
      menu(page).evaluate((element) => {
        const style = getComputedStyle(element);
        const r = element.getBoundingClientRect();
        return { x: r.left, y: r.top, width: r.width, position: style.position, zIndex: Number(style.zIndex) };
      });
    await eventuallyPasses(card, (seen) => {
      assert.deepEqual([seen.x, seen.y, seen.position], [at.x, at.y, 'fixed']);
      assert.ok(seen.width >= 220 && seen.zIndex > 100, JSON.stringify(seen));
    });
    await screenshotOf(page, page.locator('.vuo-schedule'), 'table-date-menu');

    // Opened near the window's lower edge, the menu stands above the pointer, wholly inside the window.
    await page.keyboard.press('Escape');
    await eventuallyCount(menu(page), 0);
    const low = cellAt(page, 2, 'date');
    await low.evaluate((element) => element.scrollIntoView({ block: 'end' }));
    const box = await low.boundingBox();
    const near = { x: Math.round(box.x + box.width / 2), y: Math.round(box.y + box.height / 2) };
    await page.mouse.click(near.x, near.y, { button: 'right' });
    const placed = () =>
      menu(page).evaluate((element) => {
        const r = element.getBoundingClientRect();
        return { top: r.top, bottom: r.bottom, right: r.right };
      });
    const viewport = page.viewportSize();
    await eventuallyPasses(placed, (seen) => {
      assert.ok(seen.bottom <= viewport.height && seen.top >= 0, JSON.stringify({ seen, near, viewport }));
      assert.ok(seen.bottom <= near.y + 1, 'above the pointer');
    });
    await page.keyboard.press('Escape');
    await eventuallyCount(menu(page), 0);
    await rightClick(page, 2, 'date');

    await menu(page).getByRole('menuitem', { name: 'Fill: 7 day interval' }).click();
    await eventuallyCount(menu(page), 0);
    await eventually(
      async () => (await columnTexts(page, 'date')).slice(0, 5),
      ['28th Feb 2026', '1st Mar 2026\n+1d', '15th Mar 2026\n+14d', '22nd Mar 2026\n+7d', '29th Mar 2026\n+7d'],
    );

    // From the Initial row: step 1 a week after it.
    await rightClick(page, 0, 'date');
    await eventuallyInnerText(menu(page).locator('.vuo-table-menu__title'), 'Fill dates from step Initial');
    await menu(page).getByRole('menuitem', { name: 'Fill: 7 day interval' }).click();
    await eventually(
      async () => (await columnTexts(page, 'date')).slice(1, 3),
      ['7th Mar 2026\n+7d', '14th Mar 2026\n+7d'],
    );

    // A hold keeps every later interval: step 2 lasts a week longer.
    await rightClick(page, 2, 'date');
    await menu(page).getByRole('menuitem', { name: 'Hold this step 7 more days' }).click();
    await eventually(
      async () => (await columnTexts(page, 'date')).slice(2, 5),
      ['14th Mar 2026\n+7d', '28th Mar 2026\n+14d', '4th Apr 2026\n+7d'],
    );
  });

  test('the cut menu shows the cut as stored and applies it to every step below; the Initial row has no menu', async (t) => {
    const { page } = await openGenerated(t, {}, TALL);
    await setCell(page, 10, 'cut', '10');
    await rightClick(page, 10, 'cut');
    await eventually(() => menuTexts(page), ['Apply 10%', 'Apply to all below', 'Cancel']);
    await menu(page).getByRole('menuitem', { name: 'Apply to all below' }).click();
    await eventually(async () => (await columnTexts(page, 'step')).at(-1), '31JUMP');
    await eventuallyInnerText(cellAt(page, 31, 'dose'), '0.47');
    await eventually(async () => [...new Set((await columnTexts(page, 'cut')).slice(10))], ['10.0%']);

    await setCell(page, 2, 'cut', '4.75');
    await rightClick(page, 2, 'cut');
    await eventuallyInnerText(menu(page).locator('.vuo-table-menu__title'), 'Apply 4.75%');

    // The Initial row's cut: neither the table's menu nor the browser's.
    await menu(page).getByRole('menuitem', { name: 'Cancel' }).click();
    await page.evaluate(() => {
      window.lastContextMenu = null;
      document.addEventListener('contextmenu', (event) => (window.lastContextMenu = event.defaultPrevented));
    });
    await rightClick(page, 0, 'cut');
    await eventually(() => page.evaluate(() => window.lastContextMenu), true, 'the browser menu held back');
    // The right-click has been handled: no menu of the table came with it.
    assert.equal(await menu(page).count(), 0);
  });

  test('the doses-per-day menu asks first: Cancel changes nothing, OK fills this row and those below', async (t) => {
    const { page } = await openGenerated(t, {}, TALL);
    await setCell(page, 5, 'dosesPerDay', '3');
    await rightClick(page, 5, 'dosesPerDay');
    await eventually(() => menuTexts(page), ['Doses/Day: 3', 'Fill to all below', 'Cancel']);

    const before = await everything(page);
    const dismissed = answerBoxes(page, false);
    await menu(page).getByRole('menuitem', { name: 'Fill to all below' }).click();
    await eventually(() => dismissed, ['Fill Doses/Day downward with 3 for all rows below this step?']);
    await eventuallyCount(menu(page), 0);
    assert.deepEqual(await everything(page), before, 'cancelled, the table as it was');
    page.removeAllListeners('dialog');

    const accepted = answerBoxes(page, true);
    await rightClick(page, 5, 'dosesPerDay');
    await menu(page).getByRole('menuitem', { name: 'Fill to all below' }).click();
    await eventuallyPasses(
      () => columnTexts(page, 'dosesPerDay'),
      (doses) => {
        assert.deepEqual(doses.slice(0, 5), ['2', '2', '2', '2', '2']);
        assert.deepEqual([...new Set(doses.slice(5))], ['3']);
      },
    );
    assert.equal(accepted.length, 1);
    await eventuallyCount(menu(page), 0);
  });

  test('Cancel, a click outside or on nothing in particular closes a menu without acting; its title does nothing; a new right-click replaces it', async (t) => {
    const { page } = await openGenerated(t, {}, TALL);
    const before = await everything(page);
    await rightClick(page, 3, 'date');
    await menu(page).locator('.vuo-table-menu__title').click();
    assert.equal(await menu(page).count(), 1, 'its title does nothing');
    await menu(page).getByRole('menuitem', { name: 'Cancel' }).click();
    await eventuallyCount(menu(page), 0);

    await rightClick(page, 3, 'dosesPerDay');
    await menu(page).waitFor();
    await page.mouse.click(5, 300);
    await eventuallyCount(menu(page), 0);

    await rightClick(page, 3, 'cut');
    await eventuallyInnerText(menu(page).locator('.vuo-table-menu__title'), 'Apply 5%');
    await rightClick(page, 1, 'date');
    await eventuallyInnerText(menu(page).locator('.vuo-table-menu__title'), 'Fill dates from step 1');
    await eventuallyCount(menu(page), 1);
    await page.locator('.vuo-schedule__hint').click();
    await eventuallyCount(menu(page), 0);
    assert.deepEqual(await everything(page), before, 'no menu acted');
  });
});

describe('schedule table: adding and deleting rows', () => {
  test('deleting leaves a gap in the step numbers; menus name the id and act on the place in the table', async (t) => {
    const { page } = await openGenerated(t, {}, TALL);
    const boxes = answerBoxes(page);
    const step4 = await rowAt(page, 4).locator('td').allInnerTexts();
    await cellAt(page, 3, 'delete').getByRole('button', { name: 'Delete step 3' }).click();
    await eventually(async () => (await columnTexts(page, 'step')).slice(0, 5), ['Initial', '1', '2', '4', '5']);
    assert.deepEqual(boxes, [], 'no confirmation');
    // Step 4 now follows step 2: its amount is one cut below step 2's.
    await eventuallyInnerText(cellAt(page, 3, 'dose'), '6.43');
    assert.notDeepEqual(await rowAt(page, 3).locator('td').allInnerTexts(), step4);

    await rightClick(page, 3, 'date');
    await eventuallyInnerText(menu(page).locator('.vuo-table-menu__title'), 'Fill dates from step 4');
    await menu(page).getByRole('menuitem', { name: 'Fill: 1 day interval' }).click();
    await eventually(
      async () => (await columnTexts(page, 'date')).slice(3, 5),
      ['12th Apr 2026\n+28d', '13th Apr 2026\n+1d'],
    );

    await page.getByRole('button', { name: 'Undo' }).click();
    await page.getByRole('button', { name: 'Undo' }).click();
    await eventually(async () => (await columnTexts(page, 'step')).slice(0, 5), ['Initial', '1', '2', '3', '4']);
  });

  test('"+ Add Row" past the jump dose: a step 14 days on, and two rows flagged JUMP in amber', async (t) => {
    const { page } = await openGenerated(t, {}, TALL);
    await page.getByRole('button', { name: '+ Add Row' }).click();
    const last = rowAt(page, 54);
    await last.scrollIntoViewIfNeeded();
    await eventually(
      async () => (await last.locator('td').allInnerTexts()).slice(0, 10),
      [
        '54JUMP',
        '12th Mar 2028\n+14d',
        '📅',
        'Sun',
        '5.0%',
        '0.47',
        '2',
        '0.24',
        // 12.53 mg of pills a day would read 13, as step 53's 13.19 does.
        '12.5',
        '6.3',
      ],
    );
    const flagged = () =>
      page
        .locator('.vuo-schedule-table tbody tr.vuo-row--jump')
        .evaluateAll((rows) =>
          rows.map((row) => [row.dataset.position, getComputedStyle(row.querySelector('td')).backgroundColor]),
        );
    await eventually(flagged, [
      ['53', 'rgb(253, 230, 138)'],
      ['54', 'rgb(253, 230, 138)'],
    ]);
    await eventuallyCount(cellAt(page, 0, 'delete').locator('button'), 0);
    const button = () =>
      cellAt(page, 54, 'delete')
        .getByRole('button')
        .evaluate((element) => {
          const style = getComputedStyle(element);
          return [element.offsetWidth, element.offsetHeight, style.color, style.backgroundColor];
        });
    await eventually(button, [24, 24, 'rgb(185, 28, 28)', 'rgb(254, 226, 226)']);
  });
});
