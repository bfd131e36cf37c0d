import assert from 'node:assert/strict';
import { mkdtemp, readFile, rm, writeFile } from 'node:fs/promises';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import { describe, test } from 'node:test';
import { startApp, useBrowser } from './support/app.mjs';
import { addUiModules } from './support/bundle.mjs';
import { eventually } from './support/eventually.mjs';
import { recordingHost } from './support/host.mjs';

useBrowser();

/** A page of the document's origin with the adapters at hand as `vuoTest`. */
async function adapterPage(t, options) {
  const app = await startApp(t, options);
  await app.open();
  await addUiModules(app.page, [
    'adapters/localStoragePort.ts',
    'adapters/readFileBytes.ts',
    'adapters/saveTextFile.ts',
    'adapters/printDocument.ts',
    'adapters/messageBoxes.ts',
    'import/handleFileImport.ts',
  ]);
  return app;
}

/** A host bridge that records its calls, installed in the running page. */
const installHost = (page, answers) => page.evaluate(recordingHost(answers));

/**
 * The page's console lines, once one begins with `start`: a line reaches the
 * test a moment after the call that wrote it returns. (The calls' own results
 * and the host calls they recorded are read at once: each call is awaited.)
 */
const consoleSays = (app, start) =>
  eventually(
    () => app.messages,
    (lines) => lines.some((line) => line.startsWith(start)),
    `a console line "${start}…"`,
  );

describe('local storage port', () => {
  test('reads and writes, and turns every failure into null or false', async (t) => {
    const { page } = await adapterPage(t);
    const results = await page.evaluate(() => {
      const port = vuoTest.createLocalStoragePort();
      const written = port.set('vuo_test', 'ä ≈ 1');
      const read = port.get('vuo_test');
      const missing = port.get('vuo_absent');
      const refusing = {
        getItem() {
          throw new DOMException('denied', 'SecurityError');
        },
        setItem() {
          throw new DOMException('full', 'QuotaExceededError');
        },
      };
      const broken = vuoTest.createLocalStoragePort(() => refusing);
      const unreachable = vuoTest.createLocalStoragePort(() => {
        throw new DOMException('denied', 'SecurityError');
      });
      return [
        written,
        read,
        missing,
        broken.get('k'),
        broken.set('k', 'v'),
        unreachable.get('k'),
        unreachable.set('k', 'v'),
      ];
    });
    assert.deepEqual(results, [true, 'ä ≈ 1', null, null, false, null, false]);
  });
});

describe('reading a chosen file', () => {
  test("handleFileImport: a real chosen file's bytes go to the core as they are, the choice cleared at once, a refusal shown", async (t) => {
    const { page } = await adapterPage(t);
    const folder = await mkdtemp(join(tmpdir(), 'vuo-import-'));
    t.after(() => rm(folder, { recursive: true, force: true }));
    const file = join(folder, 'My plan.vuo');
    const bytes = [0xef, 0xbb, 0xbf, ...Buffer.from('# Vuoplan (VUO) Export\nid,date\n'), 0xff];
    await writeFile(file, Buffer.from(bytes));
    await page.evaluate(() => {
      const input = document.createElement('input');
      input.type = 'file';
      input.id = 'chooser';
      document.body.append(input);
      window.reads = [];
      window.progress = [];
      window.largest = 1000;
      window.answer = { read: true, message: '' };
      input.addEventListener('change', async () => {
        const reading = vuoTest.handleFileImport(
          input,
          {
            sizeRefusal: (size) => (size > window.largest ? 'The file is too large to be a plan.' : ''),
            read: (fileBytes, name) => {
              window.reads.push([fileBytes instanceof Uint8Array, [...fileBytes], name]);
              return window.answer;
            },
          },
          (progress) => window.progress.push(progress),
        );
        window.clearedAtOnce = input.value === '';
        window.result = await reading;
      });
    });
    const choose = async () => {
      await page.evaluate(() => (window.result = undefined));
      await page.setInputFiles('#chooser', file);
      await page.waitForFunction(() => window.result !== undefined);
      return page.evaluate(() => [window.result, window.clearedAtOnce]);
    };
    assert.deepEqual(await choose(), [{ read: true, message: '' }, true]);
    assert.deepEqual(await page.evaluate(() => window.reads), [[true, bytes, 'My plan.vuo']]);
    // Progress is said while the file is read and while the core reads the plan, then taken away.
    const progress = await page.evaluate(() => window.progress);
    assert.deepEqual(progress[0], { fileName: 'My plan.vuo', share: 0 });
    assert.deepEqual(progress.at(-2), { fileName: 'My plan.vuo', share: null });
    assert.equal(progress.at(-1), null);

    // The same file chosen again is a new import; a file that is no plan is refused with why.
    await page.evaluate(() => (window.answer = { read: false, message: 'The file is empty.' }));
    const dialogs = [];
    page.on('dialog', (dialog) => {
      dialogs.push([dialog.type(), dialog.message()]);
      void dialog.accept();
    });
    assert.deepEqual(await choose(), [null, true]);
    assert.deepEqual(dialogs, [['alert', 'Could not import My plan.vuo. The file is empty.']]);
    assert.equal(await page.evaluate(() => window.reads.length), 2);

    // A file larger than a plan can be is refused before it is read.
    await page.evaluate(() => (window.largest = 10));
    assert.deepEqual(await choose(), [null, true]);
    assert.deepEqual(dialogs[1], ['alert', 'Could not import My plan.vuo. The file is too large to be a plan.']);
    assert.equal(await page.evaluate(() => window.reads.length), 2);
  });
});

describe('export and print without and with the host', () => {
  test('without the host bridge an export is a download of the text', async (t) => {
    const { page } = await adapterPage(t);
    const [download, outcome] = await Promise.all([
      page.waitForEvent('download'),
      page.evaluate(() =>
        vuoTest.saveTextFile('# Vuoplan (VUO) Export\nä', 'My plan_2026-03-01_0905.vuo', vuoTest.PLAN_FILE),
      ),
    ]);
    assert.deepEqual(outcome, { kind: 'downloaded' });
    assert.equal(download.suggestedFilename(), 'My plan_2026-03-01_0905.vuo');
    assert.equal(await readFile(await download.path(), 'utf8'), '# Vuoplan (VUO) Export\nä');
  });

  test('with the host: the save dialog with the kind of file, then save_text_file with its token', async (t) => {
    const { page } = await adapterPage(t);
    for (const [kind, fileName, filter] of [
      ['PLAN_FILE', 'plan_2026.vuo', { name: 'VUO CSV', extensions: ['vuo'] }],
      ['CALENDAR_FILE', 'plan_2026.ics', { name: 'Calendar', extensions: ['ics'] }],
    ]) {
      await installHost(page, { saveDialog: { path: '/home/user/chosen', token: 'a1' }, invoke: null });
      const outcome = await page.evaluate(
        ([kind, name]) => vuoTest.saveTextFile('text', name, vuoTest[kind]),
        [kind, fileName],
      );
      assert.deepEqual(outcome, { kind: 'saved', path: '/home/user/chosen' });
      assert.deepEqual(await page.evaluate(() => window.hostCalls), [
        ['saveDialog', { defaultPath: fileName, filters: [filter] }],
        ['invoke', 'save_text_file', { token: 'a1', contents: 'text' }],
      ]);
    }
  });

  test('with the host: a cancelled dialog writes nothing', async (t) => {
    const { page } = await adapterPage(t);
    await installHost(page, { saveDialog: null, invoke: null });
    let downloaded = false;
    page.on('download', () => (downloaded = true));
    assert.deepEqual(await page.evaluate(() => vuoTest.saveTextFile('text', 'plan.vuo', vuoTest.PLAN_FILE)), {
      kind: 'cancelled',
    });
    assert.equal((await page.evaluate(() => window.hostCalls)).length, 1);
    assert.equal(downloaded, false);
  });

  for (const failing of ['saveDialog', 'invoke']) {
    test(`with the host: a failing ${failing} warns, falls back to the download and says why`, async (t) => {
      const app = await adapterPage(t);
      await installHost(app.page, {
        saveDialog: failing === 'saveDialog' ? { reject: 'No display' } : { path: '/nowhere/plan.vuo', token: 'a1' },
        invoke: { reject: 'No such file or directory (2)' },
      });
      const [download, outcome] = await Promise.all([
        app.page.waitForEvent('download'),
        app.page.evaluate(() => vuoTest.saveTextFile('text', 'plan.vuo', vuoTest.PLAN_FILE)),
      ]);
      assert.deepEqual(outcome, {
        kind: 'fellBack',
        path: failing === 'saveDialog' ? null : '/nowhere/plan.vuo',
        error: failing === 'saveDialog' ? 'No display' : 'No such file or directory (2)',
        fileName: 'plan.vuo',
      });
      assert.equal(download.suggestedFilename(), 'plan.vuo');
      await consoleSays(app, 'warning: Native Save failed, falling back to browser download');
    });
  }

  test('print: print_main_window with the host, window.print() without it or when the host fails', async (t) => {
    const app = await adapterPage(t);
    const { page } = app;
    await page.evaluate(() => {
      window.printed = 0;
      window.print = () => window.printed++;
    });
    await page.evaluate(() => vuoTest.printDocument());
    assert.equal(await page.evaluate(() => window.printed), 1);

    await installHost(page, { invoke: null });
    await page.evaluate(() => vuoTest.printDocument());
    assert.deepEqual(await page.evaluate(() => [window.printed, window.hostCalls]), [
      1,
      [['invoke', 'print_main_window', {}]],
    ]);

    await installHost(page, { invoke: { reject: 'Main window not found' } });
    await page.evaluate(() => vuoTest.printDocument());
    assert.equal(await page.evaluate(() => window.printed), 2);
    await consoleSays(app, 'warning: Native print failed, falling back to window.print()');
  });

  test("message and confirmation boxes are the browser's own, blocking ones", async (t) => {
    const { page } = await adapterPage(t);
    const seen = [];
    page.on('dialog', (dialog) => {
      seen.push([dialog.type(), dialog.message()]);
      void (dialog.message() === 'Delete?' ? dialog.accept() : dialog.dismiss());
    });
    const answers = await page.evaluate(() => [
      vuoTest.showMessage('Date must be after the previous step'),
      vuoTest.askConfirmation('Delete?'),
      vuoTest.askConfirmation('Generate schedule?'),
    ]);
    assert.deepEqual(answers, [undefined, true, false]);
    assert.deepEqual(seen, [
      ['alert', 'Date must be after the previous step'],
      ['confirm', 'Delete?'],
      ['confirm', 'Generate schedule?'],
    ]);
  });
});
