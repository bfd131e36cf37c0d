// The plan list and its dialogs, on the real core and the document's storage.
import assert from 'node:assert/strict';
import { describe, test } from 'node:test';
import { screenshot, startAgreed, useBrowser } from './support/app.mjs';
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
const selectedTab = (page) => page.locator('[role="tab"][aria-selected="true"]').innerText();
const dialog = (page) => page.getByRole('dialog');
const question = (page) => page.getByRole('alertdialog');

describe('plan list', () => {
  test('an empty store: the empty state, and Calculator unavailable', async (t) => {
    const { page } = await mount(t);
    await page.getByText('📋').waitFor();
    await page.getByRole('heading', { name: 'No Schedules Yet' }).waitFor();
    await screenshot(page, 'plan-list-empty');
    assert.equal(await page.getByRole('tab', { name: 'Calculator' }).getAttribute('aria-disabled'), 'true');
    await page.getByRole('tab', { name: 'Calculator' }).click({ force: true });
    assert.equal(await selectedTab(page), 'Manager');
    await page.getByRole('button', { name: 'Create First Schedule' }).click();
    await dialog(page).getByRole('heading', { name: 'New Schedule' }).waitFor();
  });

  test('newest first, each with its last change, the open plan marked, the card itself inert; opening never moves a card', async (t) => {
    const { page } = await mount(t, PLANS);
    assert.deepEqual(await names(page), ['Diazepam from March', 'Old plan']);
    const changed = (name) => card(page, name).locator('.vuo-plan-card__changed').innerText();
    // The time of the last change on this computer's clock (stored in UTC).
    const local = await page.evaluate((at) => {
      const d = new Date(at);
      return `${d.getDate()} Feb ${d.getFullYear()}, ${String(d.getHours()).padStart(2, '0')}:${String(d.getMinutes()).padStart(2, '0')}`;
    }, PLANS[0].updatedAt);
    assert.equal(await changed('Old plan'), `Changed ${local}`);
    await card(page, 'Old plan').getByRole('button', { name: 'Open' }).click();
    // A plan with dated steps opens on Today.
    assert.equal(await selectedTab(page), 'Today');
    await page.getByRole('tab', { name: 'Manager' }).click();
    await screenshot(page, 'plan-list-with-plans');
    const border = (name) => card(page, name).evaluate((c) => getComputedStyle(c).borderTopColor);
    assert.equal(await border('Old plan'), 'rgb(13, 148, 136)');
    assert.equal(await border('Diazepam from March'), 'rgb(226, 232, 240)');
    // Not by its colour alone: the open card says so.
    assert.match(await changed('Old plan'), /Open now$/);
    await page.locator('article h3', { hasText: 'Diazepam from March' }).click();
    assert.equal(await selectedTab(page), 'Manager');
    // 500 ms after opening, the autosave writes the plan with a new time: its card says so, and stays in its place.
    await page.waitForFunction((old) => !document.body.innerText.includes(old), `Changed ${local}`);
    assert.notEqual((await storedMap(page)).a.updatedAt, PLANS[0].updatedAt);
    assert.deepEqual(await names(page), ['Diazepam from March', 'Old plan']);
  });

  test('New: an empty name gives "Untitled", spaces are taken as typed; the field is kept after Cancel, emptied after Create', async (t) => {
    const { page } = await mount(t);
    const field = () => dialog(page).getByLabel('Name');
    await page.getByRole('button', { name: '+ New' }).click();
    assert.equal(await field().evaluate((input) => input === document.activeElement), true);
    await dialog(page).getByRole('button', { name: 'Create', exact: true }).click();
    assert.equal(await selectedTab(page), 'Calculator');
    // A new plan: the history buttons show on the Calculator tab, with nothing to undo.
    assert.equal(await page.getByRole('button', { name: 'Undo' }).isDisabled(), true);
    assert.equal(await page.getByRole('button', { name: 'Redo' }).isDisabled(), true);

    await page.getByRole('tab', { name: 'Manager' }).click();
    assert.equal(await page.getByRole('button', { name: /^(Undo|Redo)$/ }).count(), 0);
    await page.getByRole('button', { name: '+ New' }).click();
    await field().fill('Taper, slow');
    await dialog(page).getByRole('button', { name: 'Cancel' }).click();
    await page.getByRole('tab', { name: 'About' }).click();
    await page.getByRole('tab', { name: 'Manager' }).click();
    await page.getByRole('button', { name: '+ New' }).click();
    assert.equal(await field().inputValue(), 'Taper, slow');
    await field().fill('   ');
    // Enter in the name creates, as Create does.
    await field().press('Enter');
    assert.equal(await dialog(page).count(), 0);
    assert.equal(await selectedTab(page), 'Calculator');
    await page.getByRole('tab', { name: 'Manager' }).click();
    await page.getByRole('button', { name: '+ New' }).click();
    assert.equal(await field().inputValue(), '');

    const stored = Object.values(await storedMap(page)).map((plan) => plan.name);
    assert.deepEqual(stored, ['Untitled', '   ']);
  });

  test('duplicate, rename and delete, kept across a reload; the Manager tab stays selected', async (t) => {
    const app = await mount(t, PLANS);
    const { page } = app;
    await card(page, 'Old plan').getByRole('button', { name: 'Duplicate' }).click();
    assert.deepEqual(await names(page), ['Old plan (Copy)', 'Diazepam from March', 'Old plan']);

    await card(page, 'Diazepam from March').getByRole('button', { name: 'Rename' }).click();
    await dialog(page).getByRole('heading', { name: 'Rename' }).waitFor();
    const field = dialog(page).getByRole('textbox');
    assert.equal(await field.inputValue(), 'Diazepam from March');
    assert.equal(await field.evaluate((input) => input === document.activeElement), true);
    await field.fill('   ');
    await page.getByRole('button', { name: 'Confirm' }).click();
    assert.deepEqual(await names(page), ['Old plan (Copy)', 'Diazepam from March', 'Old plan']);
    await card(page, 'Diazepam from March').getByRole('button', { name: 'Rename' }).click();
    await dialog(page).getByRole('textbox').fill('  Diazepam, from April ');
    await page.getByRole('button', { name: 'Confirm' }).click();
    // A rename keeps the card's place.
    assert.deepEqual(await names(page), ['Old plan (Copy)', 'Diazepam, from April', 'Old plan']);

    await card(page, 'Old plan (Copy)').getByRole('button', { name: 'Delete' }).click();
    await question(page).getByRole('heading', { name: 'Delete?' }).waitFor();
    await question(page).getByText('Are you sure?').waitFor();
    // The dialog names the plan it deletes: a copy and its source look alike in the list.
    assert.equal(await question(page).locator('.vuo-dialog__plan-name').innerText(), 'Old plan (Copy)');
    await page.getByRole('button', { name: 'Confirm' }).click();
    assert.equal(await selectedTab(page), 'Manager');

    await page.reload();
    await page.getByRole('heading', { name: 'Schedules', exact: true }).waitFor();
    assert.deepEqual(await names(page), ['Diazepam, from April', 'Old plan']);
    const stored = await storedMap(page);
    assert.equal(stored.b.updatedAt, PLANS[1].updatedAt);
  });

  test('deleting the open plan makes Calculator unavailable again', async (t) => {
    const { page } = await mount(t, PLANS);
    await card(page, 'Old plan').getByRole('button', { name: 'Open' }).click();
    await page.getByRole('tab', { name: 'Manager' }).click();
    assert.equal(await page.getByRole('tab', { name: 'Calculator' }).getAttribute('aria-disabled'), null);
    await card(page, 'Old plan').getByRole('button', { name: 'Delete' }).click();
    await page.getByRole('button', { name: 'Confirm' }).click();
    assert.equal(await page.getByRole('tab', { name: 'Calculator' }).getAttribute('aria-disabled'), 'true');
    await page.waitForTimeout(700); // a waiting autosave must not bring it back
    assert.deepEqual(Object.keys(await storedMap(page)), ['b']);
  });
});

describe('dialog frame', () => {
  test('a click on the backdrop cancels; clicks and drags inside do not', async (t) => {
    const { page } = await mount(t, PLANS);
    await page.getByRole('button', { name: '+ New' }).click();
    const box = await dialog(page).boundingBox();
    assert.ok(box.width <= 500);
    const style = await dialog(page).evaluate((element) => {
      const backdrop = getComputedStyle(element.parentElement);
      return [backdrop.backgroundColor, getComputedStyle(element.querySelector('h2')).fontSize];
    });
    assert.deepEqual(style, ['rgba(0, 0, 0, 0.5)', '18px']);
    assert.deepEqual(await dialog(page).getByRole('button').allInnerTexts(), ['Cancel', 'Create']);

    await dialog(page).getByLabel('Name').fill('Kept');
    await page.mouse.click(box.x + 30, box.y + 10);
    // Selecting the field's text and letting go over the backdrop.
    const field = await dialog(page).getByLabel('Name').boundingBox();
    await page.mouse.move(field.x + field.width - 5, field.y + field.height / 2);
    await page.mouse.down();
    await page.mouse.move(5, 5, { steps: 5 });
    await page.mouse.up();
    assert.equal(await dialog(page).count(), 1);

    await page.mouse.click(5, 5);
    assert.equal(await dialog(page).count(), 0);
    assert.deepEqual(await names(page), ['Diazepam from March', 'Old plan']);
  });
});
