import assert from 'node:assert/strict';
import { describe, test } from 'node:test';
import { readProductVersion } from '../../tools/product-version.mjs';
import { startAgreed, useBrowser } from './support/app.mjs';
import { eventually, eventuallyAttribute, eventuallyInnerText } from './support/eventually.mjs';

useBrowser();

const tab = (page, name) => page.getByRole('tab', { name, exact: true });
const selectedTab = (page) => page.locator('[role="tab"][aria-selected="true"]');

describe('header and tabs', () => {
  test('without an open plan, Today and Calculator are dimmed, show not-allowed and ignore clicks', async (t) => {
    const { page } = await startAgreed(t);
    await eventually(
      () => page.getByRole('tab').allInnerTexts(),
      ['Manager', 'Today', 'Calculator', 'Benzo Equiv. Table', 'About'],
    );
    await eventuallyInnerText(selectedTab(page), 'Manager');

    const calculator = tab(page, 'Calculator');
    const style = () =>
      calculator.evaluate((element) => {
        const computed = getComputedStyle(element);
        return { opacity: computed.opacity, cursor: computed.cursor };
      });
    await eventually(style, { opacity: '0.4', cursor: 'not-allowed' });
    await eventuallyAttribute(tab(page, 'Today'), 'aria-disabled', 'true');

    // A real pointer click on the dimmed tab, from Manager and from About (read at once: a click acts within it).
    const box = await calculator.boundingBox();
    await page.mouse.click(box.x + box.width / 2, box.y + box.height / 2);
    assert.equal(await selectedTab(page).innerText(), 'Manager');
    await tab(page, 'About').click();
    await eventuallyInnerText(selectedTab(page), 'About');
    await page.mouse.click(box.x + box.width / 2, box.y + box.height / 2);
    assert.equal(await selectedTab(page).innerText(), 'About');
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
      await eventuallyInnerText(selectedTab(page), name);
      if (heading) await page.getByRole('heading', { name: heading, exact: true }).waitFor();
      const colours = () =>
        tab(page, name).evaluate((element) => {
          const computed = getComputedStyle(element);
          return [computed.backgroundColor, computed.color];
        });
      await eventually(colours, ['rgb(15, 118, 110)', 'rgb(255, 255, 255)']);
    }
  });

  test('undo and redo are not shown on any tab while no plan is open', async (t) => {
    const { page } = await startAgreed(t);
    for (const name of ['Manager', 'Benzo Equiv. Table', 'About']) {
      await tab(page, name).click();
      await eventuallyInnerText(selectedTab(page), name);
      // The view is drawn with its tab: no history buttons came with it.
      assert.equal(await page.getByRole('button', { name: /^(Undo|Redo)$/ }).count(), 0);
      assert.equal(await page.getByText(/[↶↷]/).count(), 0);
    }
  });

  test('the header: logo, title and subtitle, kept at the top while the page scrolls and hidden in print', async (t) => {
    const { page } = await startAgreed(t);
    const header = page.locator('header');
    await header.getByText('Vuoplan', { exact: true }).waitFor();
    const logo = header.getByRole('img', { name: 'VUO' });
    await eventuallyAttribute(logo, 'src', 'vuo-logo.png');
    await eventually(
      () => logo.evaluate((image) => [image.clientWidth, image.clientHeight, image.naturalWidth > 0]),
      [56, 56, true],
    );
    const title = () =>
      header.getByText('Vuoplan', { exact: true }).evaluate((element) => {
        const computed = getComputedStyle(element);
        return [computed.fontSize, computed.fontWeight, computed.color];
      });
    await eventually(title, ['20px', '700', 'rgb(15, 118, 110)']);
    await header.getByText(`${readProductVersion().shown} BETA`, { exact: true }).waitFor();

    await tab(page, 'Benzo Equiv. Table').click();
    await page.mouse.wheel(0, 1500);
    await page.waitForFunction(() => window.scrollY > 500);
    await eventually(async () => Math.round((await header.boundingBox()).y), 0, 'the header at the top');

    await page.emulateMedia({ media: 'print' });
    await eventually(() => header.isVisible(), false, 'no header in print');
  });
});
