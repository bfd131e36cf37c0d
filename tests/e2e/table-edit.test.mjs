// Editing the schedule table's cells against the real core: the entries,
// Enter/Escape/leaving, the clamps, comments, undo/redo, and the date field.
import assert from 'node:assert/strict';
import { describe, test } from 'node:test';
import { useBrowser } from './support/app.mjs';
import {
  eventually,
  eventuallyAttribute,
  eventuallyCount,
  eventuallyInnerText,
  eventuallyPasses,
  eventuallyValue,
} from './support/eventually.mjs';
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
    await eventually(
      () =>
        cut.evaluate((input) => [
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
    await eventuallyInnerText(cellAt(page, 1, 'cut'), '4.8%');
    await eventuallyInnerText(cellAt(page, 1, 'dose'), '7.14'); // 7.5 less 4.75 %
    await box(page, 1, 'cut').click();
    await eventuallyValue(entry(page, 1, 'cut'), '4.75');

    // Escape: no change, no history.
    await entry(page, 1, 'cut').press('Control+A');
    await page.keyboard.type('9');
    await entry(page, 1, 'cut').press('Escape');
    await eventuallyCount(cellAt(page, 1, 'cut').locator('input'), 0);
    assert.equal(await cellAt(page, 1, 'cut').innerText(), '4.8%', 'the cut as it was');

    // Leaving by a click elsewhere, and by Tab, commits as Enter does.
    await typeInto(page, 1, 'dosesPerDay', '3', null);
    const doses = entry(page, 1, 'dosesPerDay');
    await eventually(
      () => doses.evaluate((input) => [input.type, input.inputMode, input.offsetWidth]),
      ['text', 'decimal', 40],
    );
    await page.locator('.vuo-schedule__title').click();
    await eventuallyInnerText(cellAt(page, 1, 'dosesPerDay'), '3');
    await eventuallyInnerText(cellAt(page, 1, 'perDose'), '2.38'); // 7.14375 / 3
    await typeInto(page, 2, 'dosesPerDay', '4', 'Tab');
    await eventuallyInnerText(cellAt(page, 2, 'dosesPerDay'), '4');

    // Starting another cell ends the one being edited, with its text.
    await typeInto(page, 2, 'comment', 'Felt fine', null);
    await box(page, 4, 'cut').click();
    await eventuallyInnerText(cellAt(page, 2, 'comment'), 'Felt fine');
    await eventuallyValue(entry(page, 4, 'cut'), '5');
    await eventuallyCount(page.locator('.vuo-table-entry'), 1);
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
      await eventuallyInnerText(cellAt(page, position, key), shown, `${key} "${typed}" on row ${position}`);
    }
    // A hold on step 3 repeats step 2's amount; a cut of 100 % ends the plan at 0 mg there.
    await eventuallyInnerText(cellAt(page, 2, 'dose'), '14.25');
    await eventuallyInnerText(cellAt(page, 3, 'dose'), '14.25');
    await eventually(() => columnTexts(page, 'step'), ['Initial', '1', '2', '3', '4', '5JUMP']);
    await eventuallyInnerText(cellAt(page, 5, 'dose'), '0.00');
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
    await eventuallyInnerText(shown, 'Halved the morning dose\nSlept badly');
    await eventuallyPasses(
      () => shown.evaluate((element) => [element.clientHeight, parseFloat(getComputedStyle(element).lineHeight) || 19]),
      ([height, lineHeight]) => assert.ok(height >= 2 * lineHeight - 2, `${height} px for lines of ${lineHeight} px`),
    );

    await typeInto(page, 2, 'comment', 'שלום', 'Shift+Enter');
    await eventuallyInnerText(cellAt(page, 2, 'comment'), 'שלום');
    await eventually(
      () => box(page, 2, 'comment').evaluate((element) => getComputedStyle(element).unicodeBidi),
      'plaintext',
    );
    // Emptied: the dash again.
    await typeInto(page, 2, 'comment', '');
    await eventuallyInnerText(cellAt(page, 2, 'comment'), '—');

    // A paste longer than a comment keeps: the entry shows what is kept, the cell its first part.
    await box(page, 3, 'comment').click();
    await entry(page, 3, 'comment').focus();
    await page.keyboard.insertText('c'.repeat(2500));
    await eventually(() => entry(page, 3, 'comment').evaluate((area) => area.value.length), 2000);
    await eventuallyInnerText(
      cellAt(page, 3, 'comment').getByRole('status'),
      `Only 2000 characters fit in a comment: “${'c'.repeat(40)}…” (500 characters in all) was left out.`,
    );
    await entry(page, 3, 'comment').press('Enter');
    await eventuallyInnerText(cellAt(page, 3, 'comment'), `${'c'.repeat(300)}…`);
  });

  test('undo and redo in the header step back and forth across edits of different cells', async (t) => {
    const { page } = await openGenerated(t);
    const snapshot = () => Promise.all(['cut', 'dose', 'dosesPerDay', 'comment'].map((key) => columnTexts(page, key)));
    const generated = await snapshot();
    await typeInto(page, 2, 'cut', '10');
    await eventuallyInnerText(cellAt(page, 2, 'cut'), '10.0%');
    const afterCut = await snapshot();
    await typeInto(page, 2, 'comment', 'Bigger cut');
    await eventuallyInnerText(cellAt(page, 2, 'comment'), 'Bigger cut');
    const afterComment = await snapshot();
    assert.notDeepEqual(afterCut, generated);

    await undo(page).click();
    await eventually(snapshot, afterCut, 'after one undo');
    await undo(page).click();
    await eventually(snapshot, generated, 'after two');
    await redo(page).click();
    await redo(page).click();
    await eventually(snapshot, afterComment, 'after two redos');
    await eventually(() => redo(page).isDisabled(), true);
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
    await eventuallyAttribute(
      picker(page).getByRole('gridcell', { name: 'Sunday 15 March 2026' }),
      'aria-selected',
      'true',
    );
    await picker(page).getByRole('gridcell', { name: 'Sunday 1 March 2026' }).click();
    await eventually(() => boxes, ['Date must be after the previous step']);
    assert.equal(await dateOf(page, 2), '15th Mar 2026', 'refused, the date stays');

    await dateBox(page, 2).click();
    await picker(page).getByRole('button', { name: 'Next month' }).click();
    await picker(page).getByRole('gridcell', { name: 'Wednesday 15 April 2026' }).waitFor();
    assert.equal(await dateOf(page, 2), '15th Mar 2026', 'browsed, the date stays');
    await picker(page).getByRole('gridcell', { name: 'Wednesday 15 April 2026' }).click();
    await eventually(() => boxes.slice(1), ['Date must be before the next step']);
    assert.equal(await dateOf(page, 2), '15th Mar 2026', 'refused, the date stays');

    await dateBox(page, 2).click();
    await picker(page).getByRole('gridcell', { name: 'Friday 20 March 2026' }).click();
    await eventuallyInnerText(cellAt(page, 2, 'date'), '20th Mar 2026\n+19d');
    await eventuallyInnerText(cellAt(page, 3, 'date'), '29th Mar 2026\n+9d');
    await eventuallyInnerText(cellAt(page, 2, 'day'), 'Fri');
    assert.equal(boxes.length, 2, 'taken without a message');
    await undo(page).click();
    await eventually(() => dateOf(page, 2), '15th Mar 2026');
  });

  test('a right-click opens the date menu, not the calendar; the page does not scroll', async (t) => {
    const { page } = await openGenerated(t);
    await dateBox(page, 3).scrollIntoViewIfNeeded();
    const scrolled = () => page.evaluate(() => [scrollY, document.querySelector('.vuo-schedule__scroll').scrollTop]);
    const before = await scrolled();
    await dateBox(page, 3).click({ button: 'right' });
    await eventuallyInnerText(page.getByRole('menu').locator('.vuo-table-menu__title'), 'Fill dates from step 3');
    // With the menu drawn: no calendar opened with it, and the page where it was.
    assert.equal(await picker(page).count(), 0);
    assert.deepEqual(await scrolled(), before);
  });
});
