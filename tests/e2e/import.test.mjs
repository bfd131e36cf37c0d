// "↑ Import" through the real file chooser, and the Import Schedule dialog,
// drawn by the real shell over a stand-in core.
import assert from 'node:assert/strict';
import { mkdtemp, rm, writeFile } from 'node:fs/promises';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import { describe, test } from 'node:test';
import { screenshot, useBrowser } from './support/app.mjs';
import { startHarness } from './support/harness.mjs';

useBrowser();

async function mount(t, options) {
  const app = await startHarness(t);
  await app.page.evaluate((options) => (window.core = window.harness.mountApp(options)), options);
  await app.page.getByRole('heading', { name: 'Schedules', exact: true }).waitFor();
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
const coreCalls = (page) => page.evaluate(() => window.core.calls.filter(([name]) => name !== 'autosave'));

describe('import', () => {
  test('a chosen file opens the dialog with its cleaned name; Create New opens the new plan', async (t) => {
    const { page, file } = await mount(t, { plans: [{ id: 'a', name: 'Current', hasRows: true }] });
    const path = await file('Backup.vuo.vuo', Buffer.from('\uFEFF# Vuoplan (VUO) Export\n'));
    await choose(page, path);
    await dialog(page).getByRole('heading', { name: 'Import Schedule' }).waitFor();
    await screenshot(page, 'import-dialog');
    await dialog(page).getByText('Backup.vuo', { exact: true }).waitFor();
    await dialog(page).getByText('Action', { exact: true }).waitFor();
    assert.equal(await dialog(page).getByRole('radio', { name: 'Create New' }).isChecked(), true);
    assert.deepEqual(await dialog(page).getByRole('button').allInnerTexts(), ['Cancel', 'Import']);
    await dialog(page).getByRole('button', { name: 'Import' }).click();
    assert.equal(await dialog(page).count(), 0);
    assert.equal(await page.locator('[role="tab"][aria-selected="true"]').innerText(), 'Calculator');
    assert.deepEqual(await coreCalls(page), [
      ['readImportFile', '# Vuoplan (VUO) Export\n', 'Backup.vuo.vuo'],
      ['completeImport', 'new'],
    ]);
  });

  test('the choice is kept from one import to the next; Cancel changes nothing; the same file again is a new import', async (t) => {
    const { page, file } = await mount(t, { plans: [{ id: 'a', name: 'Current', hasRows: true }] });
    await page.getByRole('button', { name: 'Open' }).click();
    await page.getByRole('tab', { name: 'Manager' }).click();
    const path = await file('plan.csv', 'id,date\n');

    await choose(page, path);
    await dialog(page).getByRole('radio', { name: 'Replace Current' }).check();
    await dialog(page).getByRole('button', { name: 'Import' }).click();
    assert.equal(await page.locator('[role="tab"][aria-selected="true"]').innerText(), 'Manager');

    await choose(page, path);
    assert.equal(await dialog(page).getByRole('radio', { name: 'Replace Current' }).isChecked(), true);
    await dialog(page).getByRole('button', { name: 'Cancel' }).click();

    await choose(page, path);
    await page.mouse.click(5, 5); // the backdrop: as Cancel
    assert.equal(await dialog(page).count(), 0);

    assert.deepEqual(
      (await coreCalls(page)).filter(([name]) => name !== 'loadSchedule'),
      [
        ['readImportFile', 'id,date\n', 'plan.csv'],
        ['completeImport', 'replace'],
        ['readImportFile', 'id,date\n', 'plan.csv'],
        ['readImportFile', 'id,date\n', 'plan.csv'],
      ],
    );
  });

  test('a file that is no plan: "Failed to parse file", and no dialog', async (t) => {
    const { page, file } = await mount(t, { importAccepted: false });
    const messages = [];
    page.on('dialog', (box) => {
      messages.push([box.type(), box.message()]);
      void box.accept();
    });
    await choose(page, await file('photo.csv', Buffer.from([0xff, 0xd8, 0xff, 0xe0])));
    await page.waitForFunction(() => window.core.calls.length > 0);
    await page.waitForTimeout(100);
    assert.deepEqual(messages, [['alert', 'Failed to parse file']]);
    assert.equal(await dialog(page).count(), 0);
    assert.deepEqual(await coreCalls(page), [['readImportFile', '\uFFFD\uFFFD\uFFFD\uFFFD', 'photo.csv']]);
  });
});
