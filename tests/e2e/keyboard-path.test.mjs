// The main path with the keyboard alone: agree, make a plan, set it up,
// generate, change a cut, undo and redo it, write a diary, export and print;
// every control once per Tab pass, in order; menus, typed dates and the
// history keys.
import assert from 'node:assert/strict';
import { describe, test } from 'node:test';
import { screenshot, startAgreed, startApp, useBrowser } from './support/app.mjs';
import { countPrints } from './support/host.mjs';
import {
  eventually,
  eventuallyAttribute,
  eventuallyCount,
  eventuallyInnerText,
  eventuallyValue,
} from './support/eventually.mjs';
import { focused, tabbableCount, tabOrder } from './support/keyboard.mjs';
import { openWithPlans, storedPlan } from './support/plans.mjs';
import { answerBoxes, cellAt } from './table-fixtures.mjs';

useBrowser();

/**
 * Presses `key` (Tab or Shift+Tab) until the focus is on `target` (a name as
 * `focused` gives it, or a test of the focused element). Fails after `limit`
 * presses, and when a focused control stands under the sticky header. The
 * focus is read at once after each press: Tab moves it as part of the press.
 */
async function tabTo(page, target, { key = 'Tab', limit = 200 } = {}) {
  for (let presses = 1; presses <= limit; presses++) {
    await page.keyboard.press(key);
    const hidden = await page.evaluate(() => {
      const element = document.activeElement;
      const header = document.querySelector('.vuo-header');
      if (!element || !header || header.contains(element) || element.closest('[aria-modal]')) return null;
      const box = element.getBoundingClientRect();
      return box.top < header.getBoundingClientRect().bottom - 1 ? element.outerHTML.slice(0, 80) : null;
    });
    assert.equal(hidden, null, 'a focused control is hidden under the sticky header');
    const name = await focused(page);
    if (typeof target === 'string' ? name === target : await page.evaluate(target)) return presses;
  }
  throw new Error(`${target} not reached in ${limit} presses of ${key}`);
}

/** A test of the focused element: inside the table's row `position`, in column `key`. */
const inCell = (position, key) =>
  new Function(
    `const cell = document.activeElement.closest('td');
     return cell?.classList.contains('vuo-col-${key}') && cell.parentElement.dataset.position === '${position}';`,
  );

const cutOf = (page, position) => cellAt(page, position, 'cut');
/** Whether the focus is in the table's row `position`, column `key`, once it is `expected`. */
const focusInCell = (page, position, key, expected = true) =>
  eventually(() => page.evaluate(inCell(position, key)), expected, `the focus in ${key} of row ${position}`);

describe('the main path with the keyboard alone', () => {
  test('agree, new plan, setup, Generate, a cut, Ctrl+Z and Ctrl+Y, a diary, export, print', async (t) => {
    const app = await startApp(t, { initScript: countPrints, viewport: { width: 1024, height: 700 } });
    await app.open();
    const { page } = app;
    await page.clock.setFixedTime(new Date(2026, 2, 1, 9, 5));

    await tabTo(page, 'button I Agree');
    await page.keyboard.press('Enter');
    await tabTo(page, 'button + New');
    await page.keyboard.press('Enter');
    await eventually(() => focused(page), 'textbox Name');
    await page.keyboard.type('Keyboard plan');
    await page.keyboard.press('Enter');
    // The New dialog's opener is gone with the plan list: the focus starts at the plan's name.
    await eventually(() => focused(page), 'h1 Keyboard plan');

    await tabTo(page, 'textbox Daily Active Ingredient (mg)');
    await page.keyboard.press('Control+A');
    await page.keyboard.type('10');
    await tabTo(page, 'textbox Start Date');
    // At once, as the focus came: it opens no picker.
    assert.equal(await page.locator('[aria-modal="true"]').count(), 0, 'the focus opens no picker');
    await page.keyboard.press('Control+A');
    await page.keyboard.type('4 January 2027');
    await page.keyboard.press('Enter');
    await tabTo(page, 'button Generate');
    await page.keyboard.press('Enter');
    await page.getByRole('group', { name: 'Summary' }).waitFor();
    await eventuallyInnerText(cellAt(page, 1, 'date'), '4th Jan 2027\n+1d');

    // A cut, from its box: Enter opens the entry, Enter commits and the focus is back on the box.
    await tabTo(page, inCell(2, 'cut'));
    await page.keyboard.press('Enter');
    await cutOf(page, 2).locator('input').waitFor();
    await page.keyboard.press('Control+A');
    await page.keyboard.type('4');
    await page.keyboard.press('Enter');
    await eventuallyInnerText(cutOf(page, 2), '4.0%');
    await focusInCell(page, 2, 'cut');
    await screenshot(page, 'keyboard-focus-cut');

    await page.keyboard.press('Control+Z');
    await eventuallyInnerText(cutOf(page, 2), '5.0%');
    await page.keyboard.press('Control+Y');
    await eventuallyInnerText(cutOf(page, 2), '4.0%');
    await page.keyboard.press('Control+Z');
    await eventuallyInnerText(cutOf(page, 2), '5.0%');
    await page.keyboard.press('Control+Shift+Z');
    await eventuallyInnerText(cutOf(page, 2), '4.0%');

    // The diary of the same step, just before its cut.
    await page.keyboard.press('Shift+Tab');
    await eventually(() => focused(page), 'button Diary of step 2');
    await page.keyboard.press('Enter');
    await eventually(
      () => page.getByLabel('Diary notes').evaluate((notes) => notes === document.activeElement),
      true,
      'the diary takes the typing',
    );
    await page.keyboard.type('Headache on day 3.');
    await tabTo(page, 'button Save');
    await page.keyboard.press('Enter');
    await eventually(() => focused(page), 'button Diary of step 2');
    await eventuallyInnerText(cellAt(page, 2, 'diary').getByRole('button'), '📝');

    // Export and print, back up the page.
    await tabTo(page, 'button Export CSV', { key: 'Shift+Tab' });
    const [download] = await Promise.all([page.waitForEvent('download'), page.keyboard.press('Enter')]);
    assert.match(download.suggestedFilename(), /^Keyboard plan_.*\.vuo$/);
    await tabTo(page, 'button Print/Save as PDF', { key: 'Shift+Tab' });
    await page.keyboard.press('Enter');
    await eventually(() => page.evaluate(() => window.printed), 1, 'prints');
  });

  test('Tab visits every control once per pass, in order, and Shift+Tab goes back the same way', async (t) => {
    const { page } = await startAgreed(t);
    await openWithPlans({ page }, [storedPlan('a', 'Three steps')]);
    await page.getByRole('button', { name: 'Open' }).click();
    // A plan with dated steps opens on Today.
    await page.getByRole('tab', { name: 'Calculator' }).click();
    await page.getByRole('heading', { name: 'Initial Values' }).waitFor();

    const stops = await tabOrder(page);
    const controls = await tabbableCount(page);
    assert.equal(stops.length, controls, stops.map((stop) => stop.name).join('\n'));
    const names = stops.map((stop) => stop.name);
    for (const expected of [
      'tab Manager',
      'link Skip to the schedule',
      'textbox Start Date',
      'button Choose the start date in a calendar',
      'button Generate',
      'button + Add Row',
      'button Delete step 2',
    ]) {
      assert.ok(names.includes(expected), expected);
    }
    // The table's lines in order, each line's controls left to right.
    const lines = stops.filter((stop) => stop.row !== null);
    assert.equal(new Set(lines.map((stop) => stop.row)).size, 3);
    lines.forEach((stop, at) => {
      const before = lines[at - 1];
      if (!before) return;
      assert.ok(
        Number(stop.row) > Number(before.row) || (stop.row === before.row && stop.x > before.x),
        `${before.name} then ${stop.name}`,
      );
    });

    // Back: the same stops in reverse, from the last (each read at once: Tab moves the focus as it is pressed).
    await page.evaluate(() => [...document.querySelectorAll('[data-tab-visit]')].at(-1).focus());
    const back = [];
    for (let i = 0; i < stops.length - 1; i++) {
      await page.keyboard.press('Shift+Tab');
      back.push(await focused(page));
    }
    assert.deepEqual(back, names.slice(0, -1).reverse());

    // The skip link leads to the schedule: the next Tab is in the table.
    await page.getByRole('tab', { name: 'About' }).focus();
    await page.keyboard.press('Tab');
    await eventually(() => focused(page), 'link Skip to the schedule');
    await screenshot(page, 'keyboard-skip-link');
    await page.keyboard.press('Enter');
    await eventually(() => focused(page), 'h2 Schedule');
    await tabTo(page, inCell(0, 'date'), { limit: 20 });
  });
});

describe('menus, dates and the history keys by keyboard', () => {
  test('Shift+F10 and the Menu key open a cell menu on its first item; arrows move; Escape returns to the cell', async (t) => {
    const { page } = await startAgreed(t);
    await openWithPlans({ page }, [storedPlan('a', 'Three steps')]);
    await page.getByRole('button', { name: 'Open' }).click();
    // A plan with dated steps opens on Today.
    await page.getByRole('tab', { name: 'Calculator' }).click();
    const cut = cellAt(page, 1, 'cut').getByRole('button');
    await cut.focus();
    await page.keyboard.press('Shift+F10');
    const menu = page.getByRole('menu');
    await menu.waitFor();
    await eventually(() => focused(page), 'menuitem Apply to all below');
    await page.keyboard.press('ArrowDown');
    await eventually(() => focused(page), 'menuitem Cancel');
    await page.keyboard.press('ArrowDown');
    await eventually(() => focused(page), 'menuitem Apply to all below');
    await page.keyboard.press('Escape');
    await eventuallyCount(menu, 0);
    await focusInCell(page, 1, 'cut');

    // The Initial row's date: its only action is its menu, on Enter too.
    await cellAt(page, 0, 'date').getByRole('button').focus();
    await page.keyboard.press('Enter');
    await eventuallyInnerText(menu.locator('.vuo-table-menu__title'), 'Fill dates from step Initial');
    await eventually(() => focused(page), /^menuitem /);
    await page.keyboard.press('Enter');
    await eventuallyCount(menu, 0);
    await eventuallyInnerText(cellAt(page, 2, 'date'), '2nd Mar 2026\n+1d');
    await focusInCell(page, 0, 'date');

    await cellAt(page, 1, 'dosesPerDay').getByRole('button').focus();
    await page.keyboard.press('ContextMenu');
    await eventuallyInnerText(menu.locator('.vuo-table-menu__title'), 'Doses/Day: 2');
    await eventually(() => focused(page), /^menuitem /);
    await page.keyboard.press('Tab');
    await eventuallyCount(menu, 0);
  });

  test("a step's date typed on its box, in the plan's format or ISO; a wrong one says how; the picker by Enter", async (t) => {
    const { page } = await startAgreed(t);
    await openWithPlans({ page }, [storedPlan('a', 'Three steps')]);
    await page.getByRole('button', { name: 'Open' }).click();
    // A plan with dated steps opens on Today.
    await page.getByRole('tab', { name: 'Calculator' }).click();
    const boxes = answerBoxes(page);
    const date = cellAt(page, 2, 'date');
    await date.getByRole('button').focus();
    await page.keyboard.type('20th Mar 2026');
    await page.keyboard.press('Enter');
    await eventuallyInnerText(date, '20th Mar 2026\n+19d');
    await focusInCell(page, 2, 'date');
    await page.keyboard.type('2026-03-21');
    await page.keyboard.press('Enter');
    await eventuallyInnerText(date, '21st Mar 2026\n+20d');

    await page.keyboard.type('soon');
    await page.keyboard.press('Enter');
    await eventually(() => boxes, ['Not a date: type it like 21st Mar 2026 or 2026-03-21']);
    // The entry stays with the text, to be put right; Escape drops it.
    await eventuallyValue(date.getByRole('textbox'), 'soon');
    await page.keyboard.press('Escape');
    await eventuallyCount(date.getByRole('textbox'), 0);
    await page.keyboard.type('1st Mar 2026');
    await page.keyboard.press('Enter');
    await eventually(() => boxes.at(-1), 'Date must be after the previous step');
    // Left with the refused text, the entry goes without saying it again:
    // the next message is the next entry's.
    const said = boxes.length;
    await page.keyboard.press('Tab');
    await eventuallyCount(date.getByRole('textbox'), 0);
    await date.getByRole('button').focus();
    await page.keyboard.type('soon');
    await page.keyboard.press('Enter');
    await eventually(
      () => boxes.slice(said - 1),
      ['Date must be after the previous step', 'Not a date: type it like 21st Mar 2026 or 2026-03-21'],
    );

    await page.keyboard.press('Escape');
    await date.getByRole('button').focus();
    await page.keyboard.press('Enter');
    await page.getByRole('dialog', { name: /^Date of step 2/ }).waitFor();
    await eventually(() => focused(page), 'gridcell Saturday 21 March 2026');
    await page.keyboard.press('ArrowRight');
    await eventually(() => focused(page), 'gridcell Sunday 22 March 2026');
    await page.keyboard.press('Enter');
    await eventuallyInnerText(date, '22nd Mar 2026\n+21d');
  });

  test('Ctrl+Z in a text field undoes its typing, not the plan; the buttons name the keys', async (t) => {
    const { page } = await startAgreed(t);
    await openWithPlans({ page }, [storedPlan('a', 'With history', { history: true })]);
    await page.getByRole('button', { name: 'Open' }).click();
    // A plan with dated steps opens on Today.
    await page.getByRole('tab', { name: 'Calculator' }).click();
    await eventuallyAttribute(page.getByRole('button', { name: 'Undo' }), 'title', 'Undo (Ctrl+Z)');
    await eventuallyAttribute(page.getByRole('button', { name: 'Redo' }), 'title', 'Redo (Ctrl+Shift+Z or Ctrl+Y)');
    const comment = cellAt(page, 2, 'comment');
    await comment.getByRole('button').focus();
    await page.keyboard.press('Enter');
    const entry = comment.getByRole('textbox');
    await page.keyboard.type('typed');
    await eventuallyValue(entry, 'typed');
    await page.keyboard.press('Control+Z');
    await eventuallyValue(
      entry,
      (text) => text.length < 'typed'.length && 'typed'.startsWith(text),
      'the typing undone',
    );
    assert.equal(await page.getByRole('button', { name: 'Undo' }).isEnabled(), true, 'the plan is not undone');
    await page.keyboard.press('Escape');
    await eventuallyCount(entry, 0);
    assert.equal(await comment.innerText(), '—', 'the comment as it was');
    await page.keyboard.press('Control+Z');
    await eventuallyInnerText(comment, 'earlier');
    await eventually(() => page.getByRole('button', { name: 'Undo' }).isDisabled(), true);
  });
});
