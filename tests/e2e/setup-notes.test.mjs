// Values that look wrong are taken as before and said under their field,
// whichever way they came: typed with the keyboard, or in a stored plan.
import assert from 'node:assert/strict';
import { describe, test } from 'node:test';
import { screenshot, startAgreed, useBrowser } from './support/app.mjs';
import { eventually, eventuallyValue } from './support/eventually.mjs';
import { openOnlyPlan, storedPlan } from './support/plans.mjs';

useBrowser();

// In the setup panel: the table's column headings bear some of the same names.
const field = (page, label) => page.locator('.vuo-setup-panel').getByLabel(label, { exact: true });

/** The notes said under a field, one per line, or [] without any (the field's hint line is not one). */
const notesOf = (page, locator) =>
  locator.evaluate((input) => {
    const ids = (input.getAttribute('aria-describedby') ?? '').split(' ').filter((id) => id.endsWith('-note'));
    return ids.flatMap((id) => [...document.getElementById(id).querySelectorAll('p')].map((note) => note.textContent));
  });

async function typeInto(page, label, keys) {
  await field(page, label).click();
  await page.keyboard.press('Control+A');
  await page.keyboard.press('Backspace');
  await page.keyboard.type(keys);
  await page.keyboard.press('Tab');
}

const AMOUNT = '0 mg or less — enter the daily amount you take now';
const PILLS = '0 mg or less — enter what your pills weigh in a day';
const LIQUID = '0 ml or less — enter the liquid you prepare a day, or hide the liquid columns';
const NO_CUT = 'A 0% cut never lowers the dose — enter a cut, such as 5';
const RAISES = 'Below 0, each step raises the dose — enter a cut above 0, such as 5';
const ENDS = '100% or more ends the plan at once — enter a smaller cut, such as 5';
const JUMP = 'Not below the daily amount, so the plan has no steps — enter a lower jump dose';
const INTERVAL = 'More than a year between cuts — check the number of days';
const YEAR = 'More than 10 years from today — check the year';

describe('notes on values that look wrong', () => {
  test('typed with the keyboard: each entry is taken as before, with its note', async (t) => {
    const { page } = await startAgreed(t);
    await page.getByRole('button', { name: '+ New' }).click();
    await page.getByRole('dialog').getByLabel('Name').fill('Odd values');
    await page.getByRole('dialog').getByRole('button', { name: 'Create', exact: true }).click();
    // [field, keys, shown after, notes]
    const cases = [
      ['Daily Active Ingredient (mg)', '-5', '-5', [AMOUNT]],
      ['Daily Active Ingredient (mg)', 'abc', 'abc', ['Not a number — 0 is used', AMOUNT]],
      ['Daily Active Ingredient (mg)', '7.5', '7.5', []],
      ['Pill Weight (mg/day)', '0', '0', [PILLS]],
      ['Pill Weight (mg/day)', '200', '200', []],
      ['Liquid Volume (ml)', '-1', '-1', [LIQUID]],
      ['Default % cut', '0', '0', [NO_CUT]],
      ['Default % cut', '-5', '-5', [RAISES]],
      ['Default % cut', '100', '100', [ENDS]],
      ['Default % cut', '5', '5', []],
      ['Jump Dose (mg)', '9', '9', [JUMP]],
      ['Jump Dose (mg)', '0.5', '0.5', []],
      ['Interval between cuts (days)', '400', '400', [INTERVAL]],
      ['Interval between cuts (days)', '0', '1', []],
    ];
    for (const [label, keys, shown, notes] of cases) {
      await typeInto(page, label, keys);
      await eventuallyValue(field(page, label), shown, `${label} after "${keys}"`);
      await eventually(() => notesOf(page, field(page, label)), notes, `${label} after "${keys}"`);
    }
    // A liquid volume of 0 matters only while the liquid columns show.
    await eventually(() => notesOf(page, field(page, 'Liquid Volume (ml)')), [LIQUID]);
    await page.getByLabel('Show Liquid Columns').uncheck();
    await eventually(() => notesOf(page, field(page, 'Liquid Volume (ml)')), []);
  });

  test('a note speaks of the text the field holds: at once when it is left, never of an earlier text while typing', async (t) => {
    const { page } = await startAgreed(t);
    await page.getByRole('button', { name: '+ New' }).click();
    await page.getByRole('dialog').getByLabel('Name').fill('Notes now');
    await page.getByRole('dialog').getByRole('button', { name: 'Create', exact: true }).click();
    const weight = field(page, 'Pill Weight (mg/day)');
    await typeInto(page, 'Pill Weight (mg/day)', '1,000');
    // Read once, at once: the note is drawn with the step that leaves the field.
    assert.deepEqual(await notesOf(page, weight), ['1,000 may mean 1000 or 1 — 0 is used', PILLS]);
    await weight.click();
    await page.keyboard.press('Control+A');
    await page.keyboard.type('25');
    assert.deepEqual(await notesOf(page, weight), [], 'while "25" is typed, no verdict on "1,000"');
    await page.keyboard.type('0');
    await page.keyboard.press('Tab');
    assert.deepEqual(await notesOf(page, weight), [], 'at once after "250" is left');
  });

  test('a press on Generate right after typing an odd value is not lost to the note it brings', async (t) => {
    const { page } = await startAgreed(t);
    await page.getByRole('button', { name: '+ New' }).click();
    await page.getByRole('dialog').getByLabel('Name').fill('Press after typing');
    await page.getByRole('dialog').getByRole('button', { name: 'Create', exact: true }).click();
    const weight = field(page, 'Pill Weight (mg/day)');
    await weight.click();
    await page.keyboard.press('Control+A');
    await page.keyboard.type('abc');
    // The pointer goes down where Generate is now; the note the entry brings
    // would move the button down from under it.
    await page.getByRole('button', { name: 'Generate', exact: true }).click();
    await page.locator('.vuo-schedule-table tbody tr[data-position="1"]').waitFor();
    assert.deepEqual(await notesOf(page, weight), ['Not a number — 0 is used', PILLS]);
  });

  test('in a stored plan: every odd value is said under its field when the plan opens', async (t) => {
    const { page } = await startAgreed(t);
    const plan = storedPlan('odd', 'Odd plan');
    plan.setup = {
      ...plan.setup,
      initialActiveDose: 0,
      initialPillWeight: -3,
      defaultRate: -5,
      defaultInterval: 400,
      startDate: '1900-01-01',
    };
    await openOnlyPlan(page, plan);
    await page.getByRole('heading', { name: 'Initial Values' }).waitFor();
    const said = {
      'Daily Active Ingredient (mg)': [AMOUNT],
      'Pill Weight (mg/day)': [PILLS],
      'Default % cut': [RAISES],
      'Interval between cuts (days)': [INTERVAL],
      'Jump Dose (mg)': [],
      'Liquid Volume (ml)': [],
    };
    for (const [label, notes] of Object.entries(said)) {
      await eventually(() => notesOf(page, field(page, label)), notes, label);
    }
    await eventually(() => notesOf(page, page.getByRole('textbox', { name: 'Start date' })), [YEAR]);
    await screenshot(page, 'setup-notes');
  });
});
