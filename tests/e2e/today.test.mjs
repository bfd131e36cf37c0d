// Today and the daily check-in as a user makes it: the plan opens on Today,
// a check-in is typed with the keyboard alone in an English and a German
// browser (decimal comma), it is kept in the plan's record, and the check-ins
// come out as CSV.
import assert from 'node:assert/strict';
import { execFile } from 'node:child_process';
import { mkdir, mkdtemp, readFile, rm } from 'node:fs/promises';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import { promisify } from 'node:util';
import { describe, test } from 'node:test';
import { OUTPUT_DIR, screenshot, startApp, useBrowser } from './support/app.mjs';
import {
  eventually,
  eventuallyAttribute,
  eventuallyCount,
  eventuallyInnerText,
  eventuallyText,
  eventuallyValue,
} from './support/eventually.mjs';
import { countPrints } from './support/host.mjs';
import { focused } from './support/keyboard.mjs';
import { generatedPlan, openWithPlans, storedMap, storedPlan } from './support/plans.mjs';

const run = promisify(execFile);

useBrowser();

const TYPED = {
  'en-US': { amount: '6.5', sleep: '7.5' },
  'de-DE': { amount: '6,5', sleep: '7,5' },
};

/** The default plan of 1 March 2026 with steps 1 to 3, the last on 29 March. */
function springTaper() {
  const plan = storedPlan('a', 'Spring taper');
  const last = plan.rows.at(-1);
  const third = { ...last, id: 3, date: '2026-03-29T00:00:00.000Z', dose: last.dose * 0.95 };
  plan.rows = [...plan.rows, { ...third, pillWeight: last.pillWeight * 0.95 }];
  return plan;
}

/** The spring taper opened on 20 March 2026 at 09:00: day 6 of step 2. */
async function openOnToday(t, locale, options = {}) {
  const app = await startApp(t, { locale, viewport: { width: 1280, height: 800 }, ...options });
  await app.page.clock.setFixedTime(new Date(2026, 2, 20, 9, 0));
  await app.open();
  await openWithPlans(app, [springTaper()]);
  await app.page.getByRole('button', { name: 'Open Spring taper', exact: true }).click();
  return app;
}

for (const locale of Object.keys(TYPED)) {
  describe(`Today in ${locale}`, () => {
    test('a check-in typed with the keyboard alone is kept in the plan', async (t) => {
      const { page } = await openOnToday(t, locale);
      await eventuallyInnerText(
        page.getByRole('tab', { selected: true }),
        'Today',
        'a plan with dated steps opens on Today',
      );
      await page.getByText('Step 2 of 3, day 6 of 14').waitFor();
      await eventuallyInnerText(page.locator('.vuo-today__amounts'), /6\.77 mg\s+a day, 2 doses of 3\.38 mg/);

      // The symptoms, chosen once.
      await page.getByRole('checkbox', { name: 'anxiety' }).check();
      await page.getByRole('checkbox', { name: 'sleep' }).check();
      await page.getByRole('button', { name: 'Use these symptoms' }).click();

      // From the form's first choice on, keys only.
      await page.getByRole('radio', { name: /As planned/ }).focus();
      await page.keyboard.press('ArrowDown'); // Another amount
      await eventually(() => page.getByRole('radio', { name: /Another amount/ }).isChecked(), true);
      await page.keyboard.press('Tab');
      await page.keyboard.type(TYPED[locale].amount);
      await page.keyboard.press('Tab');
      await page.keyboard.type('4');
      await page.keyboard.press('Tab');
      await page.keyboard.type('6');
      await page.keyboard.press('Tab');
      await page.keyboard.type(TYPED[locale].sleep);
      await page.keyboard.press('Tab');
      await page.keyboard.type('woke at 4');
      await page.keyboard.press('Tab');
      await page.keyboard.press('Enter');
      await page.getByRole('status').filter({ hasText: 'Check-in saved.' }).waitFor();
      await screenshot(page, `today-check-in-${locale}`);

      const row = page.locator('.vuo-checkins tbody tr').first();
      await eventually(
        () => row.locator('td').allInnerTexts(),
        ['20th Mar 2026', 'Step 2', '6.5 mg', '4', '6', '7.5 h', 'woke at 4'],
      );
      await page.clock.runFor(600); // the autosave's half second
      await eventually(
        async () => (await storedMap(page)).a.checkins?.entries,
        [
          {
            date: '2026-03-20',
            taken: 'amount',
            takenMg: 6.5,
            ratings: { anxiety: 4, sleep: 6 },
            sleepHours: 7.5,
            note: 'woke at 4',
          },
        ],
      );

      // Undone like any edit.
      await page.getByRole('button', { name: 'Undo' }).click();
      await eventuallyCount(page.locator('.vuo-checkins tbody tr'), 0);
      await page.getByRole('button', { name: 'Redo' }).click();
      await eventuallyCount(page.locator('.vuo-checkins tbody tr'), 1);
    });

    test("the day is chosen in the core's calendar with the keys, today marked", async (t) => {
      const { page } = await openOnToday(t, locale);
      const box = page.getByRole('textbox', { name: 'Day' });
      await box.press('Alt+ArrowDown');
      const picker = page.getByRole('dialog', { name: /^Day/ });
      await eventually(() => focused(page), 'gridcell Friday 20 March 2026', 'the calendar opens on the day');
      const today = picker.getByRole('gridcell', { name: 'Friday 20 March 2026' });
      await eventuallyAttribute(today, 'aria-current', 'date');
      await eventuallyAttribute(today, 'aria-selected', 'true');
      await eventuallyInnerText(picker.getByRole('columnheader').first(), 'Mo');
      await screenshot(page, `today-day-picker-${locale}`);
      // Each key's day: the week's ends, a month, a year (Shift) and back.
      for (const [key, day, title] of [
        ['End', 'Sunday 22 March 2026', 'March 2026'],
        ['PageUp', 'Sunday 22 February 2026', 'February 2026'],
        ['Shift+PageUp', 'Saturday 22 February 2025', 'February 2025'],
        ['Shift+PageDown', 'Sunday 22 February 2026', 'February 2026'],
        ['PageDown', 'Sunday 22 March 2026', 'March 2026'],
        ['Home', 'Monday 16 March 2026', 'March 2026'],
        ['ArrowUp', 'Monday 9 March 2026', 'March 2026'],
        ['ArrowDown', 'Monday 16 March 2026', 'March 2026'],
        ['ArrowLeft', 'Sunday 15 March 2026', 'March 2026'],
      ]) {
        await page.keyboard.press(key);
        await eventually(() => focused(page), `gridcell ${day}`, key);
        await eventuallyInnerText(picker.getByRole('heading'), title, key);
      }
      await page.keyboard.press('Enter');
      await eventuallyCount(picker, 0);
      await eventuallyValue(box, '15th Mar 2026');
      await eventuallyInnerText(page.locator('.vuo-checkin__dose label').first(), 'As planned (6.77 mg)');
      // Escape closes the calendar and leaves the day as it was.
      await box.press('Alt+ArrowDown');
      await eventually(() => focused(page), 'gridcell Sunday 15 March 2026');
      await page.keyboard.press('ArrowRight');
      await page.keyboard.press('Escape');
      await eventuallyCount(picker, 0);
      await eventuallyValue(box, '15th Mar 2026');
    });
  });
}

describe('check-ins out of the program', () => {
  test('an amount that reads two ways is asked about, and the CSV holds every day', async (t) => {
    const { page } = await openOnToday(t, 'en-US');
    await page.getByRole('checkbox', { name: 'anxiety' }).check();
    await page.getByRole('button', { name: 'Use these symptoms' }).click();
    await page.getByLabel('Amount taken (mg)').fill('1,000');
    await page.getByRole('button', { name: 'Save check-in' }).click();
    await eventuallyInnerText(
      page.getByRole('alert'),
      'Is "1,000" 1000 or 1? Please write it without the comma, or with a decimal point.',
    );
    await page.getByRole('radio', { name: 'Skipped' }).check();
    await page.getByLabel('Note').fill('a note, with a comma');
    await page.getByRole('button', { name: 'Save check-in' }).click();
    await page.getByRole('status').filter({ hasText: 'Check-in saved.' }).waitFor();
    // A day that names none is said once, under the field, with how to type one.
    const day = page.getByLabel('Day', { exact: true });
    await day.fill('12142026');
    await day.press('Enter');
    await eventuallyInnerText(
      page.locator('.vuo-day-field__note'),
      'Not a date: type it like 20th Mar 2026 or 2026-03-20',
    );
    // The plan's own format, as a step's date is typed.
    await day.fill('19th Mar 2026');
    await page.getByRole('spinbutton', { name: 'anxiety' }).fill('3');
    await eventuallyValue(day, '19th Mar 2026');
    await eventuallyCount(page.locator('.vuo-day-field__note'), 0);
    await page.getByRole('button', { name: 'Save check-in' }).click();
    await eventuallyCount(page.locator('.vuo-checkins tbody tr'), 2);

    const [download] = await Promise.all([
      page.waitForEvent('download'),
      page.getByRole('button', { name: 'Export check-ins' }).click(),
    ]);
    assert.equal(download.suggestedFilename(), 'Spring taper check-ins_2026-03-20_0900.csv');
    assert.equal(
      await readFile(await download.path(), 'utf8'),
      'date,step,planned mg,taken mg,anxiety,hours slept,note\r\n' +
        '2026-03-19,2,6.77,6.77,3,,\r\n' +
        '2026-03-20,2,6.77,skipped,,,"a note, with a comma"\r\n',
    );
  });
});

/** Saves the check-in of `day` (YYYY-MM-DD, a day without one yet) through the form. */
async function checkIn(page, day, { taken = 'As planned', amount, anxiety, note } = {}) {
  const listed = page.locator('.vuo-checkins tbody tr');
  const before = await listed.count();
  await page.getByLabel('Day', { exact: true }).fill(day);
  await page.getByRole('radio', { name: new RegExp(taken) }).check();
  if (amount !== undefined) await page.getByLabel('Amount taken (mg)').fill(amount);
  if (anxiety !== undefined) await page.getByRole('spinbutton', { name: 'anxiety' }).fill(String(anxiety));
  if (note !== undefined) await page.getByLabel('Note').fill(note);
  await page.getByRole('button', { name: 'Save check-in' }).click();
  await page.getByRole('status').filter({ hasText: 'Check-in saved.' }).waitFor();
  await eventuallyCount(listed, before + 1, `the check-in of ${day} listed`);
}

describe('How it went and the visit pack', () => {
  test('the chart draws each entry, and the visit pack prints how the days went and the questions', async (t) => {
    const { page } = await openOnToday(t, 'en-US', { initScript: countPrints });
    await page.getByRole('checkbox', { name: 'anxiety' }).check();
    await page.getByRole('button', { name: 'Use these symptoms' }).click();
    await checkIn(page, '2026-03-10', { anxiety: 2 });
    await checkIn(page, '2026-03-18', { taken: 'Another amount', amount: '7', anxiety: 5 });
    await checkIn(page, '2026-03-19', { taken: 'Skipped', anxiety: 7, note: 'headache' });

    // One dot per amount taken (the skipped day has none), a cross on the skipped day, and a dot per rating;
    // the legend names each.
    const chart = page.locator('.vuo-howitwent');
    await chart.locator('.recharts-wrapper > .recharts-surface').waitFor();
    // Said in words too, for whoever cannot see the drawing: the curve, each symptom's average, the skipped days.
    await eventuallyInnerText(
      chart.locator('.vuo-chart__summary'),
      /^The daily amount goes from 7\.50 mg on 28th Feb 2026 to \d+\.\d\d mg on \d+\w\w \w+ 2026 in \d+ steps\. anxiety \(0 to 10\): 2 on 10th Mar 2026 and 7 on 19th Mar 2026\. 1 day skipped, marked with a cross\.$/,
    );
    const scatters = chart.locator('.recharts-scatter');
    await eventuallyCount(scatters.nth(0).locator('.recharts-symbols'), 2);
    await eventuallyCount(scatters.nth(1).locator('.recharts-symbols'), 1);
    await eventuallyCount(scatters.nth(2).locator('.recharts-symbols'), 3);
    await eventually(
      () => chart.locator('.recharts-legend-item-text').allTextContents(),
      ['Planned (mg a day)', 'Taken (mg)', 'Skipped', 'anxiety (dots: rating, line: 7-day average)', 'Start of a step'],
    );
    await eventually(() => chart.locator('.recharts-label').allTextContents(), ['mg a day', 'rating 0–10']);
    // The day's entry in the tooltip, reached with the keyboard.
    await chart.locator('svg.recharts-surface[tabindex]').focus();
    await page.keyboard.press('ArrowRight');
    await chart.locator('.vuo-howitwent__tip').waitFor();
    await screenshot(page, 'today-how-it-went');

    await page.getByRole('tab', { name: 'Calculator' }).click();
    await page.getByRole('button', { name: 'Print summary' }).click();
    const dialog = page.getByRole('dialog');
    await eventuallyValue(dialog.getByLabel('From', { exact: true }), '24th Jan 2026');
    await eventuallyValue(dialog.getByLabel('To', { exact: true }), '20th Mar 2026');
    await dialog.getByLabel('Questions for my prescriber').fill('Can I hold step 2 longer?');
    await dialog.getByRole('button', { name: 'Print', exact: true }).click();
    await page.waitForFunction(() => window.printed === 1);

    const folder = await mkdtemp(join(tmpdir(), 'vuo-visit-'));
    t.after(() => rm(folder, { recursive: true, force: true }));
    const pdf = join(folder, 'visit-pack.pdf');
    await page.pdf({ path: pdf, format: 'A4', preferCSSPageSize: true });
    const { stdout: info } = await run('pdfinfo', [pdf]);
    assert.ok(Number(/^Pages:\s+(\d+)/m.exec(info)[1]) <= 2, info);
    const { stdout: text } = await run('pdftotext', ['-layout', pdf, '-']);
    const flat = text.replace(/\s+/g, ' ');
    for (const expected of [
      'How it went, 24th Jan 2026 – 20th Mar 2026',
      '3 daily check-ins',
      'Symptoms, weekly averages',
      '18th Mar 2026: 7 mg instead of 6.77 mg',
      '19th Mar 2026: skipped',
      'Questions for my prescriber',
      'Can I hold step 2 longer?',
    ]) {
      assert.ok(flat.includes(expected), `"${expected}" in:\n${text}`);
    }
    await mkdir(OUTPUT_DIR, { recursive: true });
    await run('pdftoppm', ['-png', '-r', '70', pdf, join(OUTPUT_DIR, 'visit-pack')]);
  });
});

describe('pace', () => {
  test('steps faster than the guidance are marked in the table and counted in a chip', async (t) => {
    const { page } = await generatedPlan(t, 'Quick');
    const cut = page.getByLabel('Default % cut', { exact: true });
    await cut.fill('20');
    await page.getByRole('button', { name: 'Generate', exact: true }).click();
    await page.getByRole('alertdialog').getByRole('button', { name: 'Continue' }).click();
    const chip = page.getByRole('group', { name: 'Summary' }).getByRole('button', { name: /faster than/ });
    await eventuallyInnerText(chip, /^⚠\s*\d+ steps faster than 10% per 14 days$/);
    const first = page.locator('.vuo-schedule-table tbody tr[data-position="1"] td.vuo-col-cut');
    // Its explanation is the edit box's description: shown when pointed at, read after its name.
    await eventuallyAttribute(
      first.getByRole('button'),
      'title',
      '20.0% per 14 days: fast. Guidance advises starting with 5 to 10% every 2 to 4 weeks.',
    );
    await eventuallyAttribute(first, 'class', /vuo-step-check--coarse/);
    await screenshot(page, 'pace-marks');
  });
});

/**
 * The spring taper with a fortnight of check-ins: anxiety 2 the week before
 * step 2, 6 since; 6.5, 6.4 and 6.6 mg taken on the last three days where
 * the plan has 6.77 mg.
 */
function springWithCheckIns() {
  const plan = springTaper();
  const entries = [];
  for (let day = 8; day <= 20; day += 1) {
    const date = `2026-03-${String(day).padStart(2, '0')}`;
    const taken = { 18: 6.5, 19: 6.4, 20: 6.6 }[day];
    entries.push({
      date,
      taken: taken === undefined ? 'asPlanned' : 'amount',
      takenMg: taken ?? 0,
      ratings: { anxiety: day < 15 ? 2 : 6 },
      sleepHours: null,
      note: '',
    });
  }
  plan.checkins = { symptoms: ['anxiety'], entries };
  return plan;
}

describe('the offers of Today', () => {
  test('each says what it saw and what it does, is gone once pressed, and comes back with Undo', async (t) => {
    const app = await startApp(t, { locale: 'en-US', viewport: { width: 1280, height: 1000 } });
    const { page } = app;
    await page.clock.setFixedTime(new Date(2026, 2, 20, 9, 0));
    await app.open();
    await openWithPlans(app, [springWithCheckIns()]);
    await page.getByRole('button', { name: 'Open Spring taper', exact: true }).click();
    const offers = page.getByRole('region', { name: 'Suggestions from your check-ins' });
    await offers.getByText('Since step 2 began your ratings rose: anxiety from 2.0 to 5.4').waitFor();
    await offers
      .getByText(
        'Step 2 then lasts until 4th Apr 2026 instead of 28th Mar 2026; every later step moves 7 days, and the plan ends on 5th Apr 2026 instead of 29th Mar 2026.',
      )
      .waitFor();
    await offers
      .getByText(
        "Your check-ins show 6.5 mg on 18th Mar 2026, 6.4 mg on 19th Mar 2026 and 6.6 mg on 20th Mar 2026 instead of the plan's 6.77 mg a day.",
      )
      .waitFor();
    await screenshot(page, 'today-offers-before');

    // A different number of days says what it would do before it is pressed.
    await offers.getByLabel('Days').fill('3');
    await offers.getByText('Step 2 then lasts until 31st Mar 2026 instead of 28th Mar 2026').waitFor();
    await offers.getByRole('button', { name: 'Hold this step for 3 more days' }).click();
    await page.getByText('Step 2 of 3, day 6 of 17').waitFor();
    await offers.getByRole('button', { name: /^Hold this step/ }).waitFor({ state: 'detached' });
    await screenshot(page, 'today-offers-after-hold');

    await offers.getByRole('button', { name: 'Continue from 6.6 mg' }).click();
    await page.getByText(/^Step 3 of \d+, day 1 of 14$/).waitFor();
    await offers.waitFor({ state: 'detached' });
    await screenshot(page, 'today-offers-after-continue');

    // Undo brings back the plan and the offer, one edit at a time.
    await page.getByRole('button', { name: 'Undo' }).click();
    await page.getByText('Step 2 of 3, day 6 of 17').waitFor();
    await offers.getByRole('button', { name: 'Continue from 6.6 mg' }).waitFor();
    await page.getByRole('button', { name: 'Undo' }).click();
    await page.getByText('Step 2 of 3, day 6 of 14').waitFor();
    await offers.getByRole('button', { name: /^Hold this step/ }).waitFor();
  });
});

describe('an amount that looks like a slip of the keys', () => {
  test('is asked about before it is kept: Escape goes back to the field, Enter saves it', async (t) => {
    const { page } = await openOnToday(t, 'en-US');
    const amount = page.getByLabel('Amount taken (mg)');
    await amount.focus();
    await page.keyboard.type('68');
    await page.keyboard.press('Enter');
    const question = page.getByRole('dialog', { name: 'Check the amount' });
    await question.getByText("68 mg is 10 times today's planned 6.77 mg — save it as taken?").waitFor();
    await screenshot(page, 'today-slip-question');
    await page.keyboard.press('Escape');
    await question.waitFor({ state: 'detached' });
    await page.waitForFunction(() => document.activeElement?.getAttribute('inputmode') === 'decimal');
    assert.equal(await page.locator('.vuo-checkins tbody tr').count(), 0, 'nothing saved');

    // Mended: saved without a question.
    await page.keyboard.type('6.8');
    await page.keyboard.press('Enter');
    await page.getByRole('status').filter({ hasText: 'Check-in saved.' }).waitFor();
    await eventuallyText(page.locator('.vuo-checkins tbody tr td').nth(2), '6.8 mg');

    // Meant as typed: Enter in the question saves it.
    await amount.fill('68');
    await amount.press('Enter');
    await question.waitFor();
    await page.keyboard.press('Enter');
    await question.waitFor({ state: 'detached' });
    await eventuallyText(page.locator('.vuo-checkins tbody tr td').nth(2), '68 mg');
  });
});

describe('the visit pack without check-ins', () => {
  test('says none were made, on the first page alone, or on the second above the questions', async (t) => {
    const { page } = await openOnToday(t, 'en-US', { initScript: countPrints });
    const folder = await mkdtemp(join(tmpdir(), 'vuo-visit-'));
    t.after(() => rm(folder, { recursive: true, force: true }));
    const printed = async (questions, name) => {
      await page.getByRole('tab', { name: 'Calculator' }).click();
      const before = await page.evaluate(() => window.printed ?? 0);
      await page.getByRole('button', { name: 'Print summary' }).click();
      const dialog = page.getByRole('dialog');
      await dialog.getByLabel('Questions for my prescriber').fill(questions);
      await dialog.getByRole('button', { name: 'Print', exact: true }).click();
      await page.waitForFunction((count) => window.printed === count + 1, before);
      const pdf = join(folder, `${name}.pdf`);
      await page.pdf({ path: pdf, format: 'A4', preferCSSPageSize: true });
      await mkdir(OUTPUT_DIR, { recursive: true });
      await run('pdftoppm', ['-png', '-r', '70', pdf, join(OUTPUT_DIR, name)]);
      const { stdout: info } = await run('pdfinfo', [pdf]);
      const { stdout: text } = await run('pdftotext', ['-layout', pdf, '-']);
      return { pages: Number(/^Pages:\s+(\d+)/m.exec(info)[1]), text: text.replace(/\s+/g, ' ') };
    };
    const none = 'No check-ins were made between 24th Jan 2026 and 20th Mar 2026.';

    const alone = await printed('', 'visit-pack-without-check-ins');
    assert.equal(alone.pages, 1, alone.text);
    assert.ok(alone.text.includes(none), alone.text);
    assert.ok(!alone.text.includes('daily check-ins'), alone.text);

    const asked = await printed('May I go slower?', 'visit-pack-questions-only');
    assert.equal(asked.pages, 2, asked.text);
    for (const expected of [none, 'Questions for my prescriber', 'May I go slower?']) {
      assert.ok(asked.text.includes(expected), `"${expected}" in: ${asked.text}`);
    }
    for (const absent of ['Skipped and changed doses', 'every dose as planned', 'weekly averages']) {
      assert.ok(!asked.text.includes(absent), `no "${absent}" in: ${asked.text}`);
    }
  });
});
