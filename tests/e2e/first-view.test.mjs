// The document's first view is drawn from its own HTML and CSS, before its
// script has run; the script then takes it over.
import assert from 'node:assert/strict';
import { describe, test } from 'node:test';
import { readProductVersion } from '../../tools/product-version.mjs';
import { screenshot, startAgreed, startApp, TERMS_KEY, useBrowser } from './support/app.mjs';
import { eventually, eventuallyCount, eventuallyInnerText } from './support/eventually.mjs';

useBrowser();

const TABS = ['Manager', 'Today', 'Calculator', 'Benzo Equiv. Table', 'About'];
const gateHeading = (page) => page.getByRole('heading', { name: `VERSION ${readProductVersion().shown} BETA` });

describe('first view', () => {
  test('before the script: the shell, with the terms gate until they are agreed to', async (t) => {
    // The document as the browser has it before its script has come.
    const app = await startApp(t, { missing: ['/app.js'] });
    const { page } = app;
    await app.open();
    await eventually(() => page.getByRole('tab').allInnerTexts(), TABS);
    await eventually(() => gateHeading(page).isVisible(), true);
    // Until the script runs a click would be lost: the buttons say they cannot be used yet.
    await eventually(() => page.getByRole('button', { name: 'I Agree' }).isDisabled(), true);
    await eventually(() => page.getByRole('tab', { name: 'Manager' }).isDisabled(), true);
    await screenshot(page, 'first-view-first-start');

    await page.evaluate((key) => localStorage.setItem(key, 'yes'), TERMS_KEY);
    await page.reload();
    await eventually(() => page.getByRole('tab').allInnerTexts(), TABS);
    // Loaded (the reload waits for it): the first view drew no gate.
    assert.equal(await gateHeading(page).isVisible(), false);
    await screenshot(page, 'first-view-agreed');
  });

  test('the script replaces the first view by the live shell: one header, the plan list', async (t) => {
    const app = await startAgreed(t);
    const { page } = app;
    await page.getByRole('button', { name: 'Create First Schedule' }).waitFor();
    await eventuallyCount(page.locator('.vuo-header'), 1);
    await eventuallyCount(page.locator('.vuo-terms-backdrop'), 0);
    await eventuallyInnerText(page.locator('.vuo-header__title'), 'Vuoplan');
  });
});
