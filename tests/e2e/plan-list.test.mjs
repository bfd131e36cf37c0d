// The plan list and its dialogs, drawn by the real shell over a stand-in core.
import assert from 'node:assert/strict';
import { describe, test } from 'node:test';
import { screenshot, useBrowser } from './support/app.mjs';
import { startHarness } from './support/harness.mjs';

useBrowser();

const PLANS = [
  { id: 'b', name: 'Diazepam from March', hasRows: true },
  { id: 'a', name: 'Old plan', hasRows: true },
];

async function mount(t, options = {}) {
  const app = await startHarness(t);
  await app.page.evaluate((options) => (window.core = window.harness.mountApp(options)), options);
  await app.page.getByRole('heading', { name: 'Schedules', exact: true }).waitFor();
  return app;
}

const calls = (page) => page.evaluate(() => window.core.calls);
const selectedTab = (page) => page.locator('[role="tab"][aria-selected="true"]').innerText();
const dialog = (page) => page.getByRole('dialog');

describe('plan list', () => {
  test('an empty store: the empty state, and Calculator unavailable', async (t) => {
    const { page } = await mount(t);
    await screenshot(page, 'plan-list-empty');
    await page.getByText('📋').waitFor();
    await page.getByRole('heading', { name: 'No Schedules Yet' }).waitFor();
    await page.getByRole('button', { name: 'Create First Schedule' }).click();
    await dialog(page).getByRole('heading', { name: 'New Schedule' }).waitFor();
    assert.equal(await page.getByRole('tab', { name: 'Calculator' }).getAttribute('aria-disabled'), 'true');
  });

  test("cards in the core's order, the open plan marked, the card itself inert", async (t) => {
    const { page } = await mount(t, { plans: PLANS });
    assert.deepEqual(await page.locator('article h3').allInnerTexts(), ['Diazepam from March', 'Old plan']);
    await page.locator('article', { hasText: 'Old plan' }).getByRole('button', { name: 'Open' }).click();
    assert.equal(await selectedTab(page), 'Calculator');
    await page.getByRole('tab', { name: 'Manager' }).click();
    await screenshot(page, 'plan-list-with-plans');
    const borders = await page
      .locator('article')
      .evaluateAll((cards) => cards.map((card) => getComputedStyle(card).borderTopColor));
    assert.deepEqual(borders, ['rgb(226, 232, 240)', 'rgb(13, 148, 136)']);
    const before = (await calls(page)).length;
    await page.locator('article h3', { hasText: 'Diazepam from March' }).click();
    assert.equal((await calls(page)).length, before);
    assert.equal(await selectedTab(page), 'Manager');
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
    await field().press('Enter');
    assert.equal(await dialog(page).count(), 1, 'Enter does not create');
    await dialog(page).getByRole('button', { name: 'Create', exact: true }).click();
    await page.getByRole('tab', { name: 'Manager' }).click();
    await page.getByRole('button', { name: '+ New' }).click();
    assert.equal(await field().inputValue(), '');

    assert.deepEqual(
      (await calls(page)).filter(([name]) => name === 'createNewSchedule'),
      [
        ['createNewSchedule', 'Untitled'],
        ['createNewSchedule', '   '],
      ],
    );
  });

  test('duplicate, rename and delete call the core and leave the Manager tab selected', async (t) => {
    const { page } = await mount(t, { plans: PLANS });
    const card = (name) => page.locator('article', { hasText: name });
    await card('Old plan').getByRole('button', { name: 'Duplicate' }).click();
    assert.deepEqual(await page.locator('article h3').allInnerTexts(), [
      'Old plan (Copy)',
      'Diazepam from March',
      'Old plan',
    ]);

    await card('Diazepam from March').getByRole('button', { name: 'Rename' }).click();
    await dialog(page).getByRole('heading', { name: 'Rename' }).waitFor();
    const field = dialog(page).getByRole('textbox');
    assert.equal(await field.inputValue(), 'Diazepam from March');
    assert.equal(await field.evaluate((input) => input === document.activeElement), true);
    await field.fill('Diazepam, from April');
    await page.getByRole('button', { name: 'Confirm' }).click();
    await card('Diazepam, from April').waitFor();

    await card('Old plan (Copy)').getByRole('button', { name: 'Delete' }).click();
    await dialog(page).getByRole('heading', { name: 'Delete?' }).waitFor();
    await dialog(page).getByText('Are you sure?').waitFor();
    await page.getByRole('button', { name: 'Confirm' }).click();
    assert.equal(await page.locator('article').count(), 2);
    assert.equal(await selectedTab(page), 'Manager');
    assert.deepEqual(
      (await calls(page)).filter(([name]) => name !== 'autosave'),
      [
        ['duplicateSchedule', 'a'],
        ['renameSchedule', 'b', 'Diazepam, from April'],
        ['deleteSchedule', 'copy1'],
      ],
    );
  });

  test('deleting the open plan makes Calculator unavailable again', async (t) => {
    const { page } = await mount(t, { plans: PLANS });
    await page.locator('article', { hasText: 'Old plan' }).getByRole('button', { name: 'Open' }).click();
    await page.getByRole('tab', { name: 'Manager' }).click();
    assert.equal(await page.getByRole('tab', { name: 'Calculator' }).getAttribute('aria-disabled'), null);
    await page.locator('article', { hasText: 'Old plan' }).getByRole('button', { name: 'Delete' }).click();
    await page.getByRole('button', { name: 'Confirm' }).click();
    assert.equal(await page.getByRole('tab', { name: 'Calculator' }).getAttribute('aria-disabled'), 'true');
  });
});

describe('dialog frame', () => {
  test('a click on the backdrop cancels; clicks and drags inside, Escape and Enter do not', async (t) => {
    const { page } = await mount(t, { plans: PLANS });
    await page.getByRole('button', { name: '+ New' }).click();
    const card = await dialog(page).boundingBox();
    assert.ok(card.width <= 500);
    const style = await dialog(page).evaluate((element) => {
      const backdrop = getComputedStyle(element.parentElement);
      return [backdrop.backgroundColor, getComputedStyle(element.querySelector('h2')).fontSize];
    });
    assert.deepEqual(style, ['rgba(0, 0, 0, 0.5)', '18px']);
    assert.deepEqual(await dialog(page).getByRole('button').allInnerTexts(), ['Cancel', 'Create']);

    await dialog(page).getByLabel('Name').fill('Kept');
    await page.mouse.click(card.x + 30, card.y + 10);
    await page.keyboard.press('Escape');
    await page.keyboard.press('Enter');
    // Selecting the field's text and letting go over the backdrop.
    const field = await dialog(page).getByLabel('Name').boundingBox();
    await page.mouse.move(field.x + field.width - 5, field.y + field.height / 2);
    await page.mouse.down();
    await page.mouse.move(5, 5, { steps: 5 });
    await page.mouse.up();
    assert.equal(await dialog(page).count(), 1);

    await page.mouse.click(5, 5);
    assert.equal(await dialog(page).count(), 0);
    assert.deepEqual(
      (await calls(page)).filter(([name]) => name === 'createNewSchedule'),
      [],
    );
  });
});
