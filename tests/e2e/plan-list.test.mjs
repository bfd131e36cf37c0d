// The plan list and its dialogs, on the real core and the document's storage.
import assert from 'node:assert/strict';
import { describe, test } from 'node:test';
import { screenshot, startAgreed, useBrowser } from './support/app.mjs';
import {
  eventually,
  eventuallyAttribute,
  eventuallyCount,
  eventuallyInnerText,
  eventuallyValue,
} from './support/eventually.mjs';
import { openWithPlans, storedMap, storedPlan } from './support/plans.mjs';

useBrowser();

const PLANS = [
  storedPlan('a', 'Old plan', { updatedAt: '2026-02-01T09:00:00.000Z' }),
  storedPlan('b', 'Diazepam from March', { updatedAt: '2026-03-01T09:00:00.000Z' }),
];

async function mount(t, plans = []) {
  const app = await startAgreed(t);
  await openWithPlans(app, plans);
  return app;
}

const names = (page) => page.locator('article h3').allInnerTexts();
const card = (page, name) => page.locator('article', { hasText: name });
const selectedTab = (page) => page.locator('[role="tab"][aria-selected="true"]');
const focusIn = (locator) => eventually(() => locator.evaluate((input) => input === document.activeElement), true);
const dialog = (page) => page.getByRole('dialog');
const question = (page) => page.getByRole('alertdialog');

describe('plan list', () => {
  test('an empty store: the empty state, and Calculator unavailable', async (t) => {
    const { page } = await mount(t);
    await page.getByText('📋').waitFor();
    await page.getByRole('heading', { name: 'No Schedules Yet' }).waitFor();
    await screenshot(page, 'plan-list-empty');
    await eventuallyAttribute(page.getByRole('tab', { name: 'Calculator' }), 'aria-disabled', 'true');
    await page.getByRole('tab', { name: 'Calculator' }).click({ force: true });
    // The click has been handled (it acts within it): the Manager stays.
    assert.equal(await selectedTab(page).innerText(), 'Manager');
    await page.getByRole('button', { name: 'Create First Schedule' }).click();
    await dialog(page).getByRole('heading', { name: 'New Schedule' }).waitFor();
  });

  test('newest first, each with its last change, the open plan marked, the card itself inert; opening never moves a card', async (t) => {
    const { page } = await mount(t, PLANS);
    await eventually(() => names(page), ['Diazepam from March', 'Old plan']);
    const changed = (name) => card(page, name).locator('.vuo-plan-card__changed');
    // The time of the last change on this computer's clock (stored in UTC).
    const local = await page.evaluate((at) => {
      const d = new Date(at);
      return `${d.getDate()} Feb ${d.getFullYear()}, ${String(d.getHours()).padStart(2, '0')}:${String(d.getMinutes()).padStart(2, '0')}`;
    }, PLANS[0].updatedAt);
    await eventuallyInnerText(changed('Old plan'), `Changed ${local}`);
    await card(page, 'Old plan').getByRole('button', { name: 'Open' }).click();
    // A plan with dated steps opens on Today.
    await eventuallyInnerText(selectedTab(page), 'Today');
    await page.getByRole('tab', { name: 'Manager' }).click();
    await eventuallyInnerText(selectedTab(page), 'Manager');
    await screenshot(page, 'plan-list-with-plans');
    const border = (name) => card(page, name).evaluate((c) => getComputedStyle(c).borderTopColor);
    await eventually(() => border('Old plan'), 'rgb(13, 148, 136)');
    await eventually(() => border('Diazepam from March'), 'rgb(226, 232, 240)');
    // Not by its colour alone: the open card says so.
    await eventuallyInnerText(changed('Old plan'), /Open now$/);
    await page.locator('article h3', { hasText: 'Diazepam from March' }).click();
    // The click has been handled (it acts within it): the card itself opens nothing.
    assert.equal(await selectedTab(page).innerText(), 'Manager');
    // Opening is reading: nothing is written, the card keeps its time.
    assert.equal((await storedMap(page)).a.updatedAt, PLANS[0].updatedAt);
    await eventuallyInnerText(changed('Old plan'), new RegExp(`^Changed ${local}`));
    // A change is written with a new time: the card says so, and stays in its place.
    await page.getByRole('tab', { name: 'Calculator' }).click();
    const amount = page.getByRole('textbox', { name: 'Daily Active Ingredient (mg)', exact: true });
    await amount.fill('12');
    await amount.press('Enter');
    await page.getByRole('tab', { name: 'Manager' }).click();
    await page.waitForFunction((old) => !document.body.innerText.includes(old), `Changed ${local}`);
    assert.notEqual((await storedMap(page)).a.updatedAt, PLANS[0].updatedAt);
    assert.deepEqual(await names(page), ['Diazepam from March', 'Old plan']);
  });

  test('New: an empty name gives "Untitled", spaces are taken as typed; the field is kept after Cancel, emptied after Create', async (t) => {
    const { page } = await mount(t);
    const field = () => dialog(page).getByLabel('Name');
    await page.getByRole('button', { name: '+ New' }).click();
    await focusIn(field());
    await dialog(page).getByRole('button', { name: 'Create', exact: true }).click();
    await eventuallyInnerText(selectedTab(page), 'Calculator');
    // A new plan: the history buttons show on the Calculator tab, with nothing to undo.
    await eventually(() => page.getByRole('button', { name: 'Undo' }).isDisabled(), true);
    await eventually(() => page.getByRole('button', { name: 'Redo' }).isDisabled(), true);

    await page.getByRole('tab', { name: 'Manager' }).click();
    await eventuallyCount(page.getByRole('button', { name: /^(Undo|Redo)$/ }), 0);
    await page.getByRole('button', { name: '+ New' }).click();
    await field().fill('Taper, slow');
    await dialog(page).getByRole('button', { name: 'Cancel' }).click();
    await page.getByRole('tab', { name: 'About' }).click();
    await page.getByRole('tab', { name: 'Manager' }).click();
    await page.getByRole('button', { name: '+ New' }).click();
    await eventuallyValue(field(), 'Taper, slow');
    await field().fill('   ');
    // Enter in the name creates, as Create does.
    await field().press('Enter');
    await eventuallyCount(dialog(page), 0);
    await eventuallyInnerText(selectedTab(page), 'Calculator');
    await page.getByRole('tab', { name: 'Manager' }).click();
    await page.getByRole('button', { name: '+ New' }).click();
    await eventuallyValue(field(), '');

    await eventually(async () => Object.values(await storedMap(page)).map((plan) => plan.name), ['Untitled', '   ']);
  });

  test('duplicate, rename and delete, kept across a reload; the Manager tab stays selected', async (t) => {
    const app = await mount(t, PLANS);
    const { page } = app;
    await card(page, 'Old plan').getByRole('button', { name: 'Duplicate' }).click();
    await eventually(() => names(page), ['Old plan (Copy)', 'Diazepam from March', 'Old plan']);

    await card(page, 'Diazepam from March').getByRole('button', { name: 'Rename' }).click();
    await dialog(page).getByRole('heading', { name: 'Rename' }).waitFor();
    const field = dialog(page).getByRole('textbox');
    await eventuallyValue(field, 'Diazepam from March');
    await focusIn(field);
    await field.fill('   ');
    await page.getByRole('button', { name: 'Confirm' }).click();
    await eventuallyCount(dialog(page), 0);
    assert.deepEqual(
      await names(page),
      ['Old plan (Copy)', 'Diazepam from March', 'Old plan'],
      'a blank name is refused',
    );
    await card(page, 'Diazepam from March').getByRole('button', { name: 'Rename' }).click();
    await dialog(page).getByRole('textbox').fill('  Diazepam, from April ');
    await page.getByRole('button', { name: 'Confirm' }).click();
    // A rename keeps the card's place.
    await eventually(() => names(page), ['Old plan (Copy)', 'Diazepam, from April', 'Old plan']);

    await card(page, 'Old plan (Copy)').getByRole('button', { name: 'Delete' }).click();
    await question(page).getByRole('heading', { name: 'Delete?' }).waitFor();
    await question(page).getByText('Are you sure?').waitFor();
    // The dialog names the plan it deletes: a copy and its source look alike in the list.
    await eventuallyInnerText(question(page).locator('.vuo-dialog__plan-name'), 'Old plan (Copy)');
    await page.getByRole('button', { name: 'Confirm' }).click();
    await eventually(() => names(page), ['Diazepam, from April', 'Old plan']);
    assert.equal(await selectedTab(page).innerText(), 'Manager');

    await page.reload();
    await page.getByRole('heading', { name: 'Schedules', exact: true }).waitFor();
    await eventually(() => names(page), ['Diazepam, from April', 'Old plan']);
    const stored = await storedMap(page);
    assert.equal(stored.b.updatedAt, PLANS[1].updatedAt);
  });

  test('deleting the open plan makes Calculator unavailable again', async (t) => {
    const app = await startAgreed(t);
    // The page's timers run as the clock is moved: the autosave's half second passes at once.
    await app.page.clock.install();
    await openWithPlans(app, PLANS);
    const { page } = app;
    await card(page, 'Old plan').getByRole('button', { name: 'Open' }).click();
    await page.getByRole('tab', { name: 'Manager' }).click();
    await eventuallyAttribute(page.getByRole('tab', { name: 'Calculator' }), 'aria-disabled', null);
    await card(page, 'Old plan').getByRole('button', { name: 'Delete' }).click();
    await page.getByRole('button', { name: 'Confirm' }).click();
    await eventuallyAttribute(page.getByRole('tab', { name: 'Calculator' }), 'aria-disabled', 'true');
    await page.clock.runFor(700); // a waiting autosave must not bring it back
    assert.deepEqual(Object.keys(await storedMap(page)), ['b']);
  });
});

describe('dialog frame', () => {
  test('a click on the backdrop cancels; clicks and drags inside do not', async (t) => {
    const { page } = await mount(t, PLANS);
    await page.getByRole('button', { name: '+ New' }).click();
    await dialog(page).waitFor();
    const box = await dialog(page).boundingBox();
    assert.ok(box.width <= 500);
    const style = () =>
      dialog(page).evaluate((element) => {
        const backdrop = getComputedStyle(element.parentElement);
        return [backdrop.backgroundColor, getComputedStyle(element.querySelector('h2')).fontSize];
      });
    await eventually(style, ['rgba(0, 0, 0, 0.5)', '18px']);
    await eventually(() => dialog(page).getByRole('button').allInnerTexts(), ['Cancel', 'Create']);

    await dialog(page).getByLabel('Name').fill('Kept');
    await page.mouse.click(box.x + 30, box.y + 10);
    // Selecting the field's text and letting go over the backdrop.
    const field = await dialog(page).getByLabel('Name').boundingBox();
    await page.mouse.move(field.x + field.width - 5, field.y + field.height / 2);
    await page.mouse.down();
    await page.mouse.move(5, 5, { steps: 5 });
    await page.mouse.up();
    // The clicks and the drag have been handled (a click acts within it): the dialog stays.
    assert.equal(await dialog(page).count(), 1);

    await page.mouse.click(5, 5);
    await eventuallyCount(dialog(page), 0);
    assert.deepEqual(await names(page), ['Diazepam from March', 'Old plan'], 'nothing created');
  });
});
