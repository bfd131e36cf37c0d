// Every dialog as the dialog pattern asks, with the keyboard alone: it
// takes the focus (its first field, or its safe button), Tab and Shift+Tab
// go round inside it, Escape cancels, and the focus goes back to what
// opened it; Enter in a field confirms where the dialog has one obvious action.
import assert from 'node:assert/strict';
import { mkdtemp, rm, writeFile } from 'node:fs/promises';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import { describe, test } from 'node:test';
import { screenshot, startAgreed, useBrowser } from './support/app.mjs';
import {
  eventually,
  eventuallyAttribute,
  eventuallyCount,
  eventuallyInnerText,
  eventuallyValue,
} from './support/eventually.mjs';
import { focused, focusInside, tabThrough } from './support/keyboard.mjs';
import { openWithPlans, storedMap, storedPlan } from './support/plans.mjs';
import { cellAt, openGenerated } from './table-fixtures.mjs';

useBrowser();

const modal = (page) => page.locator('[aria-modal="true"]');
/** The focused element's name, once it is `expected` (a dialog moves the focus as it opens and closes). */
const focusOn = (page, expected) => eventually(() => focused(page), expected, 'the focus');

/** Focuses `locator` and presses Enter on it, as a keyboard user opens a dialog. */
async function pressOn(locator) {
  await locator.focus();
  await locator.press('Enter');
}

/** A file to import, in a folder removed after the test. */
async function planFile(t) {
  const folder = await mkdtemp(join(tmpdir(), 'vuo-keys-'));
  t.after(() => rm(folder, { recursive: true, force: true }));
  const path = join(folder, 'Backup.vuo');
  await writeFile(
    path,
    [
      '# Vuoplan (VUO) Export',
      '# ScheduleName,Backup',
      '# Setup',
      'startDate,2026-03-01',
      '# ROWS',
      'id,date,dosesPerDay,reductionPercent,comment,diaryText',
      '0,2026-02-28,2,0,"Initial Amount",""',
      '1,2026-03-01,2,5,"",""',
    ].join('\n'),
  );
  return path;
}

// Each dialog: how it is opened (the opener, then what opens it), its role
// and title, where the focus starts, its Tab stops in order, and what must
// be unchanged after Escape.
const DIALOGS = [
  {
    name: 'New Schedule',
    start: (t) => mountList(t),
    opener: (page) => page.getByRole('button', { name: '+ New' }),
    role: 'dialog',
    first: 'textbox Name',
    stops: ['textbox Name', 'button Cancel', 'button Create'],
    unchanged: async (page) => assert.deepEqual(Object.keys(await storedMap(page)), ['a']),
  },
  {
    name: 'Rename',
    start: (t) => mountList(t),
    opener: (page) => page.getByRole('button', { name: 'Rename Current' }),
    role: 'dialog',
    first: 'textbox Rename',
    stops: ['textbox Rename', 'button Cancel', 'button Confirm'],
    type: 'Other',
    unchanged: async (page) => assert.equal((await storedMap(page)).a.name, 'Current'),
  },
  {
    name: 'Delete?',
    start: (t) => mountList(t),
    opener: (page) => page.getByRole('button', { name: 'Delete Current' }),
    role: 'alertdialog',
    first: 'button Cancel',
    stops: ['button Cancel', 'button Confirm'],
    unchanged: async (page) => assert.deepEqual(Object.keys(await storedMap(page)), ['a']),
  },
  {
    name: 'Import Schedule',
    start: (t) => mountList(t),
    opener: (page) => page.getByRole('button', { name: '↑ Import' }),
    open: async (page, opener, t) => {
      const path = await planFile(t);
      const [chooser] = await Promise.all([page.waitForEvent('filechooser'), pressOn(opener)]);
      await chooser.setFiles(path);
    },
    role: 'dialog',
    first: 'radio Create New',
    stops: ['radio Create New', 'button Cancel', 'button Import'],
    unchanged: async (page) => assert.deepEqual(Object.keys(await storedMap(page)), ['a']),
  },
  {
    name: 'Generate schedule?',
    start: async (t) => (await openGenerated(t)).page,
    opener: (page) => page.getByRole('button', { name: 'Generate', exact: true }),
    role: 'alertdialog',
    first: 'button Cancel',
    stops: ['button Cancel', 'button Continue'],
    unchanged: async (page) => assert.equal(await page.locator('.vuo-schedule-table tbody tr').count(), 54),
  },
  {
    name: 'Calendar',
    start: async (t) => (await openGenerated(t)).page,
    opener: (page) => page.getByRole('button', { name: 'Calendar', exact: true }),
    role: 'dialog',
    first: 'checkbox Remind me on the day at',
    stops: ['checkbox Remind me on the day at', 'select Hour', 'select Minute', 'button Cancel', 'button Save'],
  },
  {
    name: 'Diary from 1st Mar 2026 until 15th Mar 2026',
    start: async (t) => (await openGenerated(t)).page,
    opener: (page) => cellAt(page, 1, 'diary').getByRole('button'),
    role: 'dialog',
    first: 'textarea Diary notes',
    stops: ['textarea Diary notes', 'button Save', 'button Close'],
  },
];

async function mountList(t) {
  const app = await startAgreed(t);
  await openWithPlans(app, [storedPlan('a', 'Current')]);
  return app.page;
}

describe('dialogs with the keyboard', () => {
  for (const dialog of DIALOGS) {
    test(`${dialog.name}: the focus goes in, stays in, Escape cancels and the focus comes back`, async (t) => {
      const page = await dialog.start(t);
      const opener = dialog.opener(page);
      const openerName = await opener.evaluate((element) => element.outerHTML);
      if (dialog.open) await dialog.open(page, opener, t);
      else await pressOn(opener);

      const card = modal(page);
      await card.waitFor();
      await eventuallyAttribute(card, 'role', dialog.role);
      await eventually(
        () =>
          card.evaluate((element) =>
            element
              .getAttribute('aria-labelledby')
              .split(' ')
              .map((id) => document.getElementById(id).textContent)
              .join(' '),
          ),
        dialog.name,
      );
      await focusOn(page, dialog.first);

      // Round and round inside, both ways: the page behind is never reached.
      const n = dialog.stops.length;
      const forward = await tabThrough(page, n);
      assert.deepEqual(forward, [...dialog.stops.slice(1), dialog.stops[0]]);
      const back = await tabThrough(page, n + 1, 'Shift+Tab');
      assert.deepEqual(back, [...[...dialog.stops].reverse(), dialog.stops.at(-1)]);
      assert.equal(await focusInside(card), true);
      // Nor can the pointer reach it.
      await eventuallyAttribute(page.locator('#root'), 'inert', '');

      if (dialog.type) {
        await page.keyboard.press('Tab');
        await page.keyboard.type(dialog.type);
      }
      await page.keyboard.press('Escape');
      await eventuallyCount(card, 0);
      await eventually(() => page.evaluate(() => document.activeElement.outerHTML), openerName, 'the focus back');
      await eventuallyAttribute(page.locator('#root'), 'inert', null);
      // Closed and the focus back: nothing was changed.
      await dialog.unchanged?.(page);
    });
  }

  test('Enter in a field confirms where the dialog has one obvious action: Rename, Import', async (t) => {
    const page = await mountList(t);
    await pressOn(page.getByRole('button', { name: 'Rename Current' }));
    await focusOn(page, 'textbox Rename');
    await page.keyboard.press('Control+A');
    await page.keyboard.type('Renamed');
    await page.keyboard.press('Enter');
    await eventuallyCount(modal(page), 0);
    await eventually(async () => (await storedMap(page)).a.name, 'Renamed');

    const path = await planFile(t);
    const [chooser] = await Promise.all([
      page.waitForEvent('filechooser'),
      pressOn(page.getByRole('button', { name: '↑ Import' })),
    ]);
    await chooser.setFiles(path);
    await modal(page).waitFor();
    await focusOn(page, 'radio Create New');
    await page.keyboard.press('Enter');
    await eventuallyCount(modal(page), 0);
    await eventually(
      async () => Object.values(await storedMap(page)).some((plan) => plan.name === 'Backup'),
      true,
      'the imported plan stored',
    );
  });

  test('Delete and Generate confirm by no key but on their own button; the Diary saves on Escape as on ✕', async (t) => {
    const { page } = await openGenerated(t);
    await pressOn(page.getByRole('button', { name: 'Generate', exact: true }));
    await focusOn(page, 'button Cancel');
    await screenshot(page, 'keyboard-generate-question');
    // The safe button has the focus: Enter cancels.
    await page.keyboard.press('Enter');
    await eventuallyCount(modal(page), 0);
    await focusOn(page, 'button Generate');

    await pressOn(cellAt(page, 2, 'diary').getByRole('button'));
    await focusOn(page, 'textarea Diary notes');
    await page.keyboard.type('Slept badly.');
    await page.keyboard.press('Enter');
    await page.keyboard.type('Better today.');
    await page.keyboard.press('Escape');
    await eventuallyCount(modal(page), 0);
    await focusOn(page, 'button Diary of step 2');
    await pressOn(cellAt(page, 2, 'diary').getByRole('button'));
    await eventuallyValue(page.getByLabel('Diary notes'), 'Slept badly.\nBetter today.');
  });
});

describe('the date picker with the keyboard', () => {
  test('browsing days and months changes nothing; Enter chooses; Escape closes; typed dates are read', async (t) => {
    const { page } = await openGenerated(t);
    const box = page.getByRole('textbox', { name: 'Start Date', exact: true });
    // Focus alone opens nothing (it once trapped the Tab key).
    await box.focus();
    await focusOn(page, 'textbox Start Date');
    assert.equal(await modal(page).count(), 0, 'the focus opened nothing');
    await page.keyboard.press('Alt+ArrowDown');
    const picker = modal(page);
    await picker.waitFor();
    await focusOn(page, 'gridcell Sunday 1 March 2026');
    await page.keyboard.press('ArrowRight');
    await page.keyboard.press('ArrowDown');
    await page.keyboard.press('PageDown');
    await page.keyboard.press('Shift+PageDown');
    await focusOn(page, 'gridcell Friday 9 April 2027');
    await screenshot(page, 'keyboard-date-picker');
    await page.keyboard.press('Escape');
    await eventuallyCount(picker, 0);
    await focusOn(page, 'textbox Start Date');
    assert.equal(await box.inputValue(), '1st March 2026', 'browsing changed nothing');

    // Tab reaches the calendar button; Space opens the picker on the date; Enter chooses the day the keys are on.
    await page.keyboard.press('Tab');
    await focusOn(page, 'button Choose the start date in a calendar');
    await page.keyboard.press('Space');
    await picker.waitFor();
    await focusOn(page, 'gridcell Sunday 1 March 2026');
    await page.keyboard.press('ArrowLeft');
    await focusOn(page, 'gridcell Saturday 28 February 2026');
    await page.keyboard.press('Enter');
    await eventuallyCount(picker, 0);
    await eventuallyValue(box, '28th February 2026');
    await focusOn(page, 'button Choose the start date in a calendar');

    // Typed: the long form, the plan's format, ISO; a text that names no day says how to type one.
    for (const [typed, shown] of [
      ['4 January 2027', '4th January 2027'],
      ['1st Mar 2026', '1st March 2026'],
      ['2026-03-02', '2nd March 2026'],
    ]) {
      await box.fill(typed);
      await box.press('Enter');
      await eventuallyValue(box, shown, typed);
    }
    await box.fill('next monday');
    await box.press('Tab');
    await eventuallyInnerText(
      page.getByRole('status').filter({ hasText: 'Not a date' }),
      'Not a date: type it like 2nd Mar 2026 or 2026-03-02',
    );
    await eventuallyAttribute(box, 'aria-invalid', 'true');
  });
});
