// What is being typed is kept as it is typed: a diary note, a cut, a setup
// field or a check-in not yet committed is in the store as a draft a moment
// after the keys, and the next start offers it back ("You were writing a
// diary note for step 2: keep it?"); kept, it goes where it was typed.
import assert from 'node:assert/strict';
import { describe, test } from 'node:test';
import { screenshot, startApp, TERMS_KEY, useBrowser } from './support/app.mjs';
import { eventually, eventuallyValue } from './support/eventually.mjs';
import { standInStore } from './support/host.mjs';
import { openWithPlans, storedMap, storedPlan } from './support/plans.mjs';

useBrowser();

const DRAFTS_KEY = 'vuo_drafts_v1';

const drafts = (page) => page.evaluate((key) => JSON.parse(localStorage.getItem(key) ?? '[]'), DRAFTS_KEY);

/** The spring plan of the fixtures, opened on 10 March 2026 (step 1 of 2). */
async function openSpringPlan(t) {
  const app = await startApp(t);
  await app.page.clock.setFixedTime(new Date(2026, 2, 10, 9, 0));
  await app.open();
  await openWithPlans(app, [storedPlan('a', 'Spring taper')]);
  await app.page.getByRole('button', { name: 'Open Spring taper', exact: true }).click();
  return app;
}

const offer = (page) => page.getByRole('dialog', { name: 'Keep what you were writing?' });

// Each: where the text is typed (left uncommitted), the question the next start asks, and where keeping puts it.
const CASES = [
  {
    what: 'a diary note',
    async type(page) {
      await page.getByRole('tab', { name: 'Calculator' }).click();
      await page.getByRole('button', { name: 'Diary of step 2' }).click();
      await page.getByRole('textbox', { name: 'Diary notes' }).pressSequentially('Slept badly\nwalked');
    },
    question: 'You were writing a diary note for step 2 of “Spring taper”: keep it?',
    shown: 'Slept badly\nwalked',
    stored: (plan) => plan.rows[2].diaryText,
    expected: 'Slept badly\nwalked',
  },
  {
    what: 'a cut',
    async type(page) {
      await page.getByRole('tab', { name: 'Calculator' }).click();
      await page.getByRole('button', { name: /^Step 2, % Cut/ }).click();
      await page.getByRole('textbox', { name: '% Cut', exact: true }).fill('3,5');
    },
    question: 'You were typing the cut of step 2 of “Spring taper”: keep it?',
    shown: '3,5',
    stored: (plan) => plan.rows[2].reductionPercent,
    expected: 3.5,
  },
  {
    what: 'a setup field',
    async type(page) {
      await page.getByRole('tab', { name: 'Calculator' }).click();
      await page.getByRole('textbox', { name: 'Jump Dose (mg)', exact: true }).fill('0.25');
    },
    question: 'You were typing “Jump Dose (mg)” in the setup of “Spring taper”: keep it?',
    shown: '0.25',
    stored: (plan) => plan.setup.jumpDose,
    expected: 0.25,
  },
];

describe('typed text', () => {
  for (const c of CASES) {
    test(`${c.what} typed and never committed is stored as typed, offered at the next start and kept`, async (t) => {
      const { page } = await openSpringPlan(t);
      await c.type(page);
      // On disk a moment after the keys, with no close to write it: a crash would not lose it.
      await eventually(async () => (await drafts(page)).map((draft) => draft.text), [c.shown], 'the draft as typed');
      await page.reload();
      const dialog = offer(page);
      await dialog.waitFor();
      assert.equal(await dialog.getByText(/^You were/).innerText(), c.question);
      assert.equal(await dialog.locator('blockquote').innerText(), c.shown);
      await dialog.getByRole('button', { name: 'Keep it' }).click();
      await eventually(async () => c.stored((await storedMap(page)).a), c.expected, 'kept into the plan');
      assert.deepEqual(await drafts(page), [], 'answered, it is offered no more');
    });
  }

  test('a diary note of a step that is gone by the time it is kept goes into the diary of the step holding its day', async (t) => {
    const { page } = await openSpringPlan(t);
    await page.getByRole('tab', { name: 'Calculator' }).click();
    // A cut of 100 % on step 1, left a draft: kept, it ends the plan there and step 2 goes.
    await page.getByRole('button', { name: /^Step 1, % Cut/ }).click();
    await page.getByRole('textbox', { name: '% Cut', exact: true }).fill('100');
    await eventually(async () => (await drafts(page)).length, 1, 'the cut kept as a draft');
    await page.reload();
    await offer(page).waitFor();
    await page.keyboard.press('Escape'); // asked again at the next start
    await page.getByRole('button', { name: 'Open Spring taper', exact: true }).click();
    await page.getByRole('tab', { name: 'Calculator' }).click();
    await page.getByRole('button', { name: 'Diary of step 2' }).click();
    await page.getByRole('textbox', { name: 'Diary notes' }).pressSequentially('Slept badly');
    await eventually(async () => (await drafts(page)).length, 2, 'the diary note kept as a draft too');
    await page.reload();

    await offer(page).getByRole('button', { name: 'Keep it' }).click();
    await eventually(async () => (await storedMap(page)).a.rows.length, 2, 'step 2 gone with the cut of 100 %');
    const diaryOffer = offer(page);
    assert.equal(
      await diaryOffer.getByText(/^You were/).innerText(),
      'You were writing a diary note for step 2 of “Spring taper”: keep it?',
    );
    await diaryOffer.getByRole('button', { name: 'Keep it' }).click();
    await page
      .getByRole('status')
      .getByText(
        'Step 2 is no longer in the plan: what you typed is kept in the diary of step 1, whose days now hold 15th March 2026.',
      )
      .waitFor();
    await eventually(async () => (await storedMap(page)).a.rows[1].diaryText, 'Slept badly', 'in step 1’s diary');
    assert.deepEqual(await drafts(page), [], 'kept, it is offered no more');
  });

  test('a check-in half filled in comes back into its form; Escape asks again next time, Discard drops it', async (t) => {
    const { page } = await openSpringPlan(t);
    await page.getByLabel('Amount taken (mg)').fill('6,5');
    await page.getByLabel('Note').fill('Tense afternoon');
    await eventually(async () => (await drafts(page)).length, 1, 'the form kept as a draft');
    // Another view and back: the form is as it was left.
    await page.getByRole('tab', { name: 'Calculator' }).click();
    await page.getByRole('tab', { name: 'Today' }).click();
    await eventuallyValue(page.getByLabel('Note'), 'Tense afternoon', 'the form after another view');

    await page.reload();
    await offer(page).waitFor();
    assert.equal(
      await offer(page)
        .getByText(/^You were/)
        .innerText(),
      'You were filling in the check-in of 10th March 2026 in “Spring taper”: keep it?',
    );
    await screenshot(page, 'typed-text-offer');
    await page.keyboard.press('Escape');
    await page.reload();
    await offer(page).getByRole('button', { name: 'Keep it' }).click();
    await eventuallyValue(page.getByLabel('Amount taken (mg)'), '6,5', 'the amount back in the form');
    await eventuallyValue(page.getByLabel('Note'), 'Tense afternoon', 'the note back in the form');
    assert.equal((await storedMap(page)).a.checkIns, undefined, 'not saved until the user saves it');

    // Saved, it is a draft no more.
    await page.getByRole('button', { name: 'Save check-in' }).click();
    await eventually(async () => (await drafts(page)).length, 0, 'no draft once saved');

    await page.getByLabel('Note').fill('Another thought');
    await eventually(async () => (await drafts(page)).length, 1);
    await page.reload();
    await offer(page).getByRole('button', { name: 'Discard it' }).click();
    await page.reload();
    await page.getByRole('heading', { name: 'Schedules', exact: true }).waitFor();
    assert.equal(await offer(page).count(), 0, 'discarded, it is not offered again');
    assert.deepEqual(await drafts(page), []);
  });

  test("in the program, kept while the plan's record is on its way: a close meanwhile leaves it a draft; then it is in the plan", async (t) => {
    const plan = storedPlan('a', 'Spring taper');
    const listing = { id: 'a', name: plan.name, created: plan.createdAt, changed: plan.updatedAt, steps: 2 };
    const draft = { planId: 'a', place: { kind: 'diary', rowId: 2, step: 'step 2' }, text: 'Slept badly' };
    const app = await startApp(t, {
      initScript: standInStore(
        { a: { ...listing, record: JSON.stringify(plan) } },
        { [TERMS_KEY]: 'yes', [DRAFTS_KEY]: JSON.stringify([draft]) },
      ),
    });
    await app.open();
    const { page } = app;
    const storedDrafts = () => page.evaluate((key) => JSON.parse(window.storedState().values[key]), DRAFTS_KEY);
    await page.evaluate(() => (window.holdRecords = true));
    await offer(page).getByRole('button', { name: 'Keep it' }).click();
    await offer(page).waitFor({ state: 'hidden' });
    // The window closes: the host's key behind the user's keys (no keyboard has it), then its request to write what waits.
    const closed = await page.evaluate(() => {
      document.body.dispatchEvent(new KeyboardEvent('keydown', { code: 'F24', key: 'F24', bubbles: true }));
      return window.vuoDocument.beforeClose();
    });
    assert.equal(closed, null);
    assert.deepEqual(await storedDrafts(), [draft], 'still a draft, offered at the next start');

    await page.evaluate(() => window.releaseRecords());
    await eventually(storedDrafts, [], 'a draft no more');
    // The note went to the store no later than the draft went: no crash between them loses it.
    const writes = await page.evaluate((key) => {
      const kept = (write) => write.records.some((p) => JSON.parse(p.record).rows[2].diaryText === 'Slept badly');
      return {
        kept: window.storeWrites.findIndex(kept),
        answered: window.storeWrites.findIndex((write) => write.values[key] === '[]'),
      };
    }, DRAFTS_KEY);
    assert.ok(writes.kept >= 0 && writes.kept <= writes.answered, JSON.stringify(writes));
  });
});
