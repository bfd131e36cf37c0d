// When the open plan is written back to storage, with the page's clock under
// the test's control. The writes are read at once: each one happens within
// the click that asks for it or the timer that the moved clock fires.
import assert from 'node:assert/strict';
import { describe, test } from 'node:test';
import { startApp, useBrowser } from './support/app.mjs';
import { eventually, eventuallyInnerText } from './support/eventually.mjs';
import { openWithPlans, recordStoreWrites, storedPlan } from './support/plans.mjs';

useBrowser();

const PLANS = [
  storedPlan('a', 'With rows', { history: true }),
  storedPlan('b', 'Another', { history: true }),
  storedPlan('e', 'Never generated', { rows: false }),
];

async function mount(t) {
  const app = await startApp(t, { initScript: recordStoreWrites });
  await app.page.clock.install();
  await app.open();
  await openWithPlans(app, PLANS);
  await app.page.evaluate(() => (window.storeWrites = []));
  // From here on the page's time moves only when the test moves it.
  await app.page.clock.pauseAt(Date.now() + 60_000);
  return app.page;
}

const writes = (page) => page.evaluate(() => window.storeWrites);
const open = (page, name) => page.locator('article', { hasText: name }).getByRole('button', { name: 'Open' }).click();
const toManager = (page) => page.getByRole('tab', { name: 'Manager' }).click();
const undo = (page) => page.getByRole('button', { name: 'Undo' }).click();
const redo = (page) => page.getByRole('button', { name: 'Redo' }).click();

describe('autosave', () => {
  test('one write 500 ms after the last of a burst of changes', async (t) => {
    const page = await mount(t);
    await open(page, 'With rows');
    await page.clock.runFor(300);
    await undo(page);
    await page.clock.runFor(300);
    await redo(page);
    await page.clock.runFor(499);
    assert.deepEqual(await writes(page), []);
    await page.clock.runFor(1);
    assert.deepEqual(await writes(page), ['a']);
    await page.clock.runFor(5000);
    assert.deepEqual(await writes(page), ['a']);
  });

  test('opening and reading plans writes nothing; the Setup edits of a plan without rows are written', async (t) => {
    const page = await mount(t);
    await open(page, 'With rows');
    await page.clock.runFor(2000);
    await toManager(page);
    await open(page, 'Never generated');
    await page.clock.runFor(2000);
    assert.deepEqual(await writes(page), []);
    await page.getByRole('textbox', { name: 'Daily Active Ingredient (mg)', exact: true }).click();
    await page.keyboard.press('Control+A');
    await page.keyboard.type('10');
    await page.keyboard.press('Enter');
    await page.clock.runFor(500);
    assert.deepEqual(await writes(page), ['e']);
  });

  test('opening another plan first writes the waiting change of the open one', async (t) => {
    const page = await mount(t);
    await open(page, 'With rows');
    await undo(page);
    await toManager(page);
    await open(page, 'Another');
    assert.deepEqual(await writes(page), ['a']);
    await page.clock.runFor(500);
    assert.deepEqual(await writes(page), ['a']);
    const stored = await page.evaluate(() => JSON.parse(localStorage.getItem('vuo_schedules')).a);
    assert.equal(stored.historyIndex, 0);
    assert.equal(stored.rows[2].comment, 'earlier');
  });

  test('nothing waiting: hiding or leaving the page writes nothing extra', async (t) => {
    const page = await mount(t);
    await open(page, 'With rows');
    await undo(page);
    await page.clock.runFor(500);
    await page.evaluate(() => window.dispatchEvent(new PageTransitionEvent('pagehide')));
    assert.deepEqual(await writes(page), ['a']);
  });

  for (const [name, leave] of [
    ['the page is hidden', () => document.dispatchEvent(new Event('visibilitychange'))],
    ['the page is left', () => window.dispatchEvent(new PageTransitionEvent('pagehide'))],
  ]) {
    test(`a waiting change is written at once when ${name}`, async (t) => {
      const page = await mount(t);
      await open(page, 'With rows');
      await undo(page);
      await page.clock.runFor(100);
      await page.evaluate(() => Object.defineProperty(document, 'visibilityState', { value: 'hidden' }));
      await page.evaluate(leave);
      assert.deepEqual(await writes(page), ['a']);
      await page.clock.runFor(1000);
      assert.deepEqual(await writes(page), ['a']);
    });
  }

  test('a failed write shows the lasting warning until a write succeeds', async (t) => {
    const page = await mount(t);
    const banner = page.getByRole('alert').filter({ hasText: 'Changes are not being saved' });
    await page.evaluate(() => (window.refuseWrites = true));
    await open(page, 'With rows');
    await undo(page);
    await page.clock.runFor(500);
    await banner.waitFor();
    await eventuallyInnerText(banner, /export the plan/);
    // Still there on every tab, and the application stays usable under it.
    await page.getByRole('tab', { name: 'About' }).click();
    await page.getByRole('heading', { name: 'About', exact: true }).waitFor();
    await eventually(() => banner.isVisible(), true);
    await page.getByRole('tab', { name: 'Calculator' }).click();
    await page.evaluate(() => (window.refuseWrites = false));
    await redo(page);
    await page.clock.runFor(500);
    await banner.waitFor({ state: 'detached' });
    assert.deepEqual(await writes(page), ['a']);
  });
});
