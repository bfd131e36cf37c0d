// "↑ Import" through the real file chooser, the Import Schedule dialog, and
// what the core makes of the file.
import assert from 'node:assert/strict';
import { mkdtemp, rm, writeFile } from 'node:fs/promises';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import { describe, test } from 'node:test';
import { screenshot, startAgreed, useBrowser } from './support/app.mjs';
import { openWithPlans, storedMap, storedPlan } from './support/plans.mjs';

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
const selectedTab = (page) => page.locator('[role="tab"][aria-selected="true"]').innerText();
const planNamed = async (page, name) => Object.values(await storedMap(page)).find((plan) => plan.name === name);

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
    assert.equal(await dialog(page).getByRole('radio', { name: 'Create New' }).isChecked(), true);
    assert.deepEqual(await dialog(page).getByRole('button').allInnerTexts(), ['Cancel', 'Import']);
    await dialog(page).getByRole('button', { name: 'Import' }).click();
    assert.equal(await dialog(page).count(), 0);
    assert.equal(await selectedTab(page), 'Calculator');

    const plan = await planNamed(page, 'Backup.vuo');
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
    assert.equal(await selectedTab(page), 'Calculator');
    await page.getByRole('heading', { name: 'Current', exact: true }).waitFor();
    assert.equal(await page.locator('tbody tr[data-position="2"] td.vuo-col-dosesPerDay').innerText(), '3');
    await page.waitForFunction(
      () => JSON.parse(localStorage.getItem('vuo_schedules')).a.setup.initialActiveDose === 10,
    );
    const replaced = (await storedMap(page)).a;
    assert.equal(replaced.name, 'Current');
    assert.equal(replaced.rows[2].dosesPerDay, 3);
    assert.equal(replaced.historyIndex, 1);

    await page.getByRole('tab', { name: 'Manager' }).click();
    await choose(page, path);
    assert.equal(await dialog(page).getByRole('radio', { name: 'Replace Current' }).isChecked(), true);
    await dialog(page).getByRole('button', { name: 'Cancel' }).click();
    await choose(page, path); // the same file again is a new import
    await dialog(page).getByRole('heading', { name: 'Import Schedule' }).waitFor();
    await page.mouse.click(5, 5); // the backdrop: as Cancel
    assert.equal(await dialog(page).count(), 0);
    assert.equal(Object.keys(await storedMap(page)).length, 1);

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
    assert.equal(await dialog(page).count(), 0);
    assert.equal(await selectedTab(page), 'Calculator');
    await page.getByRole('heading', { name: 'other', exact: true }).waitFor();
    assert.equal((await storedMap(page)).a.setup.initialActiveDose, 7.5);
    assert.equal((await planNamed(page, 'other')).setup.initialActiveDose, 10);
  });

  test('a file whose dates name no day: "Failed to parse file", and no dialog', async (t) => {
    const { page, file } = await mount(t, [storedPlan('a', 'Current')]);
    const messages = [];
    page.on('dialog', (box) => {
      messages.push([box.type(), box.message()]);
      void box.accept();
    });
    await choose(page, await file('broken.vuo', 'id,date\n0,2026-02-30\n'));
    await page.waitForFunction(() => true);
    await page.waitForTimeout(300);
    assert.deepEqual(messages, [['alert', 'Failed to parse file']]);
    assert.equal(await dialog(page).count(), 0);
    assert.deepEqual(Object.keys(await storedMap(page)), ['a']);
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
      assert.equal((await planNamed(page, name)).rows[1].comment, '← First cut, "slow"', name);
      await page.getByRole('tab', { name: 'Manager' }).click();
    }

    const latin1 = Buffer.concat([Buffer.from(PLAN_FILE.replace('"",""', '"caf\u00e9",""'), 'latin1')]);
    await choose(page, await file('latin.vuo', latin1));
    await dialog(page).getByRole('button', { name: 'Import' }).click();
    assert.equal((await planNamed(page, 'latin')).rows[2].comment, 'caf\uFFFD');
  });
});
