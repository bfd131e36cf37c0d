// Numbers as a user types them, key by key, in an English and a German
// browser: decimal commas, fields that keep their text until committed,
// amounts that stay readable, a Setup that outlives a restart, dates past
// the calendar, a table that keeps its headings, and the plan dialogs.
import assert from 'node:assert/strict';
import { mkdtemp, readFile, rm, writeFile } from 'node:fs/promises';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import { describe, test } from 'node:test';
import { screenshot, startAgreed, startApp, TERMS_KEY, useBrowser } from './support/app.mjs';
import {
  eventually,
  eventuallyAttribute,
  eventuallyCount,
  eventuallyInnerText,
  eventuallyPasses,
  eventuallyValue,
} from './support/eventually.mjs';
import { STORE_KEY, typeStartDate } from './support/plans.mjs';

useBrowser();

const LOCALES = ['en-US', 'de-DE'];

// In the setup panel: the table's column headings bear some of the same names.
const field = (page, label) => page.locator('.vuo-setup-panel').getByLabel(label, { exact: true });
const chips = (page) => page.getByRole('group', { name: 'Summary' }).locator('span').allInnerTexts();
const columnTexts = (page, key) => page.locator(`.vuo-schedule-table tbody td.vuo-col-${key}`).allInnerTexts();
const cell = (page, position, key) => page.locator(`tbody tr[data-position="${position}"] td.vuo-col-${key}`);
const pickStartDate = typeStartDate;
/** The note the core gave for a field's committed entry, or '' without one (its hint aside). */
const NO_WEIGHT = '0 mg or less — enter what your pills weigh in a day';

const noteOf = (page, label) =>
  field(page, label).evaluate((input) => {
    const id = (input.getAttribute('aria-describedby') ?? '').split(' ').find((ref) => ref.endsWith('-note'));
    if (id === undefined) return '';
    return [...document.getElementById(id).querySelectorAll('.vuo-setup-note')]
      .map((note) => note.textContent)
      .join(' | ');
  });

async function createPlan(page, name) {
  await page.getByRole('button', { name: '+ New' }).click();
  await page.getByRole('dialog').getByLabel('Name').click();
  await page.keyboard.type(name);
  await page.getByRole('dialog').getByRole('button', { name: 'Create', exact: true }).click();
  await page.getByRole('heading', { name: 'Initial Values' }).waitFor();
}

async function newPlan(t, locale, options = {}) {
  const app = await startAgreed(t, { locale, ...options });
  await createPlan(app.page, 'Spring taper');
  return app;
}

/**
 * Selects the field's text and types `keys` one key at a time; after each key
 * the field must show exactly what was typed so far. `commit` ends the entry
 * ('Enter' or 'Tab'), or null to leave it uncommitted.
 */
async function typeKeys(page, label, keys, commit) {
  await field(page, label).click();
  await page.keyboard.press('Control+A');
  await page.keyboard.press('Backspace');
  for (let i = 0; i < keys.length; i++) {
    await page.keyboard.type(keys[i]);
    await eventuallyValue(field(page, label), keys.slice(0, i + 1), `${label} while typing "${keys}"`);
  }
  if (commit) await page.keyboard.press(commit);
}

/** Generates the schedule; over rows already there, the question that comes first is answered with Continue. */
async function generate(page) {
  // Read before the press: whether there are rows for the new ones to replace.
  const replacing = (await page.locator('.vuo-schedule-table tbody tr[data-position]').count()) > 0;
  await page.getByRole('button', { name: 'Generate', exact: true }).click();
  if (replacing) await page.getByRole('alertdialog').getByRole('button', { name: 'Continue' }).click();
  await page.getByRole('group', { name: 'Summary' }).waitFor();
}

async function exportedText(page) {
  const [download] = await Promise.all([
    page.waitForEvent('download'),
    page.getByRole('button', { name: 'Export CSV' }).click(),
  ]);
  return readFile(await download.path(), 'utf8');
}

for (const locale of LOCALES) {
  describe(`typed numbers in a ${locale} browser`, () => {
    test('a decimal comma or point means what is typed; every field keeps its text until Enter or leaving', async (t) => {
      const { page } = await newPlan(t, locale);
      await pickStartDate(page, '2026-03-01');
      // [field, keys, how the entry ends, shown after, note]
      const cases = [
        ['Daily Active Ingredient (mg)', '7,5', 'Enter', '7.5', ''],
        // The 0 used is also told as an implausible weight.
        ['Pill Weight (mg/day)', 'abc', 'Enter', 'abc', `Not a number — 0 is used | ${NO_WEIGHT}`],
        ['Pill Weight (mg/day)', '1,000', 'Tab', '1,000', `1,000 may mean 1000 or 1 — 0 is used | ${NO_WEIGHT}`],
        ['Pill Weight (mg/day)', '250', 'Enter', '250', ''],
        ['Liquid Volume (ml)', '300,5', 'Tab', '300.5', ''],
        ['Doses Per Day', '2,7', 'Enter', '2', ''],
        ['Doses Per Day', 'zwei', 'Tab', 'zwei', 'Not a number — 1 is used'],
        ['Doses Per Day', '2', 'Tab', '2', ''],
        ['Interval between cuts (days)', '7', 'Enter', '7', ''],
        ['Default % cut', '10', 'Tab', '10', ''],
        ['Default % cut', '2,5', 'Enter', '2.5', ''],
        ['Jump Dose (mg)', '0,5', 'Enter', '0.5', ''],
      ];
      for (const [label, keys, commit, shown, note] of cases) {
        await typeKeys(page, label, keys, commit);
        await eventuallyValue(field(page, label), shown, `${label} "${keys}" committed`);
        await eventually(() => noteOf(page, label), note, `${label} "${keys}" note`);
      }
      await screenshot(page, `typed-numbers-setup-${locale}`);

      await generate(page);
      const text = await exportedText(page);
      for (const line of [
        'initialActiveDose,7.5',
        'initialPillWeight,250',
        'initialLiquidMl,300.5',
        'initialDosesPerDay,2',
        'jumpDose,0.5',
        'defaultRate,2.5',
        'defaultInterval,7',
      ]) {
        assert.ok(text.includes(`\n${line}\n`), `${line} in\n${text}`);
      }
      await eventuallyInnerText(cell(page, 0, 'dose'), '7.50');
      await eventuallyInnerText(cell(page, 1, 'cut'), '2.5%');
      await eventuallyInnerText(cell(page, 1, 'dose'), '7.31');
      await eventuallyInnerText(cell(page, 2, 'date'), '8th Mar 2026\n+7d');

      // Apply takes the jump dose as typed, comma included, without leaving the field.
      await typeKeys(page, 'Jump Dose (mg)', '1,0', null);
      await page.getByRole('button', { name: 'Apply', exact: true }).click();
      await eventuallyValue(field(page, 'Jump Dose (mg)'), '1');
      await eventually(async () => (await columnTexts(page, 'step')).at(-1), '80JUMP');

      // The table's cells take a decimal comma too.
      await cell(page, 3, 'cut').getByRole('button').click();
      await page.keyboard.press('Control+A');
      await page.keyboard.type('4,75');
      await eventuallyValue(cell(page, 3, 'cut').locator('input'), '4,75');
      await page.keyboard.press('Enter');
      await eventuallyInnerText(cell(page, 3, 'cut'), '4.8%');
      await cell(page, 3, 'cut').getByRole('button').click();
      await eventuallyValue(cell(page, 3, 'cut').locator('input'), '4.75');
      await page.keyboard.press('Escape');
    });

    test('amounts never read as 0 or as the step before, on light pills, on screen and in print', async (t) => {
      const { page } = await newPlan(t, locale);
      await pickStartDate(page, '2026-03-01');
      await typeKeys(page, 'Daily Active Ingredient (mg)', '10', 'Enter');
      await typeKeys(page, 'Pill Weight (mg/day)', '2', 'Enter');
      await generate(page);
      // 2 mg of pills a day in two doses, cut by 5 %: step i weighs 0.95^i mg a dose.
      const light = await eventuallyPasses(
        () => columnTexts(page, 'pillPerDose'),
        (texts) => {
          assert.equal(texts.length, 60);
          // The run of steps shares its decimals, so 1 reads 1.00 beside 0.95.
          assert.deepEqual(texts.slice(0, 4), ['1.00', '0.95', '0.90', '0.86']);
          texts.forEach((text, i) => {
            const value = 0.95 ** i;
            assert.ok(Math.abs(Number(text) - value) <= 0.05 * value, `step ${i}: ${text} for ${value}`);
            if (i > 0) assert.notEqual(Number(text), Number(texts[i - 1]), `step ${i} reads as step ${i - 1}`);
          });
        },
      );
      await page.emulateMedia({ media: 'print' });
      await eventually(() => columnTexts(page, 'pillPerDose'), light, 'the report shows the same figures');
      await page.emulateMedia({ media: 'screen' });
    });

    test('the Setup typed before the first Generate is there again after a restart', async (t) => {
      const app = await startApp(t, { persistent: true, locale });
      await app.open();
      await app.page.evaluate((key) => localStorage.setItem(key, 'yes'), TERMS_KEY);
      await app.page.reload();
      await createPlan(app.page, 'Not generated yet');
      await typeKeys(app.page, 'Daily Active Ingredient (mg)', '12,5', 'Enter');
      await typeKeys(app.page, 'Pill Weight (mg/day)', '350', 'Tab');
      await typeKeys(app.page, 'Default % cut', '7,5', 'Enter');
      // The autosave comes half a second after the last change: the restart waits for it.
      await app.page.waitForFunction((key) => {
        const setup = Object.values(JSON.parse(localStorage.getItem(key) ?? '{}'))[0]?.setup;
        return setup?.initialActiveDose === 12.5 && setup.initialPillWeight === 350 && setup.defaultRate === 7.5;
      }, STORE_KEY);
      const page = await app.restart();
      await page.getByRole('button', { name: 'Open Not generated yet', exact: true }).click();
      await eventuallyValue(field(page, 'Daily Active Ingredient (mg)'), '12.5');
      await eventuallyValue(field(page, 'Pill Weight (mg/day)'), '350');
      await eventuallyValue(field(page, 'Default % cut'), '7.5');
      await eventuallyCount(page.locator('.vuo-schedule-table tbody tr[data-position]'), 0);
    });

    test('day arithmetic beyond the calendar shows "—", never NaN or an empty end date', async (t) => {
      const { page } = await newPlan(t, locale);
      // [start date, interval typed, the summary's chips]
      const cases = [
        ['0001-01-01', null, ['53steps', '—weeks', '—months', 'End:30th Dec 2', 'Cuts 5% every 14 days']],
        ['9999-12-01', null, ['53steps', '—weeks', '—months', 'End:—', 'Cuts 5% every 14 days']],
        ['2026-03-01', '100000', ['53steps', '—weeks', '—months', 'End:—', 'Cuts 5% every 100000 days']],
      ];
      for (const [start, interval, expected] of cases) {
        await pickStartDate(page, start);
        if (interval) await typeKeys(page, 'Interval between cuts (days)', interval, 'Enter');
        await generate(page);
        await eventually(() => chips(page), expected, start);
        await eventually(
          () => columnTexts(page, 'date'),
          (dates) => dates.includes('—'),
          `a date beyond the calendar (${start})`,
        );
        await page.getByRole('button', { name: 'Dates', exact: true }).click();
        await eventually(
          () =>
            page
              .locator('.recharts-xAxis .recharts-cartesian-axis-tick')
              .evaluateAll((all) => all.map((tick) => tick.textContent)),
          (ticks) => ticks.includes('—'),
          `the axis of dates (${start})`,
        );
        // Drawn once the axis shows the dates: no figure of the page is broken.
        assert.doesNotMatch(await page.locator('main').innerText(), /NaN|Invalid|undefined/, start);
        await page.getByRole('button', { name: 'Steps', exact: true }).click();
      }
    });

    test('the heading row stays while the table scrolls; every column fits 1280 px, Step and Date stay beside narrower ones', async (t) => {
      for (const viewport of [
        { width: 1280, height: 800 },
        { width: 1024, height: 700 },
      ]) {
        const { page } = await newPlan(t, locale, { viewport });
        await pickStartDate(page, '2026-03-01');
        await typeKeys(page, 'Jump Dose (mg)', '0,0165', 'Enter');
        await generate(page);
        await eventually(async () => (await chips(page))[0], '120steps');
        const scroller = page.locator('.vuo-schedule__scroll');
        await scroller.scrollIntoViewIfNeeded();
        await scroller.evaluate((element) => (element.scrollTop = 20 * 51));
        await page.locator('tbody tr[data-position="30"]').waitFor();
        const layout = () =>
          scroller.evaluate((element) => {
            const area = element.getBoundingClientRect();
            const left = area.left + element.clientLeft;
            const right = left + element.clientWidth;
            const top = area.top + element.clientTop;
            const box = (selector) => element.querySelector(selector).getBoundingClientRect();
            const visible = (selector) => box(selector).left >= left - 0.5 && box(selector).right <= right + 0.5;
            return {
              sideways: element.scrollWidth > element.clientWidth,
              headingTops: [
                ...new Set(
                  [...element.querySelectorAll('th')].map((th) => Math.round(th.getBoundingClientRect().top - top)),
                ),
              ],
              step: Math.round(box('tbody tr[data-position="25"] td.vuo-col-step').left - left),
              date: Math.round(box('tbody tr[data-position="25"] td.vuo-col-date').left - left),
              late: ['left', 'comment', 'delete'].map((key) => visible(`thead th.vuo-col-${key}`)),
            };
          });
        const shot = `table-scrolled-${viewport.width}x${viewport.height}-${locale}`;
        const before = await eventuallyPasses(layout, (now) => {
          assert.deepEqual(now.headingTops, [0], `${viewport.width}: headings at the top`);
          if (viewport.width === 1280) {
            assert.equal(now.sideways, false, 'every column fits');
            assert.deepEqual(now.late, [true, true, true]);
          } else {
            assert.equal(now.sideways, true);
          }
        });
        await screenshot(page, shot);
        if (viewport.width === 1280) continue;
        await scroller.evaluate((element) => (element.scrollLeft = element.scrollWidth));
        await eventuallyPasses(layout, (after) => {
          assert.deepEqual(after.headingTops, [0]);
          assert.deepEqual([after.step, after.date], [before.step, before.date], 'Step and Date stay in view');
          assert.deepEqual(after.late, [true, true, true], '% Left, Comment and delete reachable');
        });
        await screenshot(page, `${shot}-right`);
      }
    });

    test('the Delete dialog names its plan; Replace Current with no plan open imports as a new plan', async (t) => {
      const { page } = await newPlan(t, locale);
      await page.getByRole('tab', { name: 'Manager' }).click();
      await createPlan(page, 'Dosis, März 7,5');
      await page.getByRole('tab', { name: 'Manager' }).click();
      const card = page.locator('article', { hasText: 'Dosis, März 7,5' });
      await card.getByRole('button', { name: 'Delete' }).click();
      const question = page.getByRole('alertdialog');
      await eventually(() => question.locator('p').allInnerTexts(), ['Are you sure?', 'Dosis, März 7,5']);
      await question.getByRole('button', { name: 'Confirm' }).click();
      const dialog = page.getByRole('dialog');
      await eventuallyAttribute(page.getByRole('tab', { name: 'Calculator' }), 'aria-disabled', 'true');

      const folder = await mkdtemp(join(tmpdir(), 'vuo-typed-'));
      t.after(() => rm(folder, { recursive: true, force: true }));
      const path = join(folder, 'Backup.vuo');
      await writeFile(path, 'initialActiveDose,10\nstartDate,2026-03-01\nid,date\n0,2026-02-28\n1,2026-03-01\n');
      const [chooser] = await Promise.all([
        page.waitForEvent('filechooser'),
        page.getByRole('button', { name: '↑ Import' }).click(),
      ]);
      await chooser.setFiles(path);
      await dialog.getByRole('radio', { name: 'Replace Current' }).check();
      await dialog.getByRole('button', { name: 'Import' }).click();
      await page.getByRole('heading', { name: 'Backup', exact: true }).waitFor();
      await eventuallyInnerText(page.locator('[role="tab"][aria-selected="true"]'), 'Calculator');
      await eventuallyInnerText(cell(page, 1, 'dose'), '9.50');
    });
  });
}
