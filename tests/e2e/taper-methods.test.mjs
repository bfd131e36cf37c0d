// The ways a plan cuts, set up with the keyboard as a user does: a fixed
// amount in daily steps, a percentage in daily steps, and the tablets on
// hand, each through the setup panel the core's field table draws.
import assert from 'node:assert/strict';
import { describe, test } from 'node:test';
import { screenshot, useBrowser } from './support/app.mjs';
import { eventually, eventuallyCount, eventuallyInnerText, eventuallyValue } from './support/eventually.mjs';
import { newPlan, typeStartDate } from './support/plans.mjs';
import { cellAt, openGenerated } from './table-fixtures.mjs';

useBrowser();

/** A new plan starting on 1 March 2026. */
async function startedPlan(t, options) {
  const { page } = await newPlan(t, options, 'Daily taper');
  await typeStartDate(page, '2026-03-01');
  return page;
}

const field = (page, label) => page.locator('.vuo-setup-panel').getByLabel(label, { exact: true });
const chips = (page) => page.getByRole('group', { name: 'Summary' }).locator('span').allInnerTexts();

/** Types `text` over a field's content with the keyboard and commits it with Enter. */
async function typeInto(page, label, text) {
  await field(page, label).focus();
  await page.keyboard.press('ControlOrMeta+a');
  await page.keyboard.type(text);
  await page.keyboard.press('Enter');
}

/** Chooses a list's option by the keyboard: the list focused, the option's first letters typed. */
async function chooseByKeys(page, label, letters, expected) {
  await field(page, label).focus();
  await page.keyboard.type(letters);
  await eventuallyValue(field(page, label), expected, `${label}: ${expected}`);
}

async function generate(page) {
  await page.getByRole('button', { name: 'Generate', exact: true }).focus();
  await page.keyboard.press('Enter');
  await page.getByRole('group', { name: 'Summary' }).waitFor();
}

describe('the cut method', () => {
  for (const locale of ['en-US', 'de-DE']) {
    test(`a fixed amount in daily steps, typed in a ${locale} browser; a hold typed in the table keeps the method`, async (t) => {
      const page = await startedPlan(t, { locale });
      await typeInto(page, 'Daily Active Ingredient (mg)', '2');
      await chooseByKeys(page, 'Cut method', 'F', 'amount');
      // The amount takes the place of the percentage.
      await eventuallyCount(field(page, 'Default % cut'), 0);
      await typeInto(page, 'Cut per step (mg)', locale === 'de-DE' ? '0,1' : '0.1');
      await eventuallyValue(field(page, 'Cut per step (mg)'), '0.1');
      await field(page, 'Spread each cut over daily steps').focus();
      await page.keyboard.press('Space');
      await eventually(() => field(page, 'Spread each cut over daily steps').isChecked(), true);
      await generate(page);
      // 1.5 mg at 0.1 mg per 14 days: 210 daily steps.
      // Towards the end the same 0.0071 mg is a larger share of the amount: those steps are marked fast.
      await eventually(
        () => chips(page).then((all) => all.slice(0, 5)),
        [
          '210steps',
          '30weeks',
          '6.9months',
          'End:26th Sep 2026',
          'Cuts 0.1 mg every 14 days, in daily steps of 0.0071 mg',
        ],
      );
      await page
        .getByRole('group', { name: 'Summary' })
        .getByRole('button', { name: /faster than 10% per 14 days/ })
        .waitFor();
      await eventuallyInnerText(cellAt(page, 14, 'dose'), '1.900');
      await eventuallyInnerText(cellAt(page, 2, 'date').locator('.vuo-table-note'), '+1d');
      if (locale === 'en-US') await screenshot(page, 'setup-amount-daily', { fullPage: false });

      // Step 3 held: every step after it takes 0.0071 mg again, one day later.
      await cellAt(page, 3, 'cut').getByRole('button').click();
      await page.keyboard.press('ControlOrMeta+a');
      await page.keyboard.type('0');
      await page.keyboard.press('Enter');
      await eventually(() => chips(page).then((all) => all[0]), '211steps');
      await eventuallyInnerText(cellAt(page, 3, 'dose'), await cellAt(page, 2, 'dose').innerText());
      await eventuallyInnerText(cellAt(page, 15, 'dose'), '1.900');
    });
  }

  test('a percentage in daily steps: the cut of each day, and the pace of 14 days', async (t) => {
    const page = await startedPlan(t);
    await typeInto(page, 'Default % cut', '10');
    await field(page, 'Spread each cut over daily steps').focus();
    await page.keyboard.press('Space');
    await generate(page);
    await eventually(() => chips(page).then((all) => all.at(-1)), 'Cuts 10% every 14 days, in daily steps of 0.75%');
    await eventuallyInnerText(cellAt(page, 5, 'cut'), '0.75%');
    // Within the guidance: no step is marked fast.
    assert.equal(await page.locator('.vuo-col-cut.vuo-step-check').count(), 0);
    await screenshot(page, 'setup-percent-daily', { fullPage: false });
  });
});

describe('tablets on hand', () => {
  test('strengths and quarters typed: the pieces of each dose, what they make, and the cuts they lose', async (t) => {
    const page = await startedPlan(t);
    // The split appears once there are strengths to split.
    await eventuallyCount(field(page, 'Tablets split into'), 0);
    await typeInto(page, 'Tablet strengths (mg)', '0.5 2');
    await eventuallyValue(field(page, 'Tablet strengths (mg)'), '2, 0.5');
    await chooseByKeys(page, 'Tablets split into', 'Q', '4');
    await generate(page);
    // 3.5625 mg a dose lies halfway between 3.5 and 3.625 mg: the smaller.
    const first = cellAt(page, 1, 'tablets');
    await eventuallyInnerText(first.locator('.vuo-amount'), '1½ × 2 mg + 1 × 0.5 mg');
    await eventuallyInnerText(first.locator('.vuo-measured'), 'makes 3.5 mg');
    // 1.83 mg a dose makes 1.875 mg, as the step before: the cut is lost and marked.
    const lost = cellAt(page, 14, 'tablets');
    await eventually(() => lost.getAttribute('class'), /vuo-step-check--coarse/);
    assert.match(await lost.getAttribute('title'), /^Makes 1\.875 mg a dose, no less than the step before/);
    await lost.scrollIntoViewIfNeeded();
    await screenshot(page, 'setup-tablets', { fullPage: false });
  });

  test('dose times typed in any form are kept as times of the day, and the calendar offers an event for each dose', async (t) => {
    const page = await startedPlan(t);
    await typeInto(page, 'Dose times', '8 pm 8am');
    await eventuallyValue(field(page, 'Dose times'), '08:00, 20:00');
    await typeInto(page, 'Dose times', '8:00');
    await eventuallyInnerText(
      page.locator('.vuo-setup-panel .vuo-setup-notes'),
      '1 time for 2 doses a day — give one time for each dose',
    );
    await typeInto(page, 'Dose times', '08:00, 20:00');
    await generate(page);
    await page.getByRole('button', { name: 'Calendar', exact: true }).click();
    const dialog = page.getByRole('dialog', { name: 'Calendar' });
    await eventually(
      () => dialog.getByLabel(/^An event for each dose/).isChecked(),
      true,
      'the dose events offered, and chosen',
    );
    await eventuallyInnerText(
      dialog.locator('label', { hasText: 'An event for each dose' }),
      'An event for each dose, every day at 08:00, 20:00, with a reminder',
    );
  });
});

describe('the doses of the day on Today', () => {
  test("ticked with the keyboard they make the check-in, and a past day's ticks are corrected as its check-in is", async (t) => {
    const { page } = await openGenerated(
      t,
      { doseTimes: '08:00, 20:00', tabletStrengthsMg: '2, 0.5', tabletSplits: 4 },
      { now: new Date(2026, 2, 20, 9, 0), viewport: { width: 1280, height: 900 } },
    );
    await page.getByRole('tab', { name: 'Today' }).click();
    const doses = page.getByRole('group', { name: 'Doses of the day' });
    const morning = doses.getByRole('checkbox', { name: /^Dose 1 at 08:00: / });
    const evening = doses.getByRole('checkbox', { name: /^Dose 2 at 20:00: / });
    // 20 March is day 6 of step 2: 6.77 mg a day in two doses.
    await eventuallyInnerText(
      doses.locator('label').first(),
      'Dose 1 at 08:00: 3.38 mg (1½ × 2 mg + ¾ × 0.5 mg, makes 3.375 mg; pill weight 90 mg; 135.38 ml)',
    );
    await morning.focus();
    await page.keyboard.press('Space');
    await eventually(() => page.getByRole('radio', { name: 'Another amount' }).isChecked(), true, 'one dose taken');
    await eventuallyValue(page.getByLabel('Amount taken (mg)'), '3.384375');
    await evening.focus();
    await page.keyboard.press('Space');
    await eventually(() => page.getByRole('radio', { name: /^As planned/ }).isChecked(), true, 'both doses taken');
    await screenshot(page, 'today-dose-ticks', { fullPage: true });
    await page.getByRole('button', { name: 'Save check-in' }).click();
    await page.getByRole('status').filter({ hasText: 'Check-in saved.' }).waitFor();
    const listed = page.locator('.vuo-checkins tbody tr');
    await eventuallyCount(listed, 1);

    // Yesterday: only the evening dose; corrected later to both.
    const day = page.getByLabel('Day', { exact: true });
    await day.fill('19th Mar 2026');
    await day.press('Enter');
    await eventually(() => morning.isChecked(), false, "yesterday's form starts without ticks");
    await evening.focus();
    await page.keyboard.press('Space');
    await page.getByRole('button', { name: 'Save check-in' }).click();
    await eventuallyCount(listed, 2);
    await eventuallyInnerText(listed.nth(1).locator('td').nth(2), '3.384375 mg');
    await day.fill('20th Mar 2026');
    await day.press('Enter');
    await eventually(() => morning.isChecked(), true, "today's ticks as saved");
    await day.fill('19th Mar 2026');
    await day.press('Enter');
    await eventually(() => Promise.all([morning.isChecked(), evening.isChecked()]), [false, true], "yesterday's ticks");
    await morning.focus();
    await page.keyboard.press('Space');
    await page.getByRole('button', { name: 'Save check-in' }).click();
    await eventuallyInnerText(listed.nth(1).locator('td').nth(2), '6.77 mg (as planned)');
  });
});
