// The calculator's setup panel on the real core: its fields and their
// coercions, the start-date box, Generate with its question, and Apply.
import assert from 'node:assert/strict';
import { describe, test } from 'node:test';
import { screenshot, startAgreed, useBrowser } from './support/app.mjs';
import {
  eventually,
  eventuallyCount,
  eventuallyInnerText,
  eventuallyPasses,
  eventuallyValue,
} from './support/eventually.mjs';
import { newPlan, openOnlyPlan, storedPlan, typeStartDate } from './support/plans.mjs';

useBrowser();

// In the setup panel: the table's column headings bear some of the same names.
const field = (page, label) => page.locator('.vuo-setup-panel').getByLabel(label, { exact: true });
const generateButton = (page) => page.getByRole('button', { name: 'Generate', exact: true });
const applyButton = (page) => page.getByRole('button', { name: 'Apply', exact: true });
const dateBox = (page) => page.getByRole('textbox', { name: 'Start Date', exact: true });
const chips = (page) => page.getByRole('group', { name: 'Summary' }).locator('span').allInnerTexts();
const steps = async (page) => (await chips(page))[0];
const focusedLabel = (page) => page.evaluate(() => document.activeElement?.labels?.[0]?.textContent ?? null);

const pickStartDate = typeStartDate;

async function generateDefault(page) {
  await pickStartDate(page, '2026-03-01');
  await generateButton(page).click();
  await page.getByRole('group', { name: 'Summary' }).waitFor();
}

/**
 * A plan as an earlier run stored it: five steps, 14 then 28 days apart, a
 * hand-written comment and a diary on step 2. Dates are written as local
 * midnight, as the store keeps them.
 */
async function openStoredPlan(page) {
  const rows = await page.evaluate(() => {
    const day = (y, m, d) => new Date(y, m - 1, d).toISOString();
    const row = (id, date, cut, dose, comment, diaryText) => ({
      id,
      isInitial: id === 0,
      date,
      dosesPerDay: 2,
      reductionPercent: cut,
      dose,
      pillWeight: (dose / 7.5) * 200,
      comment,
      ...(diaryText ? { diaryText } : {}),
    });
    return [
      row(0, day(2026, 2, 28), 0, 7.5, 'Initial Amount'),
      row(1, day(2026, 3, 1), 5, 7.125, '← First cut'),
      row(2, day(2026, 3, 15), 10, 6.4125, 'Held a week longer, "slow"', 'Slept badly.\nBetter by day 3.'),
      row(3, day(2026, 4, 12), 5, 6.091875, ''),
      row(4, day(2026, 4, 26), 5, 5.78728125, ''),
    ];
  });
  await openOnlyPlan(page, { ...storedPlan('p1', 'Stored plan'), rows });
  await page.getByRole('heading', { name: 'Initial Values' }).waitFor();
}

/** The plan as the export writes it (the browser's download, read from disk). */
async function exportedText(page) {
  const [download] = await Promise.all([
    page.waitForEvent('download'),
    page.getByRole('button', { name: 'Export CSV' }).click(),
  ]);
  const { readFile } = await import('node:fs/promises');
  return readFile(await download.path(), 'utf8');
}

describe('setup panel', () => {
  test("the fields in the core's order, with their help texts and the values of the default Setup", async (t) => {
    const { page } = await newPlan(t);
    const labels = await eventually(
      () =>
        page
          .locator('.vuo-setup-panel__grid > *')
          .evaluateAll((cells) => cells.map((cell) => cell.querySelector('label')?.textContent)),
      [
        'Daily Active Ingredient (mg)',
        'Pill Weight (mg/day)',
        'Liquid Volume (ml)',
        'Doses Per Day',
        'Dose times',
        'Start Date',
        'Cut method',
        'Interval between cuts (days)',
        'Default % cut',
        'Spread each cut over daily steps',
        'Jump Dose (mg)',
        'Show Liquid Columns',
        'Show Dry Columns',
        'Scale reads to (mg)',
        'Syringe graduation (ml)',
        'Syringe size (ml)',
        'Tablet strengths (mg)',
        'Date Format',
      ],
    );
    const typed = ['Daily Active Ingredient (mg)', 'Pill Weight (mg/day)', 'Liquid Volume (ml)', 'Doses Per Day'];
    const year = new Date(await page.evaluate(() => new Date())).getUTCFullYear();
    await eventuallyPasses(
      () =>
        Promise.all(
          [...typed, 'Dose times', 'Interval between cuts (days)', 'Default % cut', 'Jump Dose (mg)']
            .map((label) => field(page, label).inputValue())
            .concat(dateBox(page).inputValue()),
        ),
      (values) => {
        assert.deepEqual(values.slice(0, 8), ['7.5', '200', '300', '2', '', '14', '5', '0.5']);
        assert.match(values[8], new RegExp(`^\\d{1,2}(st|nd|rd|th) \\w+ ${year}$`));
      },
    );
    await eventually(() => field(page, 'Cut method').inputValue(), 'percent');
    await eventually(() => field(page, 'Spread each cut over daily steps').isChecked(), false);
    await eventuallyValue(field(page, 'Tablet strengths (mg)'), '', 'no tablets set');
    await eventually(() => field(page, 'Show Liquid Columns').isChecked(), true);
    await eventually(() => field(page, 'Show Dry Columns').isChecked(), true);
    await eventuallyValue(field(page, 'Scale reads to (mg)'), '', 'no scale set');
    await eventuallyValue(field(page, 'Syringe graduation (ml)'), '', 'no syringe set');
    await eventuallyValue(field(page, 'Syringe size (ml)'), '', 'no syringe size set');
    await eventually(
      () => field(page, 'Date Format').locator('option').allInnerTexts(),
      ['1st Mar 2026', 'DD/MM/YYYY', 'MM/DD/YYYY', 'YYYY-MM-DD', 'Mar 1, 2026', '1 Mar 2026'],
    );

    // Each "?" opens its help on a click, and it stays until clicked again.
    const help = [];
    for (const button of await page.locator('.vuo-setup-panel .vuo-info-tooltip__button').all()) {
      await button.click();
      await page.mouse.move(0, 0);
      const [text] = await eventually(
        () => page.getByRole('tooltip').allInnerTexts(),
        (texts) => texts.length === 1,
        `the help of button ${help.length + 1}, alone`,
      );
      help.push(text);
      await button.click();
      await page.mouse.move(0, 0);
      await eventuallyCount(page.getByRole('tooltip'), 0);
    }
    assert.equal(help.length, 16);
    assert.ok(help[0].startsWith('The active pharmaceutical dose you are currently taking per DAY'));
    assert.ok(help[1].endsWith('that weigh 100mg each in average - put 300'));
    assert.ok(
      help[2].startsWith(
        'Only important for liquid tapering. The total amount of liquid for the amount of active ingredient you consume a day.',
      ),
    );
    assert.equal(help[3], 'For example, if you take lorazepam 3 times a day - put 3');
    assert.match(help[4], /^The times of the day you take your doses, one for each dose/);
    assert.equal(help[5], 'Step 1 date (first cut). The baseline Initial row is automatically the day before.');
    assert.match(help[6], /^Percentage: each cut takes the same share of the amount before it/);
    assert.deepEqual(help.slice(7, 9), [
      'Initial default interval in days between dose reductions. This is used when generating the schedule and when adding new rows.',
      'Default percentage reduction used when you click Generate and when adding new rows. Example: 5 means a 5% cut per step.',
    ]);
    assert.match(help[9], /10% every 14 days becomes 14 daily cuts of about 0\.75%/);
    assert.ok(help[10].includes("(please check the 'Benzo Equiv. Table' tab), however lower is possible."));
    assert.match(help[11], /A change smaller than ten of these steps cannot be weighed reliably/);
    assert.match(help[12], /A change smaller than ten of these marks cannot be measured reliably/);
    assert.match(help[13], /more than 10 draws add up errors/);
    assert.match(help[14], /^The strengths of the tablets you have, in mg/);
    assert.ok(help[15].startsWith('The date displayed in the tapering plan.'));

    // Under every field, one line of what to type with an example; it describes the field.
    const hints = await eventually(
      () => page.locator('.vuo-setup-panel__grid .vuo-setup-hint').allInnerTexts(),
      (texts) => texts.length === 16,
      'the hints',
    );
    assert.equal(hints[1], 'All tablets of a day together, as weighed. Example: 3 × 100 mg → 300');
    assert.equal(hints[2], "The liquid a day's amount is dissolved in. Example: 100");
    assert.equal(hints[4], 'The time of each dose. Example: 08:00, 20:00. Empty: none');
    assert.equal(hints[11], 'What your scale reads to: 0.001 g or 1 mg. Empty: no scale');
    for (const label of ['Pill Weight (mg/day)', 'Scale reads to (mg)', 'Date Format']) {
      const described = () =>
        field(page, label).evaluate((input) =>
          input
            .getAttribute('aria-describedby')
            .split(' ')
            .map((id) => document.getElementById(id).textContent)
            .join(' '),
        );
      await eventually(described, /Example|0\.001 g|dates/, label);
    }

    // A new plan: no Apply until there are rows, and Generate fills the table without a question.
    await eventuallyCount(applyButton(page), 0);
    await eventuallyCount(page.getByRole('group', { name: 'Summary' }), 0);
    await generateDefault(page);
    await eventually(() => steps(page), '53steps');
    assert.equal(await page.getByRole('alertdialog').count(), 0, 'no question came with the table');
    await applyButton(page).waitFor();
    await page.mouse.move(0, 0);
    await screenshot(page, 'calculator-default', { fullPage: true });
  });

  test('deferred fields keep the typing until left, then show the coerced value', async (t) => {
    const { page } = await newPlan(t);
    const cases = [
      ['Daily Active Ingredient (mg)', '', '0'],
      ['Daily Active Ingredient (mg)', '7.50', '7.5'],
      ['Pill Weight (mg/day)', '', '0'],
      ['Liquid Volume (ml)', '', '0'],
      ['Liquid Volume (ml)', '1e3', '1000'],
      ['Doses Per Day', '2.7', '2'],
      ['Doses Per Day', '0', '1'],
      ['Doses Per Day', '-4', '1'],
      ['Doses Per Day', '', '1'],
      ['Jump Dose (mg)', '', '0.025'],
      ['Jump Dose (mg)', '.5', '0.5'],
    ];
    const seen = [];
    for (const [label, entry, shown] of cases) {
      await field(page, label).fill(entry);
      // At once: what the field shows before it is left.
      const typed = await field(page, label).inputValue();
      await field(page, label).press('Tab');
      seen.push([label, entry, typed, await eventuallyValue(field(page, label), shown, `${label} "${entry}" left`)]);
    }
    assert.deepEqual(
      seen,
      cases.map(([label, entry, shown]) => [label, entry, entry, shown]),
    );
  });

  test('interval and % cut are committed when left, as the other fields: emptied they give 1 and 5', async (t) => {
    const { page } = await newPlan(t);
    const interval = field(page, 'Interval between cuts (days)');
    const rate = field(page, 'Default % cut');
    const cases = [
      [interval, '', '1'],
      [interval, '0', '1'],
      [interval, '-3', '1'],
      [interval, '10.9', '10'],
      [rate, '', '5'],
      [rate, '0', '0'],
      [rate, '-2', '-2'],
      [rate, '150', '150'],
    ];
    for (const [input, entry, shown] of cases) {
      await input.fill(entry);
      await eventuallyValue(input, entry, `"${entry}" stays as typed while the field keeps the focus`);
      await input.press('Tab');
      await eventuallyValue(input, shown, `"${entry}" shows "${shown}" once left`);
    }
    await rate.fill('2.5');
    await interval.fill('21');
    await interval.press('Enter');
    const text = await exportedText(page);
    assert.match(text, /\ndefaultRate,2\.5\ndefaultInterval,21\n/);
  });

  test('typing a new daily amount and clicking Generate at once generates from the typed amount', async (t) => {
    const { page } = await newPlan(t);
    await pickStartDate(page, '2026-03-01');
    await field(page, 'Daily Active Ingredient (mg)').fill('10');
    await generateButton(page).click();
    await eventually(
      () => chips(page),
      ['59steps', '116weeks', '26.7months', 'End:21st May 2028', 'Cuts 5% every 14 days'],
    );
    await eventuallyValue(field(page, 'Daily Active Ingredient (mg)'), '10');
  });

  test('tick boxes and the date format write the Setup; dates follow the format at once', async (t) => {
    const { page } = await newPlan(t);
    await generateDefault(page);
    await field(page, 'Show Liquid Columns').uncheck();
    await field(page, 'Date Format').selectOption({ label: 'DD/MM/YYYY' });
    await eventually(async () => (await chips(page))[3], 'End:27/02/2028');
    await eventuallyValue(dateBox(page), '1st March 2026', 'the start date keeps its long form');
    await field(page, 'Date Format').selectOption({ label: 'Mar 1, 2026' });
    await eventually(async () => (await chips(page))[3], 'End:Feb 27, 2028');
    await field(page, 'Show Dry Columns').uncheck();
    await field(page, 'Show Liquid Columns').check();
    await eventuallyCount(page.locator('.vuo-schedule-table thead th.vuo-col-pillWeight'), 0);
    await eventuallyCount(page.locator('.vuo-schedule-table thead th.vuo-col-liquid'), 1);
    const setupLines = (await exportedText(page)).split('\n').slice(12, 15);
    assert.deepEqual(setupLines, ['useLiquidMethod,true', 'showDryTaper,false', 'dateFormat,long-us']);
  });
});

describe('start date', () => {
  test('a box in the long form; typed, or chosen in the calendar its button opens; the focus alone opens nothing', async (t) => {
    const { page } = await newPlan(t);
    await pickStartDate(page, '2026-03-01');
    await eventuallyValue(dateBox(page), '1st March 2026');
    // Tab from the label's "?" lands on the box, where nothing opens, then on the calendar button.
    await page.getByRole('button', { name: 'Help: Start Date' }).focus();
    await page.keyboard.press('Tab');
    await eventually(() => focusedLabel(page), 'Start Date');
    assert.equal(await page.getByRole('dialog').count(), 0, 'the focus opened nothing');
    await page.keyboard.press('Tab');
    const calendarButton = page.getByRole('button', { name: 'Choose the start date in a calendar' });
    await eventually(() => calendarButton.evaluate((button) => button === document.activeElement), true);

    // The button stands inside the box's right end, at least 24 px square.
    const box = await dateBox(page).boundingBox();
    const button = await calendarButton.boundingBox();
    assert.ok(button.width >= 24 && button.height >= 24);
    assert.ok(button.x + button.width <= box.x + box.width && button.x > box.x + box.width - 44);

    await calendarButton.click();
    const picker = page.getByRole('dialog', { name: /^Start date/ });
    await picker.waitFor();
    await screenshot(page, 'start-date-picker');
    // Browsing months changes nothing; a click on a day chooses it.
    await picker.getByRole('button', { name: 'Next month' }).click();
    await picker.getByRole('button', { name: 'Next month' }).click();
    await picker.getByRole('gridcell', { name: 'Thursday 14 May 2026' }).waitFor();
    assert.equal(await dateBox(page).inputValue(), '1st March 2026', 'browsed to May, the date is as it was');
    await picker.getByRole('gridcell', { name: 'Thursday 14 May 2026' }).click();
    await eventuallyCount(picker, 0);
    await eventuallyValue(dateBox(page), '14th May 2026');
    // A click beside the calendar closes it without a change.
    await calendarButton.click();
    await picker.waitFor();
    await page.mouse.click(5, 400);
    await eventuallyCount(page.getByRole('dialog'), 0);
    await eventuallyValue(dateBox(page), '14th May 2026');
  });

  test('a new day changes no row until Generate; an emptied box and Generate says why it cannot', async (t) => {
    const { page } = await newPlan(t);
    await generateDefault(page);
    await field(page, 'Date Format').selectOption({ label: 'DD/MM/YYYY' });
    // Typed in the plan's format.
    await pickStartDate(page, '02/04/2026');
    await eventuallyValue(dateBox(page), '2nd April 2026');
    assert.equal((await chips(page))[3], 'End:27/02/2028', 'no row changed with the new day');

    await pickStartDate(page, '');
    await eventuallyValue(dateBox(page), '');
    const messages = [];
    page.on('dialog', (dialog) => {
      messages.push([dialog.type(), dialog.message()]);
      void dialog.accept();
    });
    await generateButton(page).click();
    await eventually(() => messages, [['alert', 'Please choose a valid start date before generating the schedule.']]);
    assert.equal(await page.getByRole('alertdialog').count(), 0, 'no question after the message');
    assert.equal((await chips(page))[3], 'End:27/02/2028', 'the rows as they were');

    await pickStartDate(page, '2026-04-02');
    await generateButton(page).click();
    await page.getByRole('alertdialog').getByRole('button', { name: 'Continue' }).click();
    await eventually(async () => (await chips(page))[3], 'End:30/03/2028');
  });
});

describe('Generate on a plan with rows', () => {
  test('asks first: Cancel and the backdrop keep every row with its diary; Continue rebuilds; undo brings them back', async (t) => {
    const { page } = await startAgreed(t);
    await openStoredPlan(page);
    const before = await exportedText(page);
    assert.ok(before.includes('"Slept badly.\\nBetter by day 3."'), before);
    await eventually(
      () => chips(page),
      ['4steps', '8weeks', '1.9months', 'End:26th Apr 2026', 'Cuts 5% every 14 days'],
    );

    const dialog = page.getByRole('alertdialog');
    await generateButton(page).click();
    await dialog.getByRole('heading', { name: 'Generate schedule?' }).waitFor();
    // What it discards is counted: the steps and the diary notes.
    await dialog
      .getByText(
        'This will regenerate the table and replace your current rows. It discards 4 steps and 1 diary note; ' +
          'Undo brings them back.',
        { exact: true },
      )
      .waitFor();
    await eventually(() => dialog.getByRole('button').allInnerTexts(), ['Cancel', 'Continue']);
    // The plan whose rows Continue replaces, by name.
    await eventuallyInnerText(dialog.locator('.vuo-dialog__plan-name'), 'Stored plan');
    await screenshot(page, 'calculator-generate-confirmation');
    await dialog.getByRole('button', { name: 'Cancel' }).click();
    await eventuallyCount(dialog, 0);
    assert.equal(await exportedText(page), before);

    await generateButton(page).click();
    await dialog.waitFor();
    await page.mouse.click(5, 5);
    await eventuallyCount(dialog, 0);
    assert.equal(await exportedText(page), before);
    // A confirmation after a cancelled one must not apply rows the cancel dropped.
    assert.equal(await page.getByRole('button', { name: 'Undo' }).isDisabled(), true, 'nothing to undo');

    await generateButton(page).click();
    await dialog.getByRole('button', { name: 'Continue' }).click();
    await eventually(() => steps(page), '53steps');
    const after = await exportedText(page);
    assert.ok(!after.includes('Slept badly'));
    assert.ok(!after.includes('Held a week longer'));

    await page.getByRole('button', { name: 'Undo' }).click();
    await eventually(() => steps(page), '4steps');
    assert.equal(await exportedText(page), before);
  });
});

describe('jump dose', () => {
  test('Apply takes the typed value at the press, keeps the focus in the field; one undo restores table and jump dose', async (t) => {
    const { page } = await newPlan(t);
    await generateDefault(page);
    const jump = field(page, 'Jump Dose (mg)');
    await jump.fill('1.0');
    let blurs = 0;
    await page.exposeFunction('countBlur', () => blurs++);
    await jump.evaluate((input) => input.addEventListener('blur', () => window.countBlur()));
    await applyButton(page).click();
    await eventuallyValue(jump, '1');
    await eventually(
      () => chips(page),
      ['40steps', '78weeks', '18.0months', 'End:29th Aug 2027', 'Cuts 5% every 14 days'],
    );
    assert.equal(blurs, 0, 'the field is never left');
    assert.equal(await focusedLabel(page), 'Jump Dose (mg)');

    await page.getByRole('button', { name: 'Undo' }).click();
    await eventually(() => steps(page), '53steps');
    await eventuallyValue(jump, '0.5');
    await page.getByRole('button', { name: 'Redo' }).click();
    await eventuallyValue(jump, '1');
    await eventually(() => steps(page), '40steps');

    // Applied with the field emptied: 0.025, which extends the table.
    await jump.fill('');
    await applyButton(page).click();
    await eventuallyValue(jump, '0.025');
    await eventually(
      async () => Number.parseInt(await steps(page), 10),
      (count) => count > 53,
      'steps',
    );
  });

  test('leaving the field moves the JUMP marks and the chart line, never the number of rows', async (t) => {
    const { page } = await newPlan(t);
    await generateDefault(page);
    const jumpMarks = async () => {
      // In print every row is drawn, so every mark can be counted.
      await page.emulateMedia({ media: 'print' });
      const count = await page.getByText('JUMP', { exact: true }).count();
      await page.emulateMedia({ media: 'screen' });
      return count;
    };
    const lineY = () => page.locator('.recharts-reference-line line').getAttribute('y1');
    // The chart is drawn after the table: read its line once it shows the plan.
    await page.locator('.vuo-chart__summary', { hasText: 'The daily amount goes' }).waitFor();
    await eventually(jumpMarks, 1);
    const y = Number(await lineY());
    await field(page, 'Jump Dose (mg)').fill('1');
    await field(page, 'Jump Dose (mg)').press('Tab');
    await eventually(jumpMarks, 14);
    assert.equal(await steps(page), '53steps', 'as many rows as before');
    // The curve follows the table a moment later.
    await page.waitForFunction(
      (before) =>
        Number(document.querySelector('.recharts-reference-line line')?.getAttribute('y1') ?? before) < before,
      y,
    );
  });
});
