// The schedule table as drawn from the real core: columns, headings, help
// texts, formats, the Initial row, highlights, hidden columns and scrolling.
import assert from 'node:assert/strict';
import { describe, test } from 'node:test';
import { startAgreed, useBrowser } from './support/app.mjs';
import {
  eventually,
  eventuallyAttribute,
  eventuallyCount,
  eventuallyInnerText,
  eventuallyPasses,
} from './support/eventually.mjs';
import { cellAt, columnTexts, openGenerated, rowAt, screenshotOf, SETUP, STORE_KEY } from './table-fixtures.mjs';

useBrowser();

const HEADINGS = [
  ['Step', null],
  ['Date', null],
  ['Diary', 'Click to add/edit diary.'],
  ['Day', null],
  ['% Cut', '% reduction from previous'],
  ['Daily Active Ingredient (mg)', 'Total daily active ingredient.'],
  ['Doses/Day', 'Number of daily doses.'],
  ['API Per Dose (mg)', 'Amount in each dose.'],
  [
    'Total Daily Pill Wt (mg)',
    'The total combined weight (in mg) of your pills, powder, or crumbs for the entire day. This applies to this step and all subsequent days until the next reduction.',
  ],
  [
    'Pill Wt/Dose (mg)',
    'IMPORTANT: The specific weight (in mg) of pills, powder, or crumbs you need to prepare and take for each individual dose.',
  ],
  ['Total Daily Liquid', 'The starting total volume of liquid (in ml) that you prepare for the entire day.'],
  [
    'Total Daily ML Removal',
    'The volume of liquid in milliliters to remove and discard from your total daily preparation to achieve the correct dose.',
  ],
  ['ML Per Dose', 'IMPORTANT: The calculated volume of liquid (in ml) you should drink for each individual dose.'],
  ['% Left', 'The percentage of the original starting dose that remains at this step.'],
  ['Comment', null],
  ['', null],
];
const DRY_OR_LIQUID = [
  'Total Daily Pill Wt (mg)',
  'Pill Wt/Dose (mg)',
  'Total Daily Liquid',
  'Total Daily ML Removal',
  'ML Per Dose',
];

/**
 * Each heading as [its words joined by spaces, whether it has a help mark];
 * each word is drawn on a line of its own (a narrow column may break a word
 * after a slash, so a word's text is that of its parts, without the mark).
 */
const labels = (page) =>
  page.locator('.vuo-schedule-table thead th').evaluateAll((cells) =>
    cells.map((th) => {
      const words = [...th.querySelectorAll('.vuo-th-word')];
      const lines = new Set(words.map((word) => word.getBoundingClientRect().top));
      if (lines.size !== words.length) throw new Error(`words of "${th.textContent}" share a line`);
      return [
        words
          .map((word) =>
            [...word.childNodes]
              .map((node) =>
                node.nodeType === Node.TEXT_NODE ? node.textContent : (node.firstChild?.textContent ?? ''),
              )
              .join(''),
          )
          .join(' '),
        th.querySelector('.vuo-header-tooltip__mark') !== null,
      ];
    }),
  );

/** The heading row's bubbles that show: [the column they stand in, their text]. */
const bubbles = (page) =>
  page
    .locator('.vuo-schedule-table thead [role="tooltip"]')
    .evaluateAll((shown) =>
      shown.map((bubble) => [[...bubble.closest('tr').children].indexOf(bubble.closest('th')), bubble.innerText]),
    );

/** Each heading's words, and its help text as its "?" opens it (null without one). */
async function headings(page) {
  const result = [];
  for (const [index, [label, hasHelp]] of (await labels(page)).entries()) {
    let help = null;
    if (hasHelp) {
      const mark = page.locator('.vuo-schedule-table thead th').nth(index).locator('.vuo-header-tooltip__mark');
      await mark.click();
      // Its own bubble, and it alone.
      [[, help]] = await eventually(
        () => bubbles(page),
        (shown) => shown.length === 1 && shown[0][0] === index,
        `the help of "${label}"`,
      );
      await mark.click();
    }
    result.push([label, help]);
  }
  await page.mouse.move(0, 0);
  return result;
}

const cellTexts = (page, position) =>
  rowAt(page, position)
    .locator('td')
    .evaluateAll((cells) => cells.map((cell) => cell.innerText.trim()));

/** A line's background, as its cells carry it (the cells that stay in view must hide what scrolls under them). */
const background = (row) => row.locator('td.vuo-col-dose').evaluate((cell) => getComputedStyle(cell).backgroundColor);

describe('schedule table: what it shows', () => {
  test('the default plan: sixteen columns with their headings and help texts, a step in its formats, the Initial row', async (t) => {
    const { page } = await openGenerated(t);
    assert.deepEqual(await headings(page), HEADINGS);
    await eventually(
      () =>
        page
          .locator('.vuo-schedule-table thead th')
          .first()
          .evaluate((th) => getComputedStyle(th).textTransform),
      'uppercase',
    );

    await eventually(
      () => cellTexts(page, 1),
      [
        '1',
        '1st Mar 2026\n+1d',
        '📅',
        'Sun',
        '5.0%',
        '7.13',
        '2',
        '3.56',
        '190',
        '95',
        '285.00',
        '15.00',
        '142.50',
        '95.0%',
        '← First cut',
        '×',
      ],
    );
    await eventuallyInnerText(cellAt(page, 2, 'date'), '15th Mar 2026\n+14d');
    // The bar is 70 px wide; its fill is the share left.
    await eventually(
      () =>
        cellAt(page, 1, 'left')
          .locator('.vuo-share-bar__fill')
          .evaluate((fill) => [fill.parentElement.offsetWidth, fill.getBoundingClientRect().width]),
      [70, 66.5],
    );
    const styles = () =>
      rowAt(page, 1).evaluate((row) =>
        ['pillPerDose', 'liquidPerDose', 'liquidRemove'].map((key) => {
          const style = getComputedStyle(row.querySelector(`td.vuo-col-${key}`));
          return [key, style.fontWeight, style.color];
        }),
      );
    // Dark teal and dark red: 4.5:1 on white and on the amber of the jump rows.
    await eventually(styles, [
      ['pillPerDose', '700', 'rgb(17, 94, 89)'],
      ['liquidPerDose', '700', 'rgb(17, 94, 89)'],
      ['liquidRemove', '400', 'rgb(185, 28, 28)'],
    ]);

    // The Initial row: no cut to edit, a greyed date that is never picked, no delete button.
    await eventually(
      async () => (await cellTexts(page, 0)).slice(0, 5),
      ['Initial', '28th Feb 2026', '📅', 'Sat', '—'],
    );
    await eventuallyCount(cellAt(page, 0, 'cut').locator('[role="button"], input'), 0);
    const baseline = cellAt(page, 0, 'date').locator('.vuo-table-box');
    await eventuallyAttribute(baseline, 'title', 'Baseline date');
    // Greyed, yet readable (4.5:1 on its light blue).
    await eventually(
      () => baseline.evaluate((box) => [getComputedStyle(box).color, getComputedStyle(box).opacity]),
      ['rgb(71, 85, 105)', '1'],
    );
    await eventuallyCount(cellAt(page, 0, 'delete').locator('button'), 0);
    await eventuallyAttribute(cellAt(page, 0, 'dosesPerDay').getByRole('button'), 'title', 'Click to edit');
    await eventuallyInnerText(cellAt(page, 0, 'comment').getByRole('button'), 'Initial Amount');
    await eventuallyAttribute(
      cellAt(page, 1, 'date').locator('.vuo-table-box'),
      'title',
      'Click to pick date, or type one',
    );

    // Highlights: the Initial row pale teal, the row at the jump dose amber with its badge, others none.
    await eventually(() => background(rowAt(page, 0)), 'rgb(240, 253, 250)');
    await eventually(() => background(rowAt(page, 1)), 'rgb(255, 255, 255)');
    await screenshotOf(page, page.locator('.vuo-schedule'), 'table-default-plan');
    const last = rowAt(page, 53);
    await last.scrollIntoViewIfNeeded();
    await eventuallyInnerText(last.locator('td.vuo-col-step'), '53JUMP');
    await eventually(() => background(last), 'rgb(253, 230, 138)');
    await eventually(
      () => columnTexts(page, 'step').then((steps) => steps.filter((s) => s.includes('JUMP'))),
      ['53JUMP'],
    );
  });

  test('hiding the dry and the liquid columns leaves eleven; each switch shows its own again', async (t) => {
    const { page } = await openGenerated(t);
    const shown = async () => (await labels(page)).map(([label]) => label);
    await page.getByLabel('Show Dry Columns').uncheck();
    await eventually(
      shown,
      HEADINGS.map(([label]) => label).filter((label) => !DRY_OR_LIQUID.slice(0, 2).includes(label)),
    );
    await page.getByLabel('Show Liquid Columns').uncheck();
    await eventually(
      shown,
      HEADINGS.map(([label]) => label).filter((label) => !DRY_OR_LIQUID.includes(label)),
    );
    await eventuallyCount(rowAt(page, 1).locator('td'), 11);
    await screenshotOf(page, page.locator('.vuo-schedule'), 'table-dry-and-liquid-hidden');
    await page.getByLabel('Show Liquid Columns').check();
    await eventually(
      async () => (await shown()).slice(8, 11),
      ['Total Daily Liquid', 'Total Daily ML Removal', 'ML Per Dose'],
    );
    await page.getByLabel('Show Dry Columns').check();
    await eventuallyCount(rowAt(page, 1).locator('td'), 16);
  });

  test('a plan without rows: the heading row only, and "+ Add Row" disabled', async (t) => {
    const { page } = await startAgreed(t);
    const plan = {
      id: 'p',
      name: 'Empty',
      createdAt: '2026-02-20T09:00:00.000Z',
      updatedAt: '2026-02-20T09:00:00.000Z',
    };
    await page.evaluate(
      ([key, text]) => localStorage.setItem(key, text),
      [STORE_KEY, JSON.stringify({ p: { ...plan, setup: SETUP, rows: [], diary: {} } })],
    );
    await page.reload();
    await page.getByRole('button', { name: 'Open' }).click();
    await page.locator('.vuo-schedule-table thead').waitFor();
    await eventuallyCount(page.locator('.vuo-schedule-table thead th'), 16);
    await eventuallyCount(page.locator('.vuo-schedule-table tbody tr'), 0);
    const add = page.getByRole('button', { name: '+ Add Row' });
    await eventually(() => add.isDisabled(), true);
    await eventually(
      () => add.evaluate((button) => [getComputedStyle(button).opacity, getComputedStyle(button).cursor]),
      ['0.45', 'not-allowed'],
    );
    await page.getByRole('button', { name: 'Generate', exact: true }).click();
    await eventually(() => add.isEnabled(), true);
  });

  test('values without a finite result (a starting amount of 0) read n/a, in the cells and in the bar', async (t) => {
    const { page } = await openGenerated(t, { initialActiveDose: 0 });
    await eventually(async () => (await cellTexts(page, 0)).slice(10, 14), ['n/a', 'n/a', 'n/a', 'n/a']);
    await eventually(
      () =>
        cellAt(page, 0, 'left')
          .locator('.vuo-share-bar__fill')
          .evaluate((fill) => fill.offsetWidth),
      0,
    );
  });

  test('a long plan scrolls in a box as tall as the window below the header, under its heading row; every row can be reached', async (t) => {
    // A cut of 0 never reaches the jump dose: 1,000 steps.
    const { page } = await openGenerated(t, { defaultRate: 0 });
    const scroller = page.locator('.vuo-schedule__scroll');
    await eventuallyPasses(
      () =>
        scroller.evaluate((element) => ({
          height: element.offsetHeight,
          scrollHeight: element.scrollHeight,
          below: innerHeight - document.querySelector('.vuo-header').offsetHeight,
        })),
      (box) => {
        // The window's height but for the header and a margin: the page scrolls it into view whole.
        assert.ok(box.height <= box.below && box.height >= box.below - 30, JSON.stringify(box));
        assert.ok(box.scrollHeight > 40 * box.height, JSON.stringify(box));
      },
    );

    // Every heading stays at the top of the scroll area, above the rows.
    const headingTops = () =>
      page.locator('.vuo-schedule-table thead th').evaluateAll((cells) => {
        const scroller = document.querySelector('.vuo-schedule__scroll');
        const area = scroller.getBoundingClientRect().top + scroller.clientTop;
        return [...new Set(cells.map((cell) => Math.round(cell.getBoundingClientRect().top - area)))];
      });
    await eventually(headingTops, [0]);
    await scroller.evaluate((element) => (element.scrollTop = element.scrollHeight / 2));
    await eventually(headingTops, [0], 'the heading row stays while the rows scroll');
    await scroller.scrollIntoViewIfNeeded();
    const covering = () =>
      page.evaluate(() => {
        const heading = document.querySelector('.vuo-schedule-table thead th.vuo-col-dose').getBoundingClientRect();
        return document
          .elementFromPoint(heading.left + heading.width / 2, heading.top + heading.height / 2)
          ?.closest('th')?.className;
      });
    await eventually(covering, 'vuo-col-dose', 'the heading is drawn over the rows under it');
    // The rows in view are drawn, in order, with their own values.
    await eventuallyPasses(
      () =>
        page
          .locator('.vuo-schedule-table tbody tr[data-position]')
          .evaluateAll((rows) => rows.map((row) => Number(row.querySelector('td.vuo-col-step').innerText))),
      (middle) => {
        assert.ok(middle.length > 5 && middle.every((id, i) => i === 0 || id === middle[i - 1] + 1), String(middle));
        assert.ok(middle[0] > 400 && middle[0] < 600, String(middle[0]));
      },
    );
    const inView = () =>
      page.locator('.vuo-schedule-table tbody tr[data-position]').evaluateAll((rows) => {
        const area = document.querySelector('.vuo-schedule__scroll').getBoundingClientRect();
        return rows.filter((row) => {
          const r = row.getBoundingClientRect();
          return r.bottom > area.top && r.top < area.bottom;
        }).length;
      });
    await eventually(inView, (count) => count >= 8, 'rows in view');

    // The rows drawn near the end make the scroll area's height exact: scrolled to its end until the last shows.
    await eventually(
      () =>
        scroller.evaluate((element) => {
          element.scrollTop = element.scrollHeight;
          return element.querySelector('tr[data-position="1000"]') !== null;
        }),
      true,
      'the last step drawn',
    );
    await eventuallyInnerText(cellAt(page, 1000, 'date'), '15th Jun 2064\n+14d');
  });
});
