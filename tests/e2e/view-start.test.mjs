// Where the keyboard and the eye start when a view is shown: at the view's
// top with the focus on its heading; and Tab that comes round from the last
// control to the first without resting on the page's body.
import assert from 'node:assert/strict';
import { describe, test } from 'node:test';
import { startAgreed, useBrowser } from './support/app.mjs';
import { eventually, eventuallyPasses } from './support/eventually.mjs';
import { focused } from './support/keyboard.mjs';
import { openWithPlans, storedPlan } from './support/plans.mjs';

useBrowser();

const SMALL = { viewport: { width: 1024, height: 575 } };
/** A 1024 × 600 screen (575 px under the title bar) with the text at 200 %. */
const LARGE_TEXT = { viewport: { width: 512, height: 287 }, deviceScaleFactor: 2 };

/** The focused element's name once it is a heading (or what it is after the wait). */
const focusedHeading = (page) =>
  page.evaluate(() => (document.activeElement?.matches('h1') ? document.activeElement.textContent : 'no heading'));

describe('a view shown anew', () => {
  test('starts at its top with the focus on its heading: tabs, a plan opened, the example plan', async (t) => {
    const { page } = await startAgreed(t, SMALL);
    await openWithPlans({ page }, [storedPlan('a', 'Jon diazepam'), storedPlan('b', 'Other')]);
    await page.getByRole('button', { name: 'Open Jon diazepam' }).click();
    await page.getByRole('tab', { name: 'Today', selected: true }).waitFor();
    await eventually(() => focusedHeading(page), await page.locator('h1[data-view-heading]').textContent());

    for (const [tab, heading] of [
      ['Calculator', 'Jon diazepam'],
      ['Today', null],
      ['Benzo Equiv. Table', null],
      ['Manager', 'Schedules'],
    ]) {
      // Far down the view before, as a user is who scrolled to the table or the check-ins.
      await page.evaluate(() => window.scrollTo(0, document.documentElement.scrollHeight));
      await page.getByRole('tab', { name: tab }).click();
      const expected = heading ?? (await page.locator('h1[data-view-heading]').textContent());
      await eventually(() => focusedHeading(page), expected, tab);
      await eventually(() => page.evaluate(() => window.scrollY), 0, `${tab} opens at its top`);
      await eventuallyPasses(
        () => page.locator('h1[data-view-heading]').boundingBox(),
        (box) => assert.ok(box.y >= 0 && box.y + box.height <= 575, `${tab}'s heading is in view`),
      );
    }

    // "Try an example plan" is on the empty list of a first start.
    const first = (await startAgreed(t, SMALL)).page;
    await first.getByRole('button', { name: 'Try an example plan' }).click();
    await eventually(() => focusedHeading(first), 'Example plan');
  });

  test('Tab comes round from the last control to the first, and Shift+Tab back, on every view', async (t) => {
    const { page } = await startAgreed(t);
    await openWithPlans({ page }, [storedPlan('a', 'Jon diazepam')]);
    await page.getByRole('button', { name: 'Open Jon diazepam' }).click();
    for (const tab of ['Today', 'Calculator', 'Benzo Equiv. Table', 'About', 'Manager']) {
      await page.getByRole('tab', { name: tab }).click();
      await page.getByRole('tab', { name: tab, selected: true }).waitFor();
      const [first, last] = await page.evaluate(() => {
        const stops = [...document.querySelectorAll('a[href], button, input, select, textarea, [tabindex]')].filter(
          (element) =>
            element.tabIndex >= 0 &&
            !element.disabled &&
            !element.closest('[inert]') &&
            element.getClientRects().length > 0,
        );
        stops.at(-1).focus();
        return [stops[0], stops.at(-1)].map((element) => element.outerHTML.slice(0, 60));
      });
      // The focus is read at once after each key: Tab moves it as part of the press.
      await page.keyboard.press('Tab');
      const atFirst = () => page.evaluate(() => document.activeElement.outerHTML.slice(0, 60));
      assert.equal(await atFirst(), first, `${tab}: Tab after the last control`);
      assert.notEqual(await focused(page), 'body');
      await page.keyboard.press('Shift+Tab');
      assert.equal(await atFirst(), last, `${tab}: Shift+Tab before the first control`);
    }
  });

  test('at 200 % text on a 1024 × 600 screen every view keeps at least 60 % of the window, its heading and first lines in view', async (t) => {
    const { page } = await startAgreed(t, LARGE_TEXT);
    await openWithPlans({ page }, [storedPlan('a', 'Jon diazepam')]);
    await page.getByRole('button', { name: 'Open Jon diazepam' }).click();
    // What each view must show at once besides its heading: the day's amount, the first control, the first lines.
    for (const [tab, first] of [
      ['Today', '.vuo-today__amounts dd'],
      ['Calculator', 'main button'],
      ['Benzo Equiv. Table', 'main p'],
      ['About', 'main p'],
      ['Manager', 'main button'],
    ]) {
      await page.getByRole('tab', { name: tab }).click();
      await page.getByRole('tab', { name: tab, selected: true }).waitFor();
      const place = () =>
        page.evaluate((selector) => {
          const height = window.innerHeight;
          const header = Math.max(0, document.querySelector('.vuo-header').getBoundingClientRect().bottom);
          const heading = document.querySelector('h1[data-view-heading]').getBoundingClientRect();
          const box = document.querySelector(selector).getBoundingClientRect();
          const inView = (rect) => rect.top >= header - 1 && rect.bottom <= height + 1;
          // Of the first lines, the first one whole (a paragraph may go on below).
          const firstLine = { top: box.top, bottom: Math.min(box.bottom, box.top + 24) };
          return { share: (height - header) / height, heading: inView(heading), first: inView(firstLine) };
        }, first);
      const top = await eventually(
        place,
        (at) => at.heading && at.first,
        `${tab}: its heading and first lines in view`,
      );
      assert.ok(top.share >= 0.6, `${tab} at its top: the view has ${Math.round(top.share * 100)} % of the window`);
      await page.evaluate(() => window.scrollTo(0, document.documentElement.scrollHeight));
      await eventuallyPasses(place, (below) =>
        assert.ok(below.share >= 0.6, `${tab} scrolled: the view has ${Math.round(below.share * 100)} % of the window`),
      );
    }
  });
});
