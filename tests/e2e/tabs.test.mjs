import assert from 'node:assert/strict';
import { describe, test } from 'node:test';
import { readProductVersion } from '../../tools/product-version.mjs';
import { startAgreed, useBrowser } from './support/app.mjs';

useBrowser();

const tab = (page, name) => page.getByRole('tab', { name, exact: true });
const selectedTab = (page) => page.locator('[role="tab"][aria-selected="true"]').innerText();

describe('header and tabs', () => {
  test('without an open plan, Today and Calculator are dimmed, show not-allowed and ignore clicks', async (t) => {
    const { page } = await startAgreed(t);
    assert.deepEqual(await page.getByRole('tab').allInnerTexts(), [
      'Manager',
      'Today',
      'Calculator',
      'Benzo Equiv. Table',
      'About',
    ]);
    assert.equal(await selectedTab(page), 'Manager');

    const calculator = tab(page, 'Calculator');
    const style = await calculator.evaluate((element) => {
      const computed = getComputedStyle(element);
      return { opacity: computed.opacity, cursor: computed.cursor };
    });
    assert.deepEqual(style, { opacity: '0.4', cursor: 'not-allowed' });
    assert.equal(await tab(page, 'Today').getAttribute('aria-disabled'), 'true');

    // A real pointer click on the dimmed tab, from Manager and from About.
    const box = await calculator.boundingBox();
    await page.mouse.click(box.x + box.width / 2, box.y + box.height / 2);
    assert.equal(await selectedTab(page), 'Manager');
    await tab(page, 'About').click();
    await page.mouse.click(box.x + box.width / 2, box.y + box.height / 2);
    assert.equal(await selectedTab(page), 'About');
    await page.getByRole('heading', { name: 'About', exact: true }).waitFor();
  });

  test('Reference and About are reachable and back again; the selected tab is teal with white text', async (t) => {
    const { page } = await startAgreed(t);
    for (const [name, heading] of [
      ['Benzo Equiv. Table', 'Benzo Equiv. Table'],
      ['About', 'About'],
      ['Manager', null],
    ]) {
      await tab(page, name).click();
      assert.equal(await selectedTab(page), name);
      if (heading) await page.getByRole('heading', { name: heading, exact: true }).waitFor();
      const colours = await tab(page, name).evaluate((element) => {
        const computed = getComputedStyle(element);
        return [computed.backgroundColor, computed.color];
      });
      assert.deepEqual(colours, ['rgb(15, 118, 110)', 'rgb(255, 255, 255)']);
    }
  });

  test('undo and redo are not shown on any tab while no plan is open', async (t) => {
    const { page } = await startAgreed(t);
    for (const name of ['Manager', 'Benzo Equiv. Table', 'About']) {
      await tab(page, name).click();
      assert.equal(await page.getByRole('button', { name: /^(Undo|Redo)$/ }).count(), 0);
      assert.equal(await page.getByText(/[↶↷]/).count(), 0);
    }
  });

  test('the header: logo, title and subtitle, kept at the top while the page scrolls and hidden in print', async (t) => {
    const { page } = await startAgreed(t);
    const header = page.locator('header');
    await header.getByText('Vuoplan', { exact: true }).waitFor();
    const logo = header.getByRole('img', { name: 'VUO' });
    assert.equal(await logo.getAttribute('src'), 'vuo-logo.png');
    assert.deepEqual(await logo.evaluate((image) => [image.clientWidth, image.clientHeight, image.naturalWidth > 0]), [
      56,
      56,
      true,
    ]);
    const title = await header.getByText('Vuoplan', { exact: true }).evaluate((element) => {
      const computed = getComputedStyle(element);
      return [computed.fontSize, computed.fontWeight, computed.color];
    });
    assert.deepEqual(title, ['20px', '700', 'rgb(15, 118, 110)']);
    await header.getByText(`${readProductVersion().shown} BETA`, { exact: true }).waitFor();

    await tab(page, 'Benzo Equiv. Table').click();
    await page.mouse.wheel(0, 1500);
    await page.waitForFunction(() => window.scrollY > 500);
    assert.equal(Math.round((await header.boundingBox()).y), 0);

    await page.emulateMedia({ media: 'print' });
    assert.equal(await header.isVisible(), false);
  });
});
