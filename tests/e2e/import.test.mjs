// "↑ Import" through the real file chooser, the Import Schedule dialog, and
// what the core makes of the file.
import assert from 'node:assert/strict';
import { mkdtemp, rm, writeFile } from 'node:fs/promises';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import { describe, test } from 'node:test';
import { screenshot, startAgreed, useBrowser } from './support/app.mjs';
import { eventually, eventuallyCount, eventuallyInnerText } from './support/eventually.mjs';
import { openWithPlans, storedMap, storedPlan } from './support/plans.mjs';
import { noise } from './support/noise.mjs';

useBrowser();

const PLAN_FILE = [
  '# Vuoplan (VUO) Export',
  '# ScheduleName,Backup',
  '# Setup',
  'startDate,2026-03-01',
  'initialActiveDose,10',
  'jumpDose,0.5',
  '# ROWS',
  'id,date,dosesPerDay,reductionPercent,comment,diaryText',
  '0,2026-02-28,2,0,"Initial Amount",""',
  '1,2026-03-01,2,10,"← First cut, ""slow""","Slept well\\nwalked"',
  '2,2026-03-15,3,10,"",""',
].join('\r\n');

async function mount(t, plans = []) {
  const app = await startAgreed(t);
  await openWithPlans(app, plans);
  const folder = await mkdtemp(join(tmpdir(), 'vuo-import-'));
  t.after(() => rm(folder, { recursive: true, force: true }));
  const file = async (name, bytes) => {
    const path = join(folder, name);
    await writeFile(path, bytes);
    return path;
  };
  return { page: app.page, file };
}

/** Waits for the message box the page shows next, which must be `text`, and empties the list. */
async function expectBox(boxes, text) {
  await eventually(
    () => boxes.length,
    (count) => count > 0,
    `a message box saying "${text}"`,
  );
  assert.deepEqual(boxes.splice(0), [text]);
}

async function choose(page, path) {
  const [chooser] = await Promise.all([
    page.waitForEvent('filechooser'),
    page.getByRole('button', { name: '↑ Import' }).click(),
  ]);
  assert.equal(chooser.isMultiple(), false);
  assert.equal(await chooser.element().getAttribute('accept'), '.vuo,.csv');
  await chooser.setFiles(path);
}

const dialog = (page) => page.getByRole('dialog');
const selectedTab = (page) => page.locator('[role="tab"][aria-selected="true"]');
const planNamed = async (page, name) => Object.values(await storedMap(page)).find((plan) => plan.name === name);
/** The stored plan named `name`, once it is stored. */
const storedPlanNamed = (page, name) =>
  eventually(
    () => planNamed(page, name),
    (plan) => plan !== undefined,
    name,
  );

describe('import', () => {
  test('a chosen file opens the dialog with its cleaned name; Create New opens the new plan', async (t) => {
    const { page, file } = await mount(t, [storedPlan('a', 'Current')]);
    await choose(
      page,
      await file('Backup.vuo.vuo', Buffer.concat([Buffer.from([0xef, 0xbb, 0xbf]), Buffer.from(PLAN_FILE)])),
    );
    await dialog(page).getByRole('heading', { name: 'Import Schedule' }).waitFor();
    await screenshot(page, 'import-dialog');
    await dialog(page).getByText('Backup.vuo', { exact: true }).waitFor();
    await dialog(page).getByText('Action', { exact: true }).waitFor();
    await eventually(() => dialog(page).getByRole('radio', { name: 'Create New' }).isChecked(), true);
    await eventually(() => dialog(page).getByRole('button').allInnerTexts(), ['Cancel', 'Import']);
    await dialog(page).getByRole('button', { name: 'Import' }).click();
    await eventuallyCount(dialog(page), 0);
    await eventuallyInnerText(selectedTab(page), 'Calculator');

    const plan = await storedPlanNamed(page, 'Backup.vuo');
    assert.equal(plan.setup.initialActiveDose, 10);
    assert.equal(plan.setup.startDate, '2026-03-01');
    assert.deepEqual(
      plan.rows.map((row) => [row.id, row.dosesPerDay, row.dose, row.comment, row.diaryText]),
      [
        [0, 2, 10, 'Initial Amount', ''],
        [1, 2, 9, '← First cut, "slow"', 'Slept well\nwalked'],
        [2, 3, 8.1, '', ''],
      ],
    );
    assert.equal(plan.history.length, 1);
  });

  test('Replace Current takes over the open plan as one undoable edit and shows it; the choice is kept; Cancel changes nothing', async (t) => {
    const { page, file } = await mount(t, [storedPlan('a', 'Current')]);
    await page.getByRole('button', { name: 'Open' }).click();
    await page.getByRole('tab', { name: 'Manager' }).click();
    const path = await file('other.csv', PLAN_FILE);

    await choose(page, path);
    await dialog(page).getByRole('radio', { name: 'Replace Current' }).check();
    await dialog(page).getByRole('button', { name: 'Import' }).click();
    // The replaced plan is opened, with the file's rows.
    await eventuallyInnerText(selectedTab(page), 'Calculator');
    await page.getByRole('heading', { name: 'Current', exact: true }).waitFor();
    await eventuallyInnerText(page.locator('tbody tr[data-position="2"] td.vuo-col-dosesPerDay'), '3');
    await page.waitForFunction(
      () => JSON.parse(localStorage.getItem('vuo_schedules')).a.setup.initialActiveDose === 10,
    );
    const replaced = (await storedMap(page)).a;
    assert.equal(replaced.name, 'Current');
    assert.equal(replaced.rows[2].dosesPerDay, 3);
    assert.equal(replaced.historyIndex, 1);

    await page.getByRole('tab', { name: 'Manager' }).click();
    await choose(page, path);
    await eventually(() => dialog(page).getByRole('radio', { name: 'Replace Current' }).isChecked(), true);
    await dialog(page).getByRole('button', { name: 'Cancel' }).click();
    await eventuallyCount(dialog(page), 0);
    await choose(page, path); // the same file again is a new import
    await dialog(page).getByRole('heading', { name: 'Import Schedule' }).waitFor();
    await page.mouse.click(5, 5); // the backdrop: as Cancel
    await eventuallyCount(dialog(page), 0);
    assert.equal(Object.keys(await storedMap(page)).length, 1, 'no plan added');

    await page.getByRole('tab', { name: 'Calculator' }).click();
    await page.getByRole('button', { name: 'Undo' }).click();
    await page.waitForFunction(
      () => JSON.parse(localStorage.getItem('vuo_schedules')).a.setup.initialActiveDose === 7.5,
    );
  });

  test('Replace Current with no plan open imports as a new plan and opens it', async (t) => {
    const { page, file } = await mount(t, [storedPlan('a', 'Current')]);
    const path = await file('other.vuo', PLAN_FILE);
    await choose(page, path);
    await dialog(page).getByRole('radio', { name: 'Replace Current' }).check();
    await dialog(page).getByRole('button', { name: 'Import' }).click();
    await eventuallyCount(dialog(page), 0);
    await eventuallyInnerText(selectedTab(page), 'Calculator');
    await page.getByRole('heading', { name: 'other', exact: true }).waitFor();
    assert.equal((await storedPlanNamed(page, 'other')).setup.initialActiveDose, 10);
    assert.equal((await storedMap(page)).a.setup.initialActiveDose, 7.5, 'the plan there before stays');
  });

  test('a file that holds no plan is refused with what is missing; the open plan and the remembered choice stay', async (t) => {
    const { page, file } = await mount(t, [storedPlan('a', 'Current')]);
    await page.getByRole('button', { name: 'Open' }).click();
    await page.getByRole('tab', { name: 'Manager' }).click();
    // "Replace Current" chosen at the last import, and so still chosen.
    await choose(page, await file('backup.vuo', PLAN_FILE));
    await dialog(page).getByRole('radio', { name: 'Replace Current' }).check();
    await dialog(page).getByRole('button', { name: 'Cancel' }).click();
    const before = await storedMap(page);

    const boxes = [];
    page.on('dialog', (box) => {
      boxes.push(box.message());
      void box.accept();
    });
    const lines = PLAN_FILE.split('\r\n');
    const cases = [
      ['empty.vuo', '', 'The file is empty.'],
      ['picture.vuo', noise(3000), 'The file holds no plan: no setup values and no steps.'],
      ['letter.csv', 'Dear doctor,\nmy plan is attached.\n', 'The file holds no plan: no setup values and no steps.'],
      [
        'no-initial.vuo',
        lines.filter((line) => !line.startsWith('0,')).join('\n'),
        'The file has no Initial row: no row has the step number 0 (its rows begin on line 9).',
      ],
      [
        'no-rows.vuo',
        lines.slice(0, 8).join('\n'),
        'The file holds no steps: no row follows the column line (line 8).',
      ],
      [
        'large.vuo',
        Buffer.alloc(30e6, 'x'),
        "The file is too large to be a plan (30.0 MB): a plan's file is under 20 MB.",
      ],
    ];
    for (const [name, content, message] of cases) {
      await choose(page, await file(name, content));
      await expectBox(boxes, `Could not import ${name}. ${message}`);
      // Refused with the message: no dialog came.
      assert.equal(await dialog(page).count(), 0, name);
    }
    assert.deepEqual(await storedMap(page), before, 'the refused files changed nothing');
    await page.getByRole('tab', { name: 'Calculator' }).click();
    await page.getByRole('heading', { name: 'Current', exact: true }).waitFor();
    await eventually(() => page.getByRole('button', { name: 'Undo' }).isDisabled(), true);

    await page.getByRole('tab', { name: 'Manager' }).click();
    await choose(page, await file('backup.vuo', PLAN_FILE));
    await eventually(() => dialog(page).getByRole('radio', { name: 'Replace Current' }).isChecked(), true);
  });

  test('the dialog names the plan Replace Current replaces, the rows left out and the values that look wrong; a notice tells of Undo', async (t) => {
    const { page, file } = await mount(t, [storedPlan('a', 'Current')]);
    await page.getByRole('button', { name: 'Open' }).click();
    await page.getByRole('tab', { name: 'Manager' }).click();
    const odd = PLAN_FILE.replace('initialActiveDose,10', 'initialActiveDose,-5') + '\r\n3,2026-13-01,2,10,"",""';
    await choose(page, await file('odd.vuo', odd));
    const box = dialog(page);
    await box.getByText('1 row is left out:', { exact: true }).waitFor();
    await box.getByText("Line 12: the date '2026-13-01' is not a calendar day", { exact: true }).waitFor();
    await box.getByText('Values in this file that look wrong:', { exact: true }).waitFor();
    await eventuallyInnerText(
      box.getByRole('listitem').filter({ hasText: 'Daily Active Ingredient' }),
      'Daily Active Ingredient (mg): 0 mg or less — enter the daily amount you take now',
    );
    await box.getByText('Replaces “Current”. Undo brings it back.', { exact: true }).waitFor();
    await screenshot(page, 'import-dialog-notes');
    await box.getByRole('radio', { name: 'Replace Current' }).check();
    await box.getByRole('button', { name: 'Import' }).click();

    const notice = page.getByRole('status').filter({ hasText: 'now holds' });
    await eventuallyInnerText(notice, '“Current” now holds the imported plan. Undo brings the old plan back.');
    await page.getByRole('heading', { name: 'Current', exact: true }).waitFor();
    // The file's odd value is said beside its field, as for one typed there.
    await page.getByText('0 mg or less — enter the daily amount you take now', { exact: true }).waitFor();
    await page.getByRole('button', { name: 'Undo' }).click();
    await page.waitForFunction(
      () => JSON.parse(localStorage.getItem('vuo_schedules')).a.setup.initialActiveDose === 7.5,
    );
  });

  test('with no plan open the dialog says Replace Current imports as a new plan', async (t) => {
    const { page, file } = await mount(t, [storedPlan('a', 'Current')]);
    await choose(page, await file('other.vuo', PLAN_FILE));
    await dialog(page).getByText('No plan is open: imports as a new plan.', { exact: true }).waitFor();
  });

  test('UTF-16 either way round with its byte-order mark, and invalid UTF-8 bytes, are read', async (t) => {
    const { page, file } = await mount(t);
    const little = Buffer.concat([Buffer.from([0xff, 0xfe]), Buffer.from(PLAN_FILE, 'utf16le')]);
    const big = Buffer.from(little).swap16();
    for (const [name, bytes] of [
      ['little', little],
      ['big', big],
    ]) {
      await choose(page, await file(`${name}.vuo`, bytes));
      await dialog(page).getByRole('button', { name: 'Import' }).click();
      assert.equal((await storedPlanNamed(page, name)).rows[1].comment, '← First cut, "slow"', name);
      await page.getByRole('tab', { name: 'Manager' }).click();
    }

    const latin1 = Buffer.concat([Buffer.from(PLAN_FILE.replace('"",""', '"caf\u00e9",""'), 'latin1')]);
    await choose(page, await file('latin.vuo', latin1));
    await dialog(page).getByRole('button', { name: 'Import' }).click();
    assert.equal((await storedPlanNamed(page, 'latin')).rows[2].comment, 'caf\uFFFD');
  });

  test('a one-word comment of 19 MB comes in cut, the dialog says so, and the Calculator opens at once with it cut in its cell', async (t) => {
    const { page, file } = await mount(t);
    const huge = PLAN_FILE.replace('"← First cut, ""slow""', `"${'w'.repeat(19_000_000)}`);
    await choose(page, await file('long \u202egm 5.0.vuo', huge));
    await dialog(page).getByText('1 text is too long to keep whole and is cut:').waitFor();
    await dialog(page).getByText('Line 10: the comment is cut to its first 2000 characters.').waitFor();
    // The file's name without its override: not "long 0.5 mg".
    await dialog(page).getByText('long gm 5.0', { exact: true }).waitFor();
    await screenshot(page, 'import-dialog-cut-text');
    await dialog(page).getByRole('button', { name: 'Import' }).click();
    // With the whole text the page froze for two minutes here; Playwright waits 30 s at most.
    const cell = page.locator('.vuo-schedule-table tbody tr').nth(1).locator('.vuo-table-box--comment');
    await cell.waitFor();
    await eventuallyInnerText(cell, `${'w'.repeat(300)}…`);
    await cell.scrollIntoViewIfNeeded();
    await screenshot(page, 'import-long-comment-cell');
    const plan = await storedPlanNamed(page, 'long gm 5.0');
    assert.equal(plan.rows[1].comment, 'w'.repeat(2000));
  });
});
