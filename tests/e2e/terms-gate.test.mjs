import assert from 'node:assert/strict';
import { describe, test } from 'node:test';
import { readProductVersion } from '../../tools/product-version.mjs';
import { screenshot, startApp, TERMS_KEY, useBrowser } from './support/app.mjs';
import { eventually } from './support/eventually.mjs';

useBrowser();

const agreeButton = (page) => page.getByRole('button', { name: 'I Agree' });
const gateHeading = (page) => page.getByRole('heading', { name: `VERSION ${readProductVersion().shown} BETA` });

describe('terms gate', () => {
  test('first start: the gate covers the application and nothing but "I Agree" gets past it', async (t) => {
    const app = await startApp(t);
    await app.open();
    const { page } = app;
    await gateHeading(page).waitFor();
    await screenshot(page, 'terms-gate');

    // The header is drawn underneath but cannot be reached: not by a click
    // on a tab, not by a click on the backdrop, not by keys.
    await page.mouse.click(1200, 38);
    await page.mouse.click(10, 500);
    await page.keyboard.press('Escape');
    await page.keyboard.press('Enter');
    await page.keyboard.press('Tab');
    // Each click and key has been handled as it was pressed: the gate is still up, nothing behind it moved.
    assert.equal(await gateHeading(page).isVisible(), true);
    assert.equal(
      await page.getByRole('tab', { name: 'Manager', includeHidden: true }).getAttribute('aria-selected'),
      'true',
    );
    assert.equal(await page.evaluate(() => document.querySelector('.vuo-app').hasAttribute('inert')), true);
    assert.equal(await page.evaluate((key) => localStorage.getItem(key), TERMS_KEY), null);

    await agreeButton(page).click();
    await gateHeading(page).waitFor({ state: 'detached' });
    await eventually(() => page.evaluate((key) => localStorage.getItem(key), TERMS_KEY), 'yes');
    await page.getByRole('tab', { name: 'About' }).click();
    await page.getByRole('heading', { name: 'About', exact: true }).waitFor();
  });

  test('"I Agree" is remembered across a reload and a restart of the browser', async (t) => {
    const app = await startApp(t, { persistent: true });
    await app.open();
    await agreeButton(app.page).click();
    await eventually(() => app.page.evaluate((key) => localStorage.getItem(key), TERMS_KEY), 'yes');
    await app.page.reload();
    await app.page.getByRole('tab', { name: 'Manager' }).waitFor();
    // Loaded (the reload waits for it): the first view drew no gate.
    assert.equal(await gateHeading(app.page).count(), 0);

    const page = await app.restart();
    await page.getByRole('tab', { name: 'Manager' }).waitFor();
    assert.equal(await gateHeading(page).count(), 0);
  });

  for (const stored of ['YES', 'true', 'yes ', '']) {
    test(`a stored ${JSON.stringify(stored)} leaves the gate up`, async (t) => {
      const app = await startApp(t);
      await app.open();
      await app.page.evaluate(([key, value]) => localStorage.setItem(key, value), [TERMS_KEY, stored]);
      await app.page.reload();
      await gateHeading(app.page).waitFor();
    });
  }

  test('a storage that refuses the write lets the user in for this run only', async (t) => {
    const app = await startApp(t, {
      // Local storage that reads but cannot be written (full or locked).
      initScript: () => {
        Storage.prototype.setItem = () => {
          throw new DOMException('full', 'QuotaExceededError');
        };
      },
    });
    await app.open();
    await agreeButton(app.page).click();
    await gateHeading(app.page).waitFor({ state: 'detached' });
    await app.page.getByRole('tab', { name: 'About' }).click();

    await app.page.reload();
    await gateHeading(app.page).waitFor();
  });

  test('a storage that cannot be read at all shows the gate', async (t) => {
    const app = await startApp(t, {
      initScript: () => {
        Object.defineProperty(window, 'localStorage', {
          get() {
            throw new DOMException('denied', 'SecurityError');
          },
        });
      },
    });
    await app.open();
    await gateHeading(app.page).waitFor();
    await agreeButton(app.page).click();
    await gateHeading(app.page).waitFor({ state: 'detached' });
    // Past the gate: no error of the page came before it.
    assert.deepEqual(
      app.messages.filter((line) => line.startsWith('pageerror')),
      [],
    );
  });
});
