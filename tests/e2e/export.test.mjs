// "Export CSV" from the calculator: the browser's download without the host
// bridge, the native save dialog and save_text_file with it, and the fallback.
import assert from 'node:assert/strict';
import { execFile } from 'node:child_process';
import { existsSync } from 'node:fs';
import { readFile } from 'node:fs/promises';
import { fileURLToPath } from 'node:url';
import { promisify } from 'node:util';
import { describe, test } from 'node:test';
import { screenshot, useBrowser } from './support/app.mjs';
import { eventually, eventuallyInnerText } from './support/eventually.mjs';
import { recordingHost } from './support/host.mjs';
import { showAs } from './support/media.mjs';
import { generatedPlan } from './support/plans.mjs';
import { addUiModules } from './support/bundle.mjs';

useBrowser();

// The command-line tool of `make` (another build's with VUO_PLAN=…).
const VUO_PLAN = process.env.VUO_PLAN ?? fileURLToPath(new URL('../../build/bin/vuo-plan', import.meta.url));
const PLAN_NAME = 'Spring, taper: week 1';
const FILE_NAME = 'Spring, taper_ week 1_2026-03-01_0905.vuo';

const exportButton = (page) => page.getByRole('button', { name: 'Export CSV' });

async function downloadExport(page) {
  const [download] = await Promise.all([page.waitForEvent('download'), exportButton(page).click()]);
  return { name: download.suggestedFilename(), text: await readFile(await download.path(), 'utf8') };
}

/** The file's first lines for the default plan named PLAN_NAME, as the exchange format lays them out. */
const EXPECTED_HEAD = [
  '# Vuoplan (VUO) Export',
  '# Format,2',
  '# ScheduleName,Spring  taper: week 1',
  '# Setup',
  'startDate,2026-03-01',
  'initialActiveDose,7.5',
  'initialPillWeight,200',
  'initialLiquidMl,300',
  'initialDosesPerDay,2',
  'jumpDose,0.5',
  'defaultRate,5',
  'defaultInterval,14',
  'useLiquidMethod,true',
  'showDryTaper,true',
  'dateFormat,ordinal',
  'scaleResolutionMg,0',
  'liquidResolutionMl,0',
  'syringeSizeMl,0',
  'cutMethod,percent',
  'cutAmountMg,0.5',
  'dailySteps,false',
  'tabletStrengthsMg,',
  'tabletSplits,1',
  'doseTimes,',
  '# ROWS',
  'id,date,dosesPerDay,reductionPercent,comment,diaryText',
  '0,2026-02-28,2,0,"Initial Amount",""',
  '1,2026-03-01,2,5,"← First cut",""',
  '2,2026-03-15,2,5,"",""',
];

function assertDefaultPlanText(text) {
  const lines = text.split('\n');
  assert.deepEqual(lines.slice(0, EXPECTED_HEAD.length), EXPECTED_HEAD);
  assert.equal(lines.length, 26 + 54 + 1);
  assert.equal(lines.at(-2), '53,2028-02-27,2,5,"← Jump dose reached",""');
  assert.equal(lines.at(-1), '# END');
  assert.ok(!text.endsWith('\n'));
}

describe('export without the host bridge', () => {
  test("a download of the core's export under the plan's name and the minute", async (t) => {
    const { page } = await generatedPlan(t, PLAN_NAME);
    const { name, text } = await downloadExport(page);
    assert.equal(name, FILE_NAME);
    assertDefaultPlanText(text);
    // Downloaded: no notice came with it.
    assert.equal(await page.getByRole('status').count(), 0, 'a download shows no notice');

    // The same text as the core gives for the stored plan, and as the command-line tool writes.
    await page.waitForFunction(() => localStorage.getItem('vuo_schedules')?.includes('"rows":[{'));
    await addUiModules(page, ['core/index.ts', 'adapters/localStoragePort.ts']);
    const fromCore = await page.evaluate(async () => {
      const core = await vuoTest.loadCore(vuoTest.createLocalStoragePort());
      core.loadSchedule(core.plans()[0].id);
      return core.exportFile();
    });
    assert.deepEqual(fromCore, { text, fileName: FILE_NAME });
    if (existsSync(VUO_PLAN)) {
      const { stdout } = await promisify(execFile)(VUO_PLAN, [
        'export',
        '--set',
        'startDate=2026-03-01',
        '--name',
        PLAN_NAME,
      ]);
      assert.equal(text, stdout);
    } else {
      t.diagnostic(`${VUO_PLAN} not built: compared with the expected lines only`);
    }
  });
});

describe('export through the host', () => {
  test('the save dialog, then save_text_file; a calm notice says where for a few seconds', async (t) => {
    const { page } = await generatedPlan(t, PLAN_NAME, {
      initScript: recordingHost({ saveDialog: { path: '/home/user/Spring taper.vuo', token: 'e1' }, invoke: null }),
    });
    let downloads = 0;
    page.on('download', () => downloads++);
    await exportButton(page).click();
    const notice = page.getByRole('status');
    await notice.waitFor();
    await eventuallyInnerText(notice, 'Saved: /home/user/Spring taper.vuo');
    await screenshot(page, 'export-saved-notice');
    // Told as saved: both calls were made.
    const [dialogCall, saveCall] = await page.evaluate(() => window.hostCalls);
    assert.deepEqual(dialogCall, [
      'saveDialog',
      { defaultPath: FILE_NAME, filters: [{ name: 'VUO CSV', extensions: ['vuo'] }] },
    ]);
    assert.deepEqual(saveCall.slice(0, 2), ['invoke', 'save_text_file']);
    assert.deepEqual(Object.keys(saveCall[2]), ['token', 'contents']);
    assert.equal(saveCall[2].token, 'e1');
    assertDefaultPlanText(saveCall[2].contents);

    await showAs(page, 'print');
    await eventually(() => notice.isVisible(), false, 'never printed');
    await showAs(page, 'screen');
    await notice.waitFor({ state: 'detached', timeout: 8000 });
    assert.equal(downloads, 0);
  });

  test('a cancelled dialog writes nothing and shows nothing', async (t) => {
    const app = await generatedPlan(t, PLAN_NAME, { initScript: recordingHost({ saveDialog: null, invoke: null }) });
    const { page } = app;
    let downloads = 0;
    page.on('download', () => downloads++);
    await exportButton(page).click();
    await page.waitForFunction(() => window.hostCalls.length === 1);
    // A second export asks again: the first one is over, and nothing came between the two dialogs.
    await exportButton(page).click();
    await page.waitForFunction(() => window.hostCalls.length === 2);
    assert.deepEqual(
      (await page.evaluate(() => window.hostCalls)).map(([kind]) => kind),
      ['saveDialog', 'saveDialog'],
    );
    assert.equal(await page.getByRole('status').count(), 0);
    assert.equal(downloads, 0);
    assert.ok(!app.messages.some((line) => line.startsWith('warning:')), app.messages.join('\n'));
  });

  for (const failing of ['saveDialog', 'invoke']) {
    test(`a failing ${failing} warns in the console, falls back to the download and tells the user where`, async (t) => {
      const app = await generatedPlan(t, PLAN_NAME, {
        initScript: recordingHost({
          saveDialog:
            failing === 'saveDialog' ? { reject: 'No display' } : { path: '/read-only/plan.vuo', token: 'e1' },
          invoke: { reject: 'Permission denied (13)' },
        }),
      });
      const { name, text } = await downloadExport(app.page);
      assert.equal(name, FILE_NAME);
      assertDefaultPlanText(text);
      await eventuallyInnerText(
        app.page.getByRole('status'),
        failing === 'saveDialog'
          ? `The file could not be saved (No display). It was saved to your Downloads folder instead, as ${FILE_NAME} (with a number added to the name if a file of that name was there).`
          : `Could not save /read-only/plan.vuo (Permission denied (13)). It was saved to your Downloads folder instead, as ${FILE_NAME} (with a number added to the name if a file of that name was there).`,
      );
      await eventually(
        () => app.messages.find((line) => line.startsWith('warning: Native Save failed')),
        /^warning: Native Save failed, falling back to browser download/,
        'the warning in the console',
      );
    });
  }
});
