// The step diary against the real core: the button, the dialog that always
// saves, the hover preview and the lines it prints.
import assert from 'node:assert/strict';
import { describe, test } from 'node:test';
import { screenshot, useBrowser } from './support/app.mjs';
import { eventually, eventuallyCount, eventuallyInnerText, eventuallyValue } from './support/eventually.mjs';
import { showAs } from './support/media.mjs';
import { cellAt, openGenerated, screenshotOf } from './table-fixtures.mjs';

useBrowser();

const SMALL_WINDOW = { viewport: { width: 1280, height: 768 } };
const diaryButton = (page, position) => cellAt(page, position, 'diary').getByRole('button', { name: 'Diary' });
const dialog = (page) => page.getByRole('dialog');
const notes = (page) => dialog(page).getByLabel('Diary notes');
const preview = (page) => page.getByRole('tooltip').filter({ hasText: /^Diary/ });
const undo = (page) => page.getByRole('button', { name: 'Undo' });
const redo = (page) => page.getByRole('button', { name: 'Redo' });

async function writeDiary(page, position, text, close = 'Save') {
  await diaryButton(page, position).click();
  await notes(page).fill(text);
  if (close === 'backdrop') await page.mouse.click(5, 5);
  else
    await dialog(page)
      .getByRole('button', { name: close === '✕' ? 'Close' : close })
      .click();
  await dialog(page).waitFor({ state: 'detached' });
}

/**
 * How many steps back the history goes (undone and redone again to count).
 * The buttons' states are read at once: an undo is done within its click.
 */
async function undoDepth(page) {
  let depth = 0;
  while (await undo(page).isEnabled()) {
    await undo(page).click();
    depth++;
  }
  for (let i = 0; i < depth; i++) await redo(page).click();
  return depth;
}

const look = (locator) =>
  locator.evaluate((element) => {
    const style = getComputedStyle(element);
    return [
      element.textContent,
      element.offsetWidth,
      element.offsetHeight,
      style.backgroundColor,
      style.borderTopColor,
    ];
  });

const TWELVE_LINES = Array.from({ length: 12 }, (_, i) => `Day ${i + 1}: note ${i + 1}`).join('\n');

describe('step diary', () => {
  test('the button, and the dialog: range label, its line, an empty area; Save keeps the text exactly as typed', async (t) => {
    const { page } = await openGenerated(t);
    await eventually(() => look(diaryButton(page, 1)), ['📅', 28, 28, 'rgb(255, 255, 255)', 'rgb(100, 116, 139)']);
    await diaryButton(page, 1).click();
    await eventuallyInnerText(dialog(page).getByRole('heading'), 'Diary from 1st Mar 2026 until 15th Mar 2026');
    await dialog(page).getByText('Free text notes for this taper step interval.', { exact: true }).waitFor();
    await eventually(
      () =>
        notes(page).evaluate((area) => [
          area.value,
          area.placeholder,
          area.offsetHeight,
          getComputedStyle(area).resize,
          document.activeElement === area,
        ]),
      // The focus starts in the notes, ready for typing.
      ['', 'Write notes here…', 240, 'vertical', true],
    );
    const card = () => dialog(page).evaluate((element) => [element.offsetWidth, getComputedStyle(element).maxHeight]);
    await eventually(card, [600, `${Math.round(0.85 * 860 * 100) / 100}px`]);
    await eventually(() => dialog(page).getByRole('button').allInnerTexts(), ['✕', 'Save']);

    const typed = '  Dizzy in the morning\n\n  Better by evening  ';
    await notes(page).fill(typed);
    await screenshotOf(page, dialog(page), 'diary-dialog');
    await dialog(page).getByText('Free text notes for this taper step interval.').click();
    assert.equal(await dialog(page).count(), 1, 'a click in the dialog leaves it open');
    await dialog(page).getByRole('button', { name: 'Save' }).click();
    await eventuallyCount(dialog(page), 0);
    await eventually(() => look(diaryButton(page, 1)), ['📝', 28, 28, 'rgb(220, 252, 231)', 'rgb(22, 163, 74)']);
    await diaryButton(page, 1).click();
    await eventuallyValue(notes(page), typed);
    await dialog(page).getByRole('button', { name: 'Close' }).click();
    await eventuallyCount(dialog(page), 0);

    // The last step's interval has no end.
    await diaryButton(page, 53).click();
    await eventuallyInnerText(dialog(page).getByRole('heading'), 'Diary from 27th Feb 2028 onward');
  });

  test('a pasted text longer than a diary keeps shows what is kept, and exactly that is saved', async (t) => {
    const { page } = await openGenerated(t);
    await diaryButton(page, 1).click();
    await notes(page).focus();
    // Pasted: the browser's own insertion, which the box's limit applies to.
    await page.keyboard.insertText(`${'a'.repeat(19_999)}bc`);
    await eventually(() => notes(page).evaluate((area) => area.value.length), 20_000);
    await eventuallyInnerText(
      dialog(page).getByRole('status'),
      'Only 20000 characters fit in a diary: “c” was left out.',
      'said beside the text',
    );
    await dialog(page).getByRole('button', { name: 'Save' }).click();
    await eventuallyCount(dialog(page), 0);
    await diaryButton(page, 1).click();
    await eventuallyValue(notes(page), `${'a'.repeat(19_999)}b`);
  });

  test('✕ and the backdrop save too: one history state the first time, none when nothing changed', async (t) => {
    const { page } = await openGenerated(t);
    const depth = await undoDepth(page);
    await diaryButton(page, 2).click();
    await dialog(page).getByRole('button', { name: 'Close' }).click();
    await dialog(page).waitFor({ state: 'detached' });
    assert.equal(await undoDepth(page), depth + 1, 'a step without a diary gets an empty one');
    await diaryButton(page, 2).click();
    await dialog(page).getByRole('button', { name: 'Close' }).click();
    await dialog(page).waitFor({ state: 'detached' });
    assert.equal(await undoDepth(page), depth + 1);
    await eventuallyInnerText(diaryButton(page, 2), '📅');

    await writeDiary(page, 3, 'Kept by the backdrop', 'backdrop');
    await eventuallyInnerText(diaryButton(page, 3), '📝');
    await writeDiary(page, 4, 'Kept by the cross', '✕');
    await eventuallyInnerText(diaryButton(page, 4), '📝');
    assert.equal(await undoDepth(page), depth + 3);

    // Only white space counts as no diary: no preview, nothing to print.
    await writeDiary(page, 5, '   \n\n \t ');
    await eventuallyInnerText(diaryButton(page, 5), '📅');
    await diaryButton(page, 5).hover();
    // A diary's preview comes as the pointer enters (see the next test): none comes for this one.
    assert.equal(await preview(page).count(), 0);
    await eventuallyCount(cellAt(page, 5, 'diary').locator('.vuo-diary-print'), 0);

    // Deleting the step drops its diary; undo brings it back.
    await cellAt(page, 3, 'delete').getByRole('button').click();
    await eventuallyInnerText(cellAt(page, 3, 'step'), '4');
    await undo(page).click();
    await eventuallyInnerText(cellAt(page, 3, 'step'), '3');
    await diaryButton(page, 3).click();
    await eventuallyValue(notes(page), 'Kept by the backdrop');
  });

  test('the hover preview: first 10 lines at the pointer, above everything, gone when the pointer leaves button and preview', async (t) => {
    const { page } = await openGenerated(t, {}, SMALL_WINDOW);
    await writeDiary(page, 1, TWELVE_LINES);
    await diaryButton(page, 1).evaluate((element) => element.scrollIntoView({ block: 'center' }));
    await diaryButton(page, 1).hover();
    await preview(page).waitFor();
    await screenshot(page, 'diary-hover-preview');
    await eventually(
      () => preview(page).locator('.vuo-diary-hover__line').allInnerTexts(),
      TWELVE_LINES.split('\n').slice(0, 10),
    );
    await eventually(
      () =>
        preview(page).evaluate((card) => {
          const style = getComputedStyle(card);
          return [
            card.parentElement === document.body,
            style.position,
            Number(style.zIndex) > 1000,
            style.backdropFilter.startsWith('blur'),
            style.backgroundColor,
            card.offsetWidth,
            card.querySelector('.vuo-diary-hover__title').textContent,
            card.querySelector('.vuo-diary-hover__label').textContent,
            getComputedStyle(card.querySelector('.vuo-diary-hover__body')).maxHeight,
            card.classList.contains('no-print'),
          ];
        }),
      [
        true,
        'fixed',
        true,
        true,
        'rgba(255, 255, 255, 0.98)',
        380,
        'Diary',
        'Diary from 1st Mar 2026 until 15th Mar 2026',
        '260px',
        true,
      ],
    );

    // Leaving the button for the preview keeps it; leaving the preview removes it.
    const button = await diaryButton(page, 1).boundingBox();
    const card = await preview(page).boundingBox();
    await page.mouse.move(card.x + 40, card.y + 30, { steps: 4 });
    // Once the pointer is over the preview (the button left behind), the preview is still there.
    await eventually(() => preview(page).evaluate((element) => element.matches(':hover')), true);
    assert.equal(await preview(page).count(), 1);
    await page.mouse.move(card.x + card.width + 40, card.y - 30);
    await eventuallyCount(preview(page), 0);
    await page.mouse.move(button.x + 10, button.y + 10);
    await preview(page).waitFor();
    await page.mouse.move(button.x - 30, button.y + 10);
    await eventuallyCount(preview(page), 0);
  });

  test('where the preview stands: kept inside the right and bottom edges of the window', async (t) => {
    const { page } = await openGenerated(t, {}, SMALL_WINDOW);
    await writeDiary(page, 1, TWELVE_LINES);
    await diaryButton(page, 1).evaluate((element) => element.scrollIntoView({ block: 'center' }));
    // The pointer enters the button at a chosen window point (the button itself stands near the left).
    const enterAt = async (x, y) => {
      await diaryButton(page, 1).dispatchEvent('mouseover', { clientX: x, clientY: y, relatedTarget: null });
      // Where it first stands: it is placed as it opens, and moves no more.
      const corner = await preview(page).evaluate((card) => [
        card.getBoundingClientRect().left,
        card.getBoundingClientRect().top,
      ]);
      await diaryButton(page, 1).dispatchEvent('mouseout', { clientX: 1, clientY: 1, relatedTarget: null });
      await preview(page).waitFor({ state: 'detached' });
      return corner;
    };
    const cases = [
      // [pointer x, pointer y, left, top]
      [300, 100, 314, 114],
      [1280 - 100, 100, 888, 114], // 1280 − 380 − 12
      [300, 740, 314, 446], // 10 lines: 90 + 22 × 10 = 310 high; 768 − 310 − 12
      [1275, 765, 888, 446],
    ];
    for (const [x, y, left, top] of cases) assert.deepEqual(await enterAt(x, y), [left, top], `pointer at ${x}, ${y}`);
  });

  test('printed: the first 6 lines under the button, a backslash-n as a line break; nothing of it on screen', async (t) => {
    const { page } = await openGenerated(t);
    await writeDiary(page, 1, TWELVE_LINES);
    await writeDiary(page, 2, 'Took it with food\\nNo headache\n\n  Walked 2 km  ');
    const entry = (position) => cellAt(page, position, 'diary').locator('.vuo-diary-print');
    await eventually(() => entry(1).isVisible(), false);
    await showAs(page, 'print');
    await eventuallyInnerText(entry(1), TWELVE_LINES.split('\n').slice(0, 6).join('\n'));
    await eventuallyInnerText(entry(2), 'Took it with food\nNo headache\nWalked 2 km');
    await eventually(() => diaryButton(page, 1).isVisible(), false);
    await eventuallyCount(entry(3), 0);
  });
});
