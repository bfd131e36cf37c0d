// The document's first view is drawn from its own HTML and CSS, before its
// script has run; the script then takes it over.
import assert from 'node:assert/strict';
import { readFileSync } from 'node:fs';
import { describe, test } from 'node:test';
import { screenshot, startAgreed, startApp, TERMS_KEY, useBrowser } from './support/app.mjs';
import { DIST_DIR } from './support/server.mjs';

useBrowser();

const TABS = ['Manager', 'Calculator', 'Benzo Equiv. Table', 'About'];
const gateHeading = (page) => page.getByRole('heading', { name: 'VERSION 1.1 BETA' });

// The document as the browser has it while its script waits for the first frame.
function documentBeforeItsScript() {
  const html = readFileSync(`${DIST_DIR}index.html`, 'utf8');
  const withoutScript = html.replace(
    /<script type="text\/x-vuo-module"[\s\S]*?<\/script>\s*<script>[^<]*<\/script>/,
    '',
  );
  assert.notEqual(withoutScript, html, 'the document has its script');
  return withoutScript;
}

describe('first view', () => {
  test('before the script: the shell, with the terms gate until they are agreed to', async (t) => {
    const app = await startApp(t, { pages: { '/before-script.html': documentBeforeItsScript() } });
    const { page } = app;
    await page.goto(`${app.server.url}before-script.html`);
    assert.deepEqual(await page.getByRole('tab').allInnerTexts(), TABS);
    assert.equal(await gateHeading(page).isVisible(), true);
    // Until the script runs a click would be lost: the buttons say they cannot be used yet.
    assert.equal(await page.getByRole('button', { name: 'I Agree' }).isDisabled(), true);
    assert.equal(await page.getByRole('tab', { name: 'Manager' }).isDisabled(), true);
    await screenshot(page, 'first-view-first-start');

    await page.evaluate((key) => localStorage.setItem(key, 'yes'), TERMS_KEY);
    await page.reload();
    assert.deepEqual(await page.getByRole('tab').allInnerTexts(), TABS);
    assert.equal(await gateHeading(page).isVisible(), false);
    await screenshot(page, 'first-view-agreed');
  });

  test('the script replaces the first view by the live shell: one header, the plan list', async (t) => {
    const app = await startAgreed(t);
    const { page } = app;
    await page.getByRole('button', { name: 'Create First Schedule' }).waitFor();
    assert.equal(await page.locator('.vuo-header').count(), 1);
    assert.equal(await page.locator('.vuo-terms-backdrop').count(), 0);
    assert.equal(await page.locator('.vuo-header__title').innerText(), 'Vuoplan');
  });
});
