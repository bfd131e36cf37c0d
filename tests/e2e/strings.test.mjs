import assert from 'node:assert/strict';
import { readdir, readFile } from 'node:fs/promises';
import { describe, test } from 'node:test';
import { readProductVersion } from '../../tools/product-version.mjs';
import { startAgreed, startApp, TERMS_KEY, useBrowser } from './support/app.mjs';
import { importUiModule } from './support/bundle.mjs';
import { eventually, eventuallyInnerText } from './support/eventually.mjs';
import { openOnlyPlan, storedPlan } from './support/plans.mjs';
import { DIST_DIR } from './support/server.mjs';

useBrowser();

const TAB_LABELS = ['Manager', 'Today', 'Calculator', 'Benzo Equiv. Table', 'About'];

const UI_SOURCES = new URL('../../ui/src/', import.meta.url);
// The setup panel's labels are looked up by the keys the core's field table names.
const FIELD_TABLE = new URL('../../engine/setup_fields.hpp', import.meta.url);

/** Every string-table key written in the interface's sources and the field table, sorted. */
async function keysLookedUpByViews() {
  const keys = new Set();
  const sources = [await readFile(FIELD_TABLE, 'utf8')];
  for (const file of await readdir(UI_SOURCES, { recursive: true })) {
    if (!/\.tsx?$/.test(file) || file.includes('generated')) continue;
    sources.push(await readFile(new URL(file, UI_SOURCES), 'utf8'));
  }
  for (const source of sources) {
    for (const [, key] of source.matchAll(/['"`](ui\.[a-z0-9_]+)['"`]/g)) keys.add(key);
  }
  return [...keys].sort();
}

const headerTexts = async (page) => ({
  title: await page.locator('.vuo-header__title').innerText(),
  subtitle: await page.locator('.vuo-header__subtitle').innerText(),
  tabs: await page.getByRole('tab').allInnerTexts(),
});

describe('string table in the page', () => {
  test('without i18n.json the looked-up labels show their keys and fixed texts are unaffected', async (t) => {
    const app = await startAgreed(t, { missing: ['/i18n.json'] });
    await app.page.waitForFunction(() =>
      performance.getEntriesByType('resource').some((entry) => entry.name.endsWith('/i18n.json')),
    );
    await eventually(() => headerTexts(app.page), {
      title: 'ui.vuoplan',
      subtitle: 'ui.exponential_benzo_ad_taper_planner_v3_7',
      tabs: TAB_LABELS,
    });
    // The failed request has been answered: no error of the page came of it.
    assert.deepEqual(
      app.messages.filter((line) => line.startsWith('pageerror')),
      [],
    );
  });

  test('keys are shown until the table arrives, then the texts, from one request', async (t) => {
    // One document, started with the terms agreed to before.
    const app = await startApp(t, {
      held: ['/i18n.json'],
      initScript: `localStorage.setItem(${JSON.stringify(TERMS_KEY)}, 'yes')`,
    });
    await app.open();
    await app.page.locator('.vuo-header__title', { hasText: 'ui.vuoplan' }).waitFor();
    await eventually(() => headerTexts(app.page), {
      title: 'ui.vuoplan',
      subtitle: 'ui.exponential_benzo_ad_taper_planner_v3_7',
      tabs: TAB_LABELS,
    });
    app.server.release('/i18n.json');
    await app.page.getByText('Vuoplan', { exact: true }).waitFor();
    await eventually(() => headerTexts(app.page), {
      title: 'Vuoplan',
      subtitle: `${readProductVersion().shown} BETA`,
      tabs: TAB_LABELS,
    });
    assert.equal(app.server.requests.filter((path) => path === '/i18n.json').length, 1);
  });

  test('a table that is not a JSON object leaves the keys', async (t) => {
    const { mkdtemp, cp, writeFile, rm } = await import('node:fs/promises');
    const { tmpdir } = await import('node:os');
    const { join } = await import('node:path');
    for (const body of ['["Vuoplan"]', '{"ui.vuoplan": "Vuoplan"', 'null']) {
      const root = await mkdtemp(join(tmpdir(), 'vuo-dist-'));
      t.after(() => rm(root, { recursive: true, force: true }));
      await cp(DIST_DIR, root, { recursive: true });
      await writeFile(join(root, 'i18n.json'), body);
      const app = await startAgreed(t, { root: `${root}/` });
      await app.page.waitForFunction(() =>
        performance.getEntriesByType('resource').some((entry) => entry.name.endsWith('/i18n.json')),
      );
      await eventuallyInnerText(app.page.locator('.vuo-header__title'), 'ui.vuoplan', body);
    }
  });
});

describe('string table file', () => {
  test('holds exactly the texts the views look up', async () => {
    const table = JSON.parse(await readFile(`${DIST_DIR}i18n.json`, 'utf8'));
    assert.deepEqual(Object.keys(table).sort(), await keysLookedUpByViews());
    assert.ok(Object.values(table).every((value) => typeof value === 'string'));
  });

  test('texts beyond ASCII are shown with their exact characters', async (t) => {
    const { page } = await startAgreed(t);
    await page.getByRole('button', { name: '\u2191 Import', exact: true }).waitFor();
    await openOnlyPlan(page, storedPlan('p1', 'Plan'));
    await page.getByText('\u{1F4A1} Light blue cells are editable \u2014 click to edit.', { exact: true }).waitFor();
  });
});

describe('t', async () => {
  const { translate } = await importUiModule('i18n/translate.ts');
  const table = {
    'ui.twice': 'step {n} of {n}',
    'ui.chain': 'from {a} to {b}',
    'ui.empty': '',
    'ui.number': 3,
    'ui.object': { nested: '{n}' },
  };
  const cases = [
    ['a known key', 'ui.chain', undefined, 'from {a} to {b}'],
    ['a missing key comes back as itself', 'ui.missing', undefined, 'ui.missing'],
    ['a missing key is still substituted', 'ui.{n}', { n: 1 }, 'ui.1'],
    ['the empty text stays empty', 'ui.empty', { n: 1 }, ''],
    ['every occurrence is replaced', 'ui.twice', { n: 3 }, 'step 3 of 3'],
    ['an absent name changes nothing', 'ui.twice', { m: 3 }, 'step {n} of {n}'],
    ['a later name is replaced inside an earlier value', 'ui.chain', { a: '{b}', b: 'x' }, 'from x to x'],
    ['an earlier name is not replaced inside a later value', 'ui.chain', { a: 'x', b: '{a}' }, 'from x to {a}'],
    ['values are written as text, "$" patterns kept', 'ui.chain', { a: '$&', b: null }, 'from $& to null'],
    ['a value that is not text is returned as it is', 'ui.number', { n: 1 }, 3],
    ['an object member is returned as it is', 'ui.object', { n: 1 }, { nested: '{n}' }],
    ['inherited members are not strings of the table', 'constructor', undefined, 'constructor'],
  ];
  for (const [name, key, values, expected] of cases) {
    test(name, () => assert.deepEqual(translate(table, key, values), expected));
  }
});
