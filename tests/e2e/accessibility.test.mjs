// axe-core over every view and dialog, in the light look and in the dark one
// the desktop's theme asks for: no violation of impact serious or critical
// (text and control contrast, names, roles, labels, targets).
import { mkdtemp, rm, writeFile } from 'node:fs/promises';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import { describe, test } from 'node:test';
import { startAgreed, startApp, useBrowser } from './support/app.mjs';
import { seriousViolations } from './support/axe.mjs';
import { eventually } from './support/eventually.mjs';
import { showAs } from './support/media.mjs';
import { openWithPlans, storedPlan } from './support/plans.mjs';
import { cellAt, openGenerated } from './table-fixtures.mjs';

useBrowser();

/** Scans the page as it is drawn once the state `where` names has come: nothing serious, or what was found last. */
async function expectClean(page, where) {
  await eventually(() => seriousViolations(page), [], where);
}

for (const colorScheme of ['light', 'dark']) {
  describe(`axe-core finds nothing serious, ${colorScheme} look`, () => {
    const look = { colorScheme };
    test('the terms gate, the empty plan list, the plan list with plans, Reference and About', async (t) => {
      const app = await startApp(t, look);
      await app.open();
      await app.page.getByRole('button', { name: 'I Agree' }).waitFor();
      await expectClean(app.page, 'terms gate');
      const { page } = await startAgreed(t, look);
      await page.getByRole('heading', { name: 'No Schedules Yet' }).waitFor();
      await expectClean(page, 'empty plan list');
      await openWithPlans({ page }, [storedPlan('a', 'Old plan'), storedPlan('b', 'Diazepam from March')]);
      await page.getByRole('button', { name: 'Open' }).first().click();
      await page.getByRole('tab', { name: 'Today', selected: true }).waitFor();
      await expectClean(page, 'Today');
      await page.getByRole('tab', { name: 'Manager' }).click();
      await page.getByRole('heading', { name: 'Schedules', exact: true }).waitFor();
      await expectClean(page, 'plan list with the open plan marked');
      await page.getByRole('tab', { name: 'Benzo Equiv. Table' }).click();
      await page.getByRole('heading', { name: 'Benzo Equiv. Table', exact: true }).waitFor();
      await expectClean(page, 'Reference');
      await page.getByRole('tab', { name: 'About' }).click();
      await page.getByRole('heading', { name: 'About', exact: true }).waitFor();
      await expectClean(page, 'About');
    });

    test('the calculator with a plan, its help open, a menu open, an entry open', async (t) => {
      const { page } = await openGenerated(t, { scaleResolutionMg: 1, liquidResolutionMl: 0.1 }, look);
      await expectClean(page, 'calculator');
      // Every help mark is a target of 24 × 24 px at least, however small it looks.
      const small = () =>
        page.locator('.vuo-info-tooltip__button, .vuo-header-tooltip__mark').evaluateAll((marks) =>
          marks
            .map((mark) => mark.getBoundingClientRect())
            .filter((box) => box.width < 24 || box.height < 24)
            .map((box) => `${box.width} × ${box.height}`),
        );
      await eventually(small, [], 'help marks smaller than 24 × 24 px');
      await page.getByRole('button', { name: 'Help: Pill Weight (mg/day)' }).click();
      await page.getByRole('tooltip').waitFor();
      await expectClean(page, 'setup help open');
      await cellAt(page, 3, 'cut').click({ button: 'right' });
      await page.getByRole('menu').waitFor();
      await expectClean(page, 'cut menu');
      await page.keyboard.press('Escape');
      await page.getByRole('menu').waitFor({ state: 'detached' });
      await cellAt(page, 3, 'comment').getByRole('button').click();
      await cellAt(page, 3, 'comment').getByRole('textbox').waitFor();
      await expectClean(page, 'comment entry');
    });

    if (colorScheme === 'dark') {
      test('the dark look is on the screen only: the printed page is light', async (t) => {
        const { page } = await openGenerated(t, {}, look);
        const colours = () =>
          page.evaluate(() => {
            const initial = document.querySelector('.vuo-row--initial td');
            return [document.body, initial]
              .map((element) => getComputedStyle(element).backgroundColor)
              .concat(getComputedStyle(initial).color);
          });
        await eventually(colours, ['rgb(15, 23, 42)', 'rgb(17, 43, 46)', 'rgb(226, 232, 240)']);
        await showAs(page, 'print');
        await eventually(colours, ['rgb(255, 255, 255)', 'rgb(240, 253, 250)', 'rgb(30, 41, 59)']);
      });
    }

    test('every dialog, and the date picker', async (t) => {
      const { page } = await openGenerated(t, {}, look);
      const dialogs = [
        ['Generate', () => page.getByRole('button', { name: 'Generate', exact: true }).click()],
        ['Calendar', () => page.getByRole('button', { name: 'Calendar', exact: true }).click()],
        ['Diary', () => cellAt(page, 2, 'diary').getByRole('button').click()],
        ['start date picker', () => page.getByRole('button', { name: 'Choose the start date in a calendar' }).click()],
        ['step date picker', () => cellAt(page, 2, 'date').getByRole('button').click()],
      ];
      for (const [name, open] of dialogs) {
        await open();
        await page.locator('[aria-modal="true"]').waitFor();
        await expectClean(page, name);
        await page.keyboard.press('Escape');
        await page.locator('[aria-modal="true"]').waitFor({ state: 'detached' });
      }

      await page.getByRole('tab', { name: 'Manager' }).click();
      const folder = await mkdtemp(join(tmpdir(), 'vuo-axe-'));
      t.after(() => rm(folder, { recursive: true, force: true }));
      const file = join(folder, 'Backup.vuo');
      await writeFile(
        file,
        '# Vuoplan (VUO) Export\n# ScheduleName,Backup\n# Setup\nstartDate,2026-03-01\n# ROWS\n' +
          'id,date,dosesPerDay,reductionPercent,comment,diaryText\n0,2026-02-28,2,0,"Initial Amount",""\n1,2026-03-01,2,5,"",""\n',
      );
      const listDialogs = [
        ['New', () => page.getByRole('button', { name: '+ New' }).click()],
        ['Rename', () => page.getByRole('button', { name: 'Rename Test plan' }).click()],
        ['Delete', () => page.getByRole('button', { name: 'Delete Test plan' }).click()],
        [
          'Import',
          async () => {
            const [chooser] = await Promise.all([
              page.waitForEvent('filechooser'),
              page.getByRole('button', { name: '↑ Import' }).click(),
            ]);
            await chooser.setFiles(file);
          },
        ],
      ];
      for (const [name, open] of listDialogs) {
        await open();
        await page.locator('[aria-modal="true"]').waitFor();
        await expectClean(page, name);
        await page.keyboard.press('Escape');
        await page.locator('[aria-modal="true"]').waitFor({ state: 'detached' });
      }
    });
  });
}
