// Editing the schedule table's cells against the real core: the entries,
// Enter/Escape/leaving, the clamps, comments, undo/redo, and the date field.
import assert from 'node:assert/strict';
import { describe, test } from 'node:test';
import { useBrowser } from './support/app.mjs';
import { answerBoxes, cellAt, columnTexts, openGenerated, rowAt } from './table-fixtures.mjs';

useBrowser();

const FIELDS = { cut: '% Cut', dosesPerDay: 'Doses/Day', comment: 'Comment' };
const box = (page, position, key) => cellAt(page, position, key).getByRole('button');
const entry = (page, position, key) => cellAt(page, position, key).getByLabel(FIELDS[key]);

/** Opens the cell's entry, replaces its text by typing `text`, and presses `key` (none: leaves it open). */
async function typeInto(page, position, key, text, finish = 'Enter') {
  await box(page, position, key).click();
  const field = entry(page, position, key);
  await field.press('Control+A');
  if (text === '') await field.press('Delete');
  else await page.keyboard.type(text);
  if (finish) await field.press(finish);
}

const undo = (page) => page.getByRole('button', { name: 'Undo' });
const redo = (page) => page.getByRole('button', { name: 'Redo' });

describe('schedule table: cell edits', () => {
  test('a click opens the entry with the full value; Enter commits, Escape drops, leaving commits', async (t) => {
    const { page } = await openGenerated(t);
    await box(page, 1, 'cut').click();
    const cut = entry(page, 1, 'cut');
    assert.deepEqual(
      await cut.evaluate((input) => [
        input.type,
        input.inputMode,
        input.value,
        input.offsetWidth,
        document.activeElement === input,
        getComputedStyle(input).borderTopColor,
      ]),
      // A text entry that takes a decimal comma, not a browser number field that may drop it.
      ['text', 'decimal', '5', 50, true, 'rgb(59, 130, 246)'],
    );
    await cut.press('Control+A');
    await page.keyboard.type('4.75');
    await cut.press('Enter');
    assert.equal(await cellAt(page, 1, 'cut').innerText(), '4.8%');
    assert.equal(await cellAt(page, 1, 'dose').innerText(), '7.14'); // 7.5 less 4.75 %
    await box(page, 1, 'cut').click();
    assert.equal(await entry(page, 1, 'cut').inputValue(), '4.75');

    // Escape: no change, no history.
    await entry(page, 1, 'cut').press('Control+A');
    await page.keyboard.type('9');
    await entry(page, 1, 'cut').press('Escape');
    assert.equal(await cellAt(page, 1, 'cut').innerText(), '4.8%');
    assert.equal(await cellAt(page, 1, 'cut').locator('input').count(), 0);

    // Leaving by a click elsewhere, and by Tab, commits as Enter does.
    await typeInto(page, 1, 'dosesPerDay', '3', null);
    const doses = entry(page, 1, 'dosesPerDay');
    assert.deepEqual(await doses.evaluate((input) => [input.type, input.inputMode, input.offsetWidth]), [
      'text',
      'decimal',
      40,
    ]);
    await page.locator('.vuo-schedule__title').click();
    assert.equal(await cellAt(page, 1, 'dosesPerDay').innerText(), '3');
    assert.equal(await cellAt(page, 1, 'perDose').innerText(), '2.38'); // 7.14375 / 3
    await typeInto(page, 2, 'dosesPerDay', '4', 'Tab');
    assert.equal(await cellAt(page, 2, 'dosesPerDay').innerText(), '4');

    // Starting another cell ends the one being edited, with its text.
    await typeInto(page, 2, 'comment', 'Felt fine', null);
    await box(page, 4, 'cut').click();
    assert.equal(await cellAt(page, 2, 'comment').innerText(), 'Felt fine');
    assert.equal(await entry(page, 4, 'cut').inputValue(), '5');
    assert.equal(await page.locator('.vuo-table-entry').count(), 1);
  });

  test('entries are coerced: a lone e is a 0 % cut, 150 is 100 %, −150 is −100 %; doses per day are whole and at least 1', async (t) => {
    const { page } = await openGenerated(t);
    const cases = [
      // [position, column, typed, shown]
      [3, 'cut', 'e', '0.0%'],
      [4, 'cut', '', '0.0%'],
      [2, 'cut', '-150', '-100.0%'],
      [1, 'dosesPerDay', '0', '1'],
      [0, 'dosesPerDay', '-3', '1'],
      [2, 'dosesPerDay', '2.7', '2'],
      // A 100 % cut is also far faster than the guidance: the cell carries the pace mark.
      [5, 'cut', '150', '100.0%⚠'],
    ];
    for (const [position, key, typed, shown] of cases) {
      await typeInto(page, position, key, typed);
      assert.equal(await cellAt(page, position, key).innerText(), shown, `${key} "${typed}" on row ${position}`);
    }
    // A hold on step 3 repeats step 2's amount; a cut of 100 % ends the plan at 0 mg there.
    assert.equal(await cellAt(page, 3, 'dose').innerText(), await cellAt(page, 2, 'dose').innerText());
    assert.equal(await cellAt(page, 2, 'dose').innerText(), '14.25');
    assert.deepEqual(await columnTexts(page, 'step'), ['Initial', '1', '2', '3', '4', '5JUMP']);
    assert.equal(await cellAt(page, 5, 'dose').innerText(), '0.00');
  });

  test('comments: a pasted second line shows as one, Enter and Shift+Enter commit, the writing direction follows the text', async (t) => {
    const { page } = await openGenerated(t);
    await page.context().grantPermissions(['clipboard-read', 'clipboard-write']);
    await box(page, 1, 'comment').click();
    const comment = entry(page, 1, 'comment');
    assert.deepEqual(
      await comment.evaluate((area) => [
        area.tagName,
        area.rows,
        area.dir,
        getComputedStyle(area).textAlign,
        getComputedStyle(area).resize,
      ]),
      ['TEXTAREA', 2, 'auto', 'start', 'vertical'],
    );
    await comment.press('Control+A');
    await page.evaluate(() => navigator.clipboard.writeText('Halved the morning dose\nSlept badly'));
    await comment.press('Control+V');
    await comment.press('Enter');
    const shown = cellAt(page, 1, 'comment').getByRole('button');
    assert.equal(await shown.innerText(), 'Halved the morning dose\nSlept badly');
    const lineHeight = await shown.evaluate((element) => parseFloat(getComputedStyle(element).lineHeight) || 19);
    assert.ok((await shown.evaluate((element) => element.clientHeight)) >= 2 * lineHeight - 2);

    await typeInto(page, 2, 'comment', 'שלום', 'Shift+Enter');
    assert.equal(await cellAt(page, 2, 'comment').innerText(), 'שלום');
    assert.equal(
      await box(page, 2, 'comment').evaluate((element) => getComputedStyle(element).unicodeBidi),
      'plaintext',
    );
    // Emptied: the dash again.
    await typeInto(page, 2, 'comment', '');
    assert.equal(await cellAt(page, 2, 'comment').innerText(), '—');
  });

  test('undo and redo in the header step back and forth across edits of different cells', async (t) => {
    const { page } = await openGenerated(t);
    const snapshot = () => Promise.all(['cut', 'dose', 'dosesPerDay', 'comment'].map((key) => columnTexts(page, key)));
    const generated = await snapshot();
    await typeInto(page, 2, 'cut', '10');
    const afterCut = await snapshot();
    await typeInto(page, 2, 'comment', 'Bigger cut');
    const afterComment = await snapshot();
    assert.notDeepEqual(afterCut, generated);

    await undo(page).click();
    assert.deepEqual(await snapshot(), afterCut);
    await undo(page).click();
    assert.deepEqual(await snapshot(), generated);
    await redo(page).click();
    await redo(page).click();
    assert.deepEqual(await snapshot(), afterComment);
    assert.equal(await redo(page).isDisabled(), true);
  });
});

describe('schedule table: the date of a step', () => {
  const dateBox = (page, position) => cellAt(page, position, 'date').getByRole('button');
  const dateOf = (page, position) => dateBox(page, position).innerText();
  const picker = (page) => page.getByRole('dialog', { name: /^Date of step/ });

  test("a click opens the calendar on the step's date; browsing changes nothing; a day out of order is refused, a day between is taken", async (t) => {
    const { page } = await openGenerated(t);
    const boxes = answerBoxes(page);
    await dateBox(page, 2).click();
    assert.equal(
      await picker(page).getByRole('gridcell', { name: 'Sunday 15 March 2026' }).getAttribute('aria-selected'),
      'true',
    );
    await picker(page).getByRole('gridcell', { name: 'Sunday 1 March 2026' }).click();
    assert.deepEqual(boxes, ['Date must be after the previous step']);
    assert.equal(await dateOf(page, 2), '15th Mar 2026');

    await dateBox(page, 2).click();
    await picker(page).getByRole('button', { name: 'Next month' }).click();
    assert.equal(await dateOf(page, 2), '15th Mar 2026');
    await picker(page).getByRole('gridcell', { name: 'Wednesday 15 April 2026' }).click();
    assert.deepEqual(boxes.slice(1), ['Date must be before the next step']);
    assert.equal(await dateOf(page, 2), '15th Mar 2026');

    await dateBox(page, 2).click();
    await picker(page).getByRole('gridcell', { name: 'Friday 20 March 2026' }).click();
    assert.equal(boxes.length, 2);
    assert.equal(await cellAt(page, 2, 'date').innerText(), '20th Mar 2026\n+19d');
    assert.equal(await cellAt(page, 3, 'date').innerText(), '29th Mar 2026\n+9d');
    assert.equal(await cellAt(page, 2, 'day').innerText(), 'Fri');
    await undo(page).click();
    assert.equal(await dateOf(page, 2), '15th Mar 2026');
  });

  test('a right-click opens the date menu, not the calendar; the page does not scroll', async (t) => {
    const { page } = await openGenerated(t);
    await dateBox(page, 3).scrollIntoViewIfNeeded();
    const scrolled = () => page.evaluate(() => [scrollY, document.querySelector('.vuo-schedule__scroll').scrollTop]);
    const before = await scrolled();
    await dateBox(page, 3).click({ button: 'right' });
    assert.equal(await page.getByRole('menu').locator('.vuo-table-menu__title').innerText(), 'Fill dates from step 3');
    assert.equal(await picker(page).count(), 0);
    assert.deepEqual(await scrolled(), before);
  });
});
