// Every field a person writes text into takes no more than the core keeps
// of that text: pasted with Ctrl+V beyond it, the end of the paste is left
// out of the field at once, the note beside the field says what, and what
// the field shows is what the plan keeps.
import { describe, test } from 'node:test';
import { screenshot, startApp, useBrowser } from './support/app.mjs';
import { eventually, eventuallyValue } from './support/eventually.mjs';
import { openWithPlans, storedMap, storedPlan } from './support/plans.mjs';

useBrowser();

/** The spring plan of the fixtures (or `plan`) on 10 March 2026: the plan list, with the clipboard allowed. */
async function springPlanList(t, plan = storedPlan('a', 'Spring taper')) {
  const app = await startApp(t);
  await app.page.context().grantPermissions(['clipboard-read', 'clipboard-write']);
  await app.page.clock.setFixedTime(new Date(2026, 2, 10, 9, 0));
  await app.open();
  await openWithPlans(app, [plan]);
  return app.page;
}

/** The note beside a field: the text its aria-describedby names. */
async function noteOf(page, field) {
  return page.locator(`[id="${await field.getAttribute('aria-describedby')}"]`).innerText();
}

const openPlan = (page) => page.getByRole('button', { name: 'Open Spring taper', exact: true }).click();

/** What a user does: the text on the clipboard, then Ctrl+V in the focused field. */
async function paste(page, text) {
  await page.evaluate((clip) => navigator.clipboard.writeText(clip), text);
  await page.keyboard.press('Control+V');
}

const a = (count) => 'a'.repeat(count);

// Each: how the field is reached and filled before the paste (the caret is
// left where the paste goes), what is pasted, what the field then holds, the
// note, and how the field is committed and what is kept read from the
// stored plans (the questions are kept nowhere: they go to the print).
const CASES = [
  {
    field: 'a new plan’s name',
    async reach(page) {
      await page.getByRole('button', { name: '+ New' }).click();
      const name = page.getByRole('dialog').getByLabel('Name');
      await name.pressSequentially('Mine ');
      return name;
    },
    pasted: `${a(195)}bc`,
    value: `Mine ${a(195)}`,
    note: "Only 200 characters fit in a plan's name: “bc” was left out.",
    commit: (page) => page.getByRole('dialog').getByRole('button', { name: 'Create', exact: true }).click(),
    stored: (plans) => Object.values(plans).find((plan) => plan.id !== 'a')?.name,
    shot: 'text-limits-plan-name',
  },
  {
    field: 'a plan’s new name, a character of two units kept whole or not at all',
    async reach(page) {
      await page.getByRole('button', { name: 'Rename Spring taper' }).click();
      const name = page.getByRole('dialog').getByLabel('Rename');
      await name.press('Control+A');
      return name;
    },
    pasted: `${a(199)}🌿🌿`,
    value: a(199),
    note: "Only 200 characters fit in a plan's name: “🌿🌿” was left out.",
    commit: (page) => page.getByRole('dialog').getByRole('button', { name: 'Confirm' }).click(),
    stored: (plans) => plans.a.name,
  },
  {
    field: 'the symptoms of one’s own',
    async reach(page) {
      await openPlan(page);
      return page.getByLabel('Words of your own (separated by commas)');
    },
    pasted: 'Nausea, Headache behind the eyes in the late afternoon',
    value: 'Nausea, Headache behind the eyes in the late aft',
    note: "Only 40 characters fit in a symptom's name: “ernoon” was left out.",
    commit: (page) => page.getByRole('button', { name: 'Use these symptoms' }).click(),
    stored: (plans) => plans.a.checkins?.symptoms.join(', '),
  },
  {
    field: 'a check-in’s note, pasted between two words',
    async reach(page) {
      await openPlan(page);
      const note = page.getByLabel('Note');
      await note.fill('Morning  evening');
      await note.evaluate((area) => area.setSelectionRange(8, 8));
      return note;
    },
    pasted: `${a(1980)}\nline two`,
    value: `Morning ${a(1980)}\nlin evening`,
    note: 'Only 2000 characters fit in a note: “e two” was left out.',
    commit: (page) => page.getByRole('button', { name: 'Save check-in' }).click(),
    stored: (plans) => plans.a.checkins?.entries[0].note,
    shot: 'text-limits-check-in-note',
  },
  {
    field: 'the questions for the prescriber',
    async reach(page) {
      await openPlan(page);
      await page.getByRole('tab', { name: 'Calculator' }).click();
      await page.getByRole('button', { name: 'Print summary' }).click();
      return page.getByRole('dialog').getByLabel('Questions for my prescriber');
    },
    pasted: `${a(1999)}?!`,
    value: `${a(1999)}?`,
    note: 'Only 2000 characters fit in the questions: “!” was left out.',
  },
];

describe('text limits', () => {
  for (const c of CASES) {
    test(`${c.field}: a paste beyond what is kept is cut in the field, said beside it, and kept as shown`, async (t) => {
      const page = await springPlanList(t);
      const field = await c.reach(page);
      await field.focus();
      await paste(page, c.pasted);
      await eventuallyValue(field, c.value);
      await eventually(() => noteOf(page, field), c.note, 'the note beside the field');
      if (c.shot) await screenshot(page, c.shot);
      if (!c.commit) return;
      await c.commit(page);
      await eventually(async () => c.stored(await storedMap(page)), c.value, 'kept as the field showed it');
    });
  }

  test('a diary kept longer than a diary now keeps says so as it opens, before anything is lost', async (t) => {
    const plan = storedPlan('a', 'Spring taper');
    plan.rows = plan.rows.map((row) => (row.id === 1 ? { ...row, diaryText: a(20_005) } : row));
    const page = await springPlanList(t, plan);
    await openPlan(page);
    await page.getByRole('tab', { name: 'Calculator' }).click();
    await page.getByRole('button', { name: 'Diary of step 1' }).click();
    const notes = page.getByRole('textbox', { name: 'Diary notes' });
    await eventuallyValue(notes, a(20_005), 'shown whole');
    await eventually(
      () => noteOf(page, notes),
      'Only 20000 characters fit in a diary: this one holds 20005, and the last 5 are left out when it is saved.',
    );
  });
});
