// What the views may paint: the program has WebKit paint with the processor,
// and there a blurred shadow or a filter on a box as wide as the window makes
// every repaint across it slow (a table edit, a key typed in a form: about
// 150 ms instead of 20, bench/webkit-table-edit.mjs and webkit-typing.mjs).
import { describe, test } from 'node:test';
import { useBrowser } from './support/app.mjs';
import { eventually } from './support/eventually.mjs';
import { generatedPlan } from './support/plans.mjs';

useBrowser();

/** In the page: the boxes wider than `widest` px that paint a blurred shadow or a filter. */
function slowBoxes(widest) {
  const blurred = (shadow) => [...shadow.matchAll(/-?[\d.]+px -?[\d.]+px ([\d.]+)px/g)].some(([, blur]) => +blur > 0);
  return [...document.querySelectorAll('body *')]
    .filter((element) => element.getBoundingClientRect().width > widest)
    .filter((element) => {
      const style = getComputedStyle(element);
      return blurred(style.boxShadow) || style.filter !== 'none' || style.backdropFilter !== 'none';
    })
    .map((element) => `${element.tagName.toLowerCase()}.${element.className}`);
}

describe('painting', () => {
  test('no view has a box wider than a dialog with a blurred shadow or a filter', async (t) => {
    const { page } = await generatedPlan(t, 'Paint');
    for (const [view, drawn] of [
      ['Calculator', '.vuo-schedule-table tbody tr'],
      ['Today', '.vuo-checkin'],
      ['Manager', '.vuo-plan-list'],
    ]) {
      await page.getByRole('tab', { name: view, exact: true }).click();
      await page.locator(drawn).first().waitFor();
      await eventually(() => page.evaluate(slowBoxes, 640), [], view);
    }
  });
});
