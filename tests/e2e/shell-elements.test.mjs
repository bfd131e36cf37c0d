// The crash screen and the two help tooltips, mounted on their own.
import assert from 'node:assert/strict';
import { describe, test } from 'node:test';
import { screenshot, useBrowser } from './support/app.mjs';
import { eventually, eventuallyCount, eventuallyInnerText, eventuallyPasses } from './support/eventually.mjs';
import { startHarness } from './support/harness.mjs';

useBrowser();

describe('crash screen', () => {
  test('a view failing to draw: fixed texts, the error with the views it failed in, console, reload', async (t) => {
    const app = await startHarness(t);
    const { page } = app;
    await page.evaluate(() => window.harness.mountBroken());
    await page.getByRole('heading', { name: 'Something went wrong' }).waitFor();
    await screenshot(page, 'crash-screen');
    await page.getByText('Please copy the error below and report it to Zelko.', { exact: true }).waitFor();
    await eventuallyPasses(
      () => page.locator('pre').innerText(),
      (details) => {
        const [first, ...trace] = details.split('\n');
        assert.equal(first, 'TypeError: Cannot read properties of undefined (reading "dose")');
        assert.match(trace[0], /^\s*at Broken/);
        assert.ok(trace.some((line) => /at section/.test(line)));
      },
    );
    const looks = () =>
      page.locator('pre').evaluate((box) => {
        const style = getComputedStyle(box);
        return [style.backgroundColor, /mono/i.test(style.fontFamily)];
      });
    await eventually(looks, ['rgb(241, 245, 249)', true]);
    await eventually(
      () => app.messages,
      (lines) => lines.some((line) => line.startsWith('error: Uncaught error: TypeError: Cannot read properties')),
      'the error in the console',
    );

    await Promise.all([page.waitForEvent('load'), page.getByRole('button', { name: 'Reload application' }).click()]);
    // Loaded anew (the reload waits for it): a blank page, without the crash screen.
    assert.equal(await page.getByRole('heading', { name: 'Something went wrong' }).count(), 0);
  });
});

describe('help tooltips', () => {
  test('InfoTooltip: shown while pointed at, above the button; a click or a key opens it to stay, until clicked again or Escape', async (t) => {
    const { page } = await startHarness(t);
    await page.evaluate(() => window.harness.mountTooltips());
    const button = page.locator('.vuo-info-tooltip__button');
    const bubble = page.getByRole('tooltip');
    // A 16 px round mark in a target of 24 × 24 px.
    await eventually(
      () => button.evaluate((b) => [b.offsetWidth, b.offsetHeight, b.clientWidth, b.clientHeight, b.textContent]),
      [24, 24, 16, 16, '?'],
    );
    await button.hover();
    await eventuallyInnerText(bubble, 'For example, if you take lorazepam 3 times a day - put 3');
    await eventuallyPasses(
      async () => [await button.boundingBox(), await bubble.boundingBox()],
      ([b, u]) => {
        assert.equal(u.width, 240);
        assert.ok(u.y + u.height <= b.y, 'above the button');
        assert.ok(Math.abs(u.x + u.width / 2 - (b.x + b.width / 2)) < 1, 'centred over it');
      },
    );
    await eventually(
      () => bubble.evaluate((e) => [getComputedStyle(e).backgroundColor, getComputedStyle(e).fontSize]),
      ['rgb(30, 41, 59)', '12px'],
    );
    await page.mouse.move(5, 5);
    await eventuallyCount(bubble, 0);

    // A click while it shows keeps it open (it once closed it): it stays when the pointer goes.
    await button.hover();
    await bubble.waitFor();
    await button.click();
    await page.mouse.move(5, 5);
    // At once after the pointer left: the click holds it open.
    assert.equal(await bubble.count(), 1);
    await button.click();
    await page.mouse.move(5, 5);
    await eventuallyCount(bubble, 0);
    // By key: Enter opens, Escape closes; a click elsewhere closes too.
    await button.focus();
    await page.keyboard.press('Enter');
    await eventuallyCount(bubble, 1);
    await page.keyboard.press('Escape');
    await eventuallyCount(bubble, 0);
    await page.keyboard.press('Space');
    await eventuallyCount(bubble, 1);
    await page.mouse.click(5, 5);
    await eventuallyCount(bubble, 0);
  });

  test("HeaderTooltip: on the heading's last line, its bubble below with the left edge 100 px to the left", async (t) => {
    const { page } = await startHarness(t);
    await page.evaluate(() => window.harness.mountTooltips());
    const mark = page.locator('#heading .vuo-header-tooltip__mark');
    const lastWord = page.locator('#heading .vuo-th-tail').last();
    // The narrow heading wraps; the mark stays beside "(ml)".
    await eventually(() => lastWord.evaluate((e) => e.textContent), '(ml)?');
    const m = await eventuallyPasses(
      async () => [await page.locator('#heading').boundingBox(), await mark.boundingBox()],
      ([heading, box]) => assert.ok(box.y + box.height > heading.y + heading.height - 25, 'on the last line'),
    ).then(([, box]) => box);
    await eventually(
      () => mark.evaluate((e) => [getComputedStyle(e).fontSize, getComputedStyle(e).cursor]),
      ['12px', 'help'],
    );
    await mark.hover();
    const bubble = page.getByRole('tooltip');
    await eventuallyInnerText(bubble, 'How much liquid to take out.');
    await eventuallyPasses(
      () => bubble.boundingBox(),
      (u) => {
        assert.equal(u.width, 200);
        assert.ok(u.y >= m.y + m.height, 'below the mark');
        assert.ok(Math.abs(u.x - (m.x - 100)) < 1, 'left edge 100 px left of the mark');
      },
    );
    await eventually(
      () => bubble.evaluate((e) => [getComputedStyle(e).fontSize, getComputedStyle(e).textAlign]),
      ['11px', 'left'],
    );
  });

  test('one help text at a time: opening one, by pointer, click or key, closes the other', async (t) => {
    const { page } = await startHarness(t);
    await page.evaluate(() => window.harness.mountTooltips());
    const info = page.locator('.vuo-info-tooltip__button');
    const mark = page.locator('#heading .vuo-header-tooltip__mark');
    const shown = () => page.getByRole('tooltip').allInnerTexts();
    const INFO = 'For example, if you take lorazepam 3 times a day - put 3';
    const HEADING = 'How much liquid to take out.';
    await info.click();
    await eventually(shown, [INFO], 'opened by a click');
    await mark.hover();
    await eventually(shown, [HEADING], 'another pointed at');
    await mark.click();
    await info.focus();
    await page.keyboard.press('Enter');
    await eventually(shown, [INFO], 'another opened by a key');
    await page.mouse.move(5, 5);
    await mark.hover();
    await eventually(shown, [HEADING], 'pointed at after the key');
  });

  test('both are marked no-print and hidden when printing', async (t) => {
    const { page } = await startHarness(t);
    await page.evaluate(() => window.harness.mountTooltips());
    await page.getByText('Doses Per Day').waitFor();
    await page.emulateMedia({ media: 'print' });
    // Hidden by the print style sheet, which holds as soon as the print media does.
    assert.equal(await page.locator('.vuo-info-tooltip').isVisible(), false);
    assert.equal(await page.locator('.vuo-header-tooltip').first().isVisible(), false);
  });
});
