// "Calendar" from the calculator: the dialog's reminder, then the core's
// calendar file as a download without the host bridge, or through the
// native save dialog for calendar files with it.
import assert from 'node:assert/strict';
import { readFile } from 'node:fs/promises';
import { describe, test } from 'node:test';
import { screenshot, useBrowser } from './support/app.mjs';
import { addUiModules } from './support/bundle.mjs';
import { eventually, eventuallyCount, eventuallyInnerText, eventuallyValue } from './support/eventually.mjs';
import { recordingHost } from './support/host.mjs';
import { generatedPlan } from './support/plans.mjs';

useBrowser();

const PLAN_NAME = 'Spring taper';
const FILE_NAME = 'Spring taper_2026-03-01_0905.ics';

/** Opens the Calendar dialog and sets its reminder: "HH:MM", or null for none. */
async function chooseReminder(page, reminder) {
  await page.getByRole('button', { name: 'Calendar', exact: true }).click();
  const dialog = page.getByRole('dialog', { name: 'Calendar' });
  const remind = dialog.getByLabel('Remind me on the day at');
  await eventually(() => remind.isChecked(), true, 'a reminder by default');
  await eventuallyValue(dialog.getByLabel('Hour'), '08');
  await eventuallyValue(dialog.getByLabel('Minute'), '00');
  if (reminder === null) {
    await remind.uncheck();
  } else {
    const [hour, minute] = reminder.split(':');
    await dialog.getByLabel('Hour').selectOption(hour);
    await dialog.getByLabel('Minute').selectOption(minute);
  }
  return dialog;
}

/** The core's calendar file of the stored plan, for `reminder`. */
async function coreCalendar(page, reminder) {
  await page.waitForFunction(() => localStorage.getItem('vuo_schedules')?.includes('"rows":[{'));
  await addUiModules(page, ['core/index.ts', 'adapters/localStoragePort.ts']);
  return page.evaluate(async (reminder) => {
    const core = await vuoTest.loadCore(vuoTest.createLocalStoragePort());
    core.loadSchedule(core.plans()[0].id);
    return core.calendarFile(reminder, false);
  }, reminder);
}

describe('Calendar without the host bridge', () => {
  for (const [reminder, alarms] of [
    ['07:30', 53],
    [null, 0],
  ]) {
    test(`the reminder ${reminder ?? 'off'}: a download of the core's calendar file for it`, async (t) => {
      const { page } = await generatedPlan(t, PLAN_NAME);
      const dialog = await chooseReminder(page, reminder);
      if (reminder !== null) await screenshot(page, 'calendar-dialog');
      const [download] = await Promise.all([
        page.waitForEvent('download'),
        dialog.getByRole('button', { name: 'Save', exact: true }).click(),
      ]);
      await eventuallyCount(dialog, 0, 'the dialog closes');
      const text = await readFile(await download.path(), 'utf8');
      assert.equal(download.suggestedFilename(), FILE_NAME);
      assert.deepEqual(await coreCalendar(page, reminder ?? ''), { text, fileName: FILE_NAME });
      assert.equal(text.split('BEGIN:VEVENT').length - 1, 53, 'one event per step');
      assert.equal(text.split('BEGIN:VALARM').length - 1, alarms);
      if (reminder !== null) assert.match(text, /\r\nTRIGGER;RELATED=START:PT7H30M\r\n/);
    });
  }

  test('Cancel saves nothing', async (t) => {
    const { page } = await generatedPlan(t, PLAN_NAME);
    let downloads = 0;
    page.on('download', () => downloads++);
    const dialog = await chooseReminder(page, '09:15');
    await dialog.getByRole('button', { name: 'Cancel' }).click();
    await eventuallyCount(dialog, 0);
    // A download the Cancel started would come before the next one: the export's comes alone.
    const [exported] = await Promise.all([
      page.waitForEvent('download'),
      page.getByRole('button', { name: 'Export CSV' }).click(),
    ]);
    assert.match(exported.suggestedFilename(), /\.vuo$/);
    assert.equal(downloads, 1);
  });
});

describe('Calendar through the host', () => {
  test('the save dialog for calendar files, then save_text_file with the text; the notice says where', async (t) => {
    const { page } = await generatedPlan(t, PLAN_NAME, {
      initScript: recordingHost({ saveDialog: { path: '/home/user/Spring taper.ics', token: 'c1' }, invoke: null }),
    });
    const dialog = await chooseReminder(page, '08:00');
    await dialog.getByRole('button', { name: 'Save', exact: true }).click();
    const notice = page.getByRole('status');
    await notice.waitFor();
    await eventuallyInnerText(notice, 'Saved: /home/user/Spring taper.ics');
    // Told as saved: both calls were made.
    const [dialogCall, saveCall] = await page.evaluate(() => window.hostCalls);
    assert.deepEqual(dialogCall, [
      'saveDialog',
      { defaultPath: FILE_NAME, filters: [{ name: 'Calendar', extensions: ['ics'] }] },
    ]);
    assert.deepEqual(saveCall, [
      'invoke',
      'save_text_file',
      { token: 'c1', contents: (await coreCalendar(page, '08:00')).text },
    ]);
  });
});
