// When the shell asks the core to write the open plan, on a stand-in core
// and with the page's clock under the test's control.
import assert from 'node:assert/strict';
import { describe, test } from 'node:test';
import { useBrowser } from './support/app.mjs';
import { startHarness } from './support/harness.mjs';

useBrowser();

const PLANS = [
  { id: 'a', name: 'With rows', hasRows: true },
  { id: 'b', name: 'Another', hasRows: true },
  { id: 'e', name: 'Never generated', hasRows: false },
];

async function mount(t) {
  const app = await startHarness(t, { clock: true });
  await app.page.evaluate((plans) => (window.core = window.harness.mountApp({ plans })), PLANS);
  await app.page.getByRole('heading', { name: 'Schedules', exact: true }).waitFor();
  return app.page;
}

const writes = (page) =>
  page.evaluate(() => window.core.calls.filter(([name]) => name === 'autosave').map(([, id]) => id));
const calls = (page) => page.evaluate(() => window.core.calls.map(([name, id]) => (id ? `${name} ${id}` : name)));
const open = (page, name) => page.locator('article', { hasText: name }).getByRole('button', { name: 'Open' }).click();
const toManager = (page) => page.getByRole('tab', { name: 'Manager' }).click();
const redo = (page) => page.getByRole('button', { name: 'Redo' }).click();

describe('autosave', () => {
  test('one write 500 ms after the last of a burst of changes', async (t) => {
    const page = await mount(t);
    await open(page, 'With rows');
    await page.clock.runFor(300);
    await redo(page);
    await page.clock.runFor(300);
    await redo(page);
    await page.clock.runFor(499);
    assert.deepEqual(await writes(page), []);
    await page.clock.runFor(1);
    assert.deepEqual(await writes(page), ['a']);
    await page.clock.runFor(5000);
    assert.deepEqual(await writes(page), ['a']);
  });

  test('a change after which nothing is to be written cancels the waiting write', async (t) => {
    const page = await mount(t);
    await open(page, 'With rows');
    await toManager(page);
    await open(page, 'Never generated');
    // Opening wrote the first plan's waiting change at once; the plan without rows starts no timer.
    assert.deepEqual(await writes(page), ['a']);
    await page.clock.runFor(2000);
    assert.deepEqual(await writes(page), ['a']);
  });

  test('opening another plan first writes the waiting change of the open one', async (t) => {
    const page = await mount(t);
    await open(page, 'With rows');
    await redo(page);
    await toManager(page);
    await open(page, 'Another');
    assert.deepEqual((await calls(page)).slice(-3), ['redo', 'autosave a', 'loadSchedule b']);
    await page.clock.runFor(500);
    assert.deepEqual(await writes(page), ['a', 'b']);
  });

  test('nothing waiting: opening, hiding or leaving the page writes nothing extra', async (t) => {
    const page = await mount(t);
    await open(page, 'With rows');
    await page.clock.runFor(500);
    await toManager(page);
    await open(page, 'With rows');
    await page.clock.runFor(500);
    await page.evaluate(() => window.dispatchEvent(new PageTransitionEvent('pagehide')));
    assert.deepEqual(await writes(page), ['a', 'a']);
  });

  for (const [name, leave] of [
    ['the page is hidden', () => document.dispatchEvent(new Event('visibilitychange'))],
    ['the page is left', () => window.dispatchEvent(new PageTransitionEvent('pagehide'))],
  ]) {
    test(`a waiting change is written at once when ${name}`, async (t) => {
      const page = await mount(t);
      await open(page, 'With rows');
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
    await page.evaluate(() => (window.core.failWrites = true));
    await open(page, 'With rows');
    await page.clock.runFor(500);
    await banner.waitFor();
    assert.match(await banner.innerText(), /export the plan/);
    // Still there on every tab, and the application stays usable under it.
    await page.getByRole('tab', { name: 'About' }).click();
    assert.equal(await banner.isVisible(), true);
    await page.getByRole('tab', { name: 'Calculator' }).click();
    await page.evaluate(() => (window.core.failWrites = false));
    await redo(page);
    await page.clock.runFor(500);
    await banner.waitFor({ state: 'detached' });
  });
});
