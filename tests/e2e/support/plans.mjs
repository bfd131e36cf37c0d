// Plans in the document's own storage, as earlier runs left them, and a
// record of the document's writes to it.
import { startAgreed, TERMS_KEY } from './app.mjs';

export const STORE_KEY = 'vuo_schedules';

/** The default Setup, started on 1 March 2026 so that every date is known. */
export const SETUP = {
  initialActiveDose: 7.5,
  initialPillWeight: 200,
  initialLiquidMl: 300,
  initialDosesPerDay: 2,
  startDate: '2026-03-01',
  jumpDose: 0.5,
  defaultInterval: 14,
  defaultRate: 5,
  useLiquidMethod: true,
  showDryTaper: true,
  dateFormat: 'ordinal',
};

const ROWS = [
  {
    id: 0,
    isInitial: true,
    date: '2026-02-28T00:00:00.000Z',
    dosesPerDay: 2,
    reductionPercent: 0,
    dose: 7.5,
    pillWeight: 200,
    comment: 'Initial Amount',
  },
  {
    id: 1,
    isInitial: false,
    date: '2026-03-01T00:00:00.000Z',
    dosesPerDay: 2,
    reductionPercent: 5,
    dose: 7.125,
    pillWeight: 190,
    comment: '← First cut',
  },
  {
    id: 2,
    isInitial: false,
    date: '2026-03-15T00:00:00.000Z',
    dosesPerDay: 2,
    reductionPercent: 5,
    dose: 6.76875,
    pillWeight: 180.5,
    comment: '',
  },
];

/**
 * A stored plan record; `rows: false` for a plan that was never generated.
 * With `history`, it carries two states (the current one last), so undo has
 * a step to take.
 */
export function storedPlan(id, name, { rows = true, history = false, updatedAt = '2026-03-01T09:00:00.000Z' } = {}) {
  const plan = { id, name, createdAt: updatedAt, updatedAt, setup: SETUP, rows: rows ? ROWS : [], diary: {} };
  if (history) {
    const earlier = ROWS.map((row) => (row.id === 2 ? { ...row, comment: 'earlier' } : row));
    plan.history = [JSON.stringify({ setup: SETUP, rows: earlier }), JSON.stringify({ setup: SETUP, rows: plan.rows })];
    plan.historyIndex = 1;
  }
  return plan;
}

/** Writes the plans (newest `updatedAt` shown first) and starts the document on them. */
export async function openWithPlans(app, plans) {
  const map = Object.fromEntries(plans.map((plan) => [plan.id, plan]));
  await app.page.evaluate(
    ([key, text, terms]) => {
      localStorage.setItem(key, text);
      localStorage.setItem(terms, 'yes');
    },
    [STORE_KEY, JSON.stringify(map), TERMS_KEY],
  );
  await app.page.reload();
  await app.page.getByRole('heading', { name: 'Schedules', exact: true }).waitFor();
}

export async function storedMap(page) {
  return JSON.parse((await page.evaluate((key) => localStorage.getItem(key), STORE_KEY)) ?? '{}');
}

/**
 * An init script: every write of the plan store is recorded in
 * `window.storeWrites` (the ids whose `updatedAt` changed), and
 * `window.refuseWrites = true` makes the storage refuse writes as a full one does.
 */
export const recordStoreWrites = `(() => {
  const setItem = Storage.prototype.setItem;
  window.storeWrites = [];
  window.refuseWrites = false;
  Storage.prototype.setItem = function (key, value) {
    if (window.refuseWrites) throw new DOMException('The quota has been exceeded.', 'QuotaExceededError');
    if (key === '${STORE_KEY}') {
      const before = JSON.parse(this.getItem(key) || '{}');
      const after = JSON.parse(value);
      const changed = Object.keys(after).filter((id) => !before[id] || before[id].updatedAt !== after[id].updatedAt);
      window.storeWrites.push(changed.join(','));
    }
    return setItem.call(this, key, value);
  };
})();`;

/** Types the start date into its box (any form the core reads, ISO among them) and commits it with Enter. */
export async function typeStartDate(page, text) {
  const box = page.getByRole('textbox', { name: 'Start Date', exact: true });
  await box.fill(text);
  await box.press('Enter');
}

/** The default plan named `name`, generated with today = 1 March 2026, at 09:05. */
export async function generatedPlan(t, name, options) {
  const app = await startAgreed(t, options);
  const { page } = app;
  await page.clock.setFixedTime(new Date(2026, 2, 1, 9, 5));
  await page.reload();
  await page.getByRole('button', { name: '+ New' }).click();
  await page.getByRole('dialog').getByLabel('Name').fill(name);
  await page.getByRole('dialog').getByRole('button', { name: 'Create', exact: true }).click();
  await page.getByRole('button', { name: 'Generate', exact: true }).click();
  await page.getByRole('group', { name: 'Summary' }).waitFor();
  return app;
}

/** Stores `plan` as the only plan, starts the document on it and opens it. */
export async function openOnlyPlan(page, plan) {
  await page.evaluate(
    ([key, text]) => localStorage.setItem(key, text),
    [STORE_KEY, JSON.stringify({ [plan.id]: plan })],
  );
  await page.reload();
  await page.getByRole('button', { name: `Open ${plan.name}`, exact: true }).click();
  // A plan with dated steps opens on Today.
  await page.getByRole('tab', { name: 'Calculator' }).click();
}

/** A new plan made through the plan list, as a user makes one: the default Setup and no rows. */
export async function newPlan(t, options, name = 'Spring taper') {
  const app = await startAgreed(t, options);
  const { page } = app;
  await page.getByRole('button', { name: '+ New' }).click();
  await page.getByRole('dialog').getByLabel('Name').fill(name);
  await page.getByRole('dialog').getByRole('button', { name: 'Create', exact: true }).click();
  await page.getByRole('heading', { name: 'Initial Values' }).waitFor();
  return app;
}
