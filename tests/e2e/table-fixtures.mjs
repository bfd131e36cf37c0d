// Plans for the schedule table's tests: a stored plan with a fixed start
// date, opened in the calculator and generated through the real interface.
import { screenshot, startAgreed } from './support/app.mjs';

import { SETUP, STORE_KEY } from './support/plans.mjs';

export { SETUP, STORE_KEY };

/**
 * Starts the document on one stored, never generated plan with `setup`
 * (over the default), opens it and presses Generate. The page is returned
 * with the table drawn. `name` names the plan and `now` fixes the page's
 * clock; the other options go to the browser.
 */
export async function openGenerated(t, setup = {}, { name = 'Test plan', now, ...options } = {}) {
  const app = await startAgreed(t, options);
  const { page } = app;
  if (now) await page.clock.setFixedTime(now);
  const plan = {
    id: 'plan1',
    name,
    createdAt: '2026-02-20T09:00:00.000Z',
    updatedAt: '2026-02-20T09:00:00.000Z',
    setup: { ...SETUP, ...setup },
    rows: [],
    diary: {},
  };
  await page.evaluate(([key, text]) => localStorage.setItem(key, text), [STORE_KEY, JSON.stringify({ plan1: plan })]);
  await page.reload();
  await page.getByRole('button', { name: 'Open' }).click();
  await page.getByRole('button', { name: 'Generate', exact: true }).click();
  await page.locator('.vuo-schedule-table tbody tr[data-position="0"]').waitFor();
  return app;
}

/** The table's body row at `position` (0 is the Initial row). */
export const rowAt = (page, position) => page.locator(`.vuo-schedule-table tbody tr[data-position="${position}"]`);

/** A cell of the row at `position`, by column key (step, date, diary, cut, dosesPerDay, comment, …). */
export const cellAt = (page, position, key) => rowAt(page, position).locator(`td.vuo-col-${key}`);

/** The texts of every drawn row's cells in column `key`. */
export const columnTexts = (page, key) => page.locator(`.vuo-schedule-table tbody td.vuo-col-${key}`).allInnerTexts();

/** Collects the blocking message boxes of the page, answering each with `answer` (true: OK). */
export function answerBoxes(page, answer = true) {
  const boxes = [];
  page.on('dialog', (box) => {
    boxes.push(box.message());
    void (answer ? box.accept() : box.dismiss());
  });
  return boxes;
}

/** A screenshot (tests/output/`name`.png) of what `locator` covers, brought into view first. */
export async function screenshotOf(page, locator, name) {
  await locator.evaluate((element) => element.scrollIntoView({ block: 'end' }));
  await screenshot(page, name, { clip: await locator.boundingBox() });
}
