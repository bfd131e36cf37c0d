// The summary chips and the taper chart of the calculator, on the real core.
import assert from 'node:assert/strict';
import { describe, test } from 'node:test';
import { screenshot, startAgreed, useBrowser } from './support/app.mjs';
import { eventually, eventuallyAttribute, eventuallyCount, eventuallyPasses } from './support/eventually.mjs';
import { openOnlyPlan, storedPlan, typeStartDate } from './support/plans.mjs';
import { cellAt } from './table-fixtures.mjs';

useBrowser();

const chips = (page) => page.getByRole('group', { name: 'Summary' }).locator('span').allInnerTexts();
const modeButton = (page, name) => page.getByRole('button', { name, exact: true });

async function createPlan(page, name) {
  await page.getByRole('tab', { name: 'Manager' }).click();
  await page.getByRole('button', { name: '+ New' }).click();
  await page.getByRole('dialog').getByLabel('Name').fill(name);
  await page.getByRole('dialog').getByRole('button', { name: 'Create', exact: true }).click();
  await page.getByRole('heading', { name: 'Initial Values' }).waitFor();
}

async function generateFrom(page, startDate) {
  await typeStartDate(page, startDate);
  await page.getByRole('button', { name: 'Generate', exact: true }).click();
}

/** A stored plan whose steps stand 1, 14, 28 and 14 days apart. */
async function openUnevenPlan(page) {
  const rows = await page.evaluate(() => {
    const day = (m, d) => new Date(2026, m - 1, d).toISOString();
    const dates = [day(2, 28), day(3, 1), day(3, 15), day(4, 12), day(4, 26)];
    let dose = 7.5;
    return dates.map((date, id) => {
      const cut = id === 0 ? 0 : 10;
      dose *= 1 - cut / 100;
      return {
        id,
        isInitial: id === 0,
        date,
        dosesPerDay: 2,
        reductionPercent: cut,
        dose,
        pillWeight: dose * 26.6,
        comment: '',
      };
    });
  });
  await openOnlyPlan(page, { ...storedPlan('u1', 'Uneven'), rows });
  await page.getByRole('heading', { name: 'Taper Curve' }).waitFor();
}

/** The x axis: each tick's label and its x position. */
const xTicks = (page) =>
  page
    .locator('.recharts-xAxis .recharts-cartesian-axis-tick')
    .evaluateAll((ticks) =>
      ticks.map((tick) => [tick.textContent, Number(tick.querySelector('line').getAttribute('x1'))]),
    );

const gaps = (xs) => xs.slice(1).map((x, i) => Math.round((x - xs[i]) * 100) / 100);

describe('summary bar', () => {
  test('the default plan: steps, weeks, months and end date; hidden once only the Initial row is left', async (t) => {
    const { page } = await startAgreed(t);
    await createPlan(page, 'Default');
    await generateFrom(page, '2026-03-01');
    await eventually(
      () => chips(page),
      ['53steps', '104weeks', '23.9months', 'End:27th Feb 2028', 'Cuts 5% every 14 days'],
    );
    const valueAndWord = () =>
      page
        .getByRole('group', { name: 'Summary' })
        .locator('span')
        .first()
        .evaluate((chip) => [chip.querySelector('b').textContent, chip.lastChild.textContent]);
    await eventually(valueAndWord, ['53', 'steps']);

    // Generated with a jump dose above the starting amount, the schedule is the Initial row alone: no summary.
    await page.getByLabel('Jump Dose (mg)', { exact: true }).fill('8');
    await page.getByRole('button', { name: 'Generate', exact: true }).click();
    await page.getByRole('alertdialog').getByRole('button', { name: 'Continue' }).click();
    await eventuallyCount(page.getByRole('group', { name: 'Summary' }), 0);
    await page.getByRole('button', { name: 'Undo' }).click();
    await eventually(async () => (await chips(page))[0], '53steps');
  });
});

describe('taper chart', () => {
  test('one evenly spaced slot per row in both modes: 14 and 28 days apart stand equally apart', async (t) => {
    const { page } = await startAgreed(t);
    await openUnevenPlan(page);
    await eventuallyAttribute(modeButton(page, 'Steps'), 'aria-pressed', 'true');
    const steps = await eventually(
      () => xTicks(page),
      (ticks) => ticks.map(([label]) => label).join() === '0,1,2,3,4',
      'the steps on the x axis',
    );
    const xs = steps.map(([, x]) => x);
    assert.equal(new Set(gaps(xs)).size, 1, `even gaps: ${gaps(xs)}`);

    await modeButton(page, 'Dates').click();
    await eventuallyAttribute(modeButton(page, 'Dates'), 'aria-pressed', 'true');
    // The locale's short month and day (en-US here), not the plan's date format.
    await eventually(
      () => xTicks(page),
      ['Feb 28', 'Mar 1', 'Mar 15', 'Apr 12', 'Apr 26'].map((label, i) => [label, xs[i]]),
      'the dates on the x axis, where the steps stood',
    );
    await screenshot(page, 'calculator-chart-dates');
  });

  test('the amount as a staircase, a hold marked, units on the axes and a legend of each line', async (t) => {
    const { page } = await startAgreed(t);
    await openUnevenPlan(page);
    // Step 3 held: its cut set to 0 in the table.
    await cellAt(page, 3, 'cut').getByRole('button').click();
    await page.keyboard.press('Control+A');
    await page.keyboard.type('0');
    await page.keyboard.press('Enter');
    const plot = page.locator('.vuo-chart__plot');
    await eventuallyCount(plot.locator('.recharts-scatter .recharts-symbols'), 1, 'the hold is marked');
    // Each amount held until the next step: the outline runs across or up and down, never aslant.
    await eventuallyPasses(
      () => plot.locator('.recharts-area-curve').getAttribute('d'),
      (outline) => {
        const corners = [...outline.matchAll(/[ML]\s*(-?[\d.]+)[ ,](-?[\d.]+)/g)].map((m) => [
          Number(m[1]),
          Number(m[2]),
        ]);
        assert.ok(corners.length >= 8, outline);
        corners.slice(1).forEach(([x, y], i) => {
          const [x0, y0] = corners[i];
          assert.ok(Math.abs(x - x0) < 0.01 || Math.abs(y - y0) < 0.01, `corner ${i}: ${x0},${y0} to ${x},${y}`);
        });
      },
    );
    await eventually(
      () => plot.locator('.recharts-legend-item-text').allTextContents(),
      ['Daily amount (mg)', 'Hold: the amount is kept', 'Jump dose'],
    );
    await eventually(() => plot.locator('.recharts-label').allTextContents(), ['Step', 'mg a day']);
    await modeButton(page, 'Dates').click();
    await eventually(() => plot.locator('.recharts-label').allTextContents(), ['Start of the step', 'mg a day']);
    await eventuallyCount(plot.locator('.recharts-scatter .recharts-symbols'), 1, 'the hold is marked by dates too');
    await screenshot(page, 'calculator-chart-hold');
  });

  test('hover: "Step n" or the date in the plan format, and the dose with two decimals', async (t) => {
    const { page } = await startAgreed(t);
    await openUnevenPlan(page);
    // The pointer can reach only what is in the window.
    await page.locator('.recharts-wrapper > .recharts-surface').scrollIntoViewIfNeeded();
    const plot = await page.locator('.recharts-cartesian-grid').boundingBox();
    const tooltip = page.locator('.recharts-tooltip-wrapper');
    // The curve follows an edit a moment later: hover until the box shows what is expected.
    const hoverShows = async (index, expected) => {
      const [, x] = (await xTicks(page))[index];
      const svg = await page.locator('.recharts-wrapper > .recharts-surface').boundingBox();
      await page.mouse.move(0, 0);
      await page.mouse.move(svg.x + x, plot.y + plot.height / 2);
      const seen = await page
        .waitForFunction(
          (expected) => {
            const text = document.querySelector('.recharts-tooltip-wrapper')?.innerText.replace(/\s+/g, ' ').trim();
            return text === expected ? text : false;
          },
          expected,
          { timeout: 3000 },
        )
        .then(() => expected)
        .catch(() => tooltip.innerText());
      assert.equal(seen.replace(/\s+/g, ' ').trim(), expected);
    };
    // Step 4: 7.5 mg cut by 10 % four times is 4.92075 mg.
    await hoverShows(4, 'Step 4 Dose : 4.92 mg');
    const background = () =>
      tooltip.locator('.recharts-default-tooltip').evaluate((box) => getComputedStyle(box).backgroundColor);
    await eventually(background, 'rgb(31, 41, 55)');
    await screenshot(page, 'calculator-chart-tooltip');

    await modeButton(page, 'Dates').click();
    await hoverShows(1, '1st Mar 2026 Dose : 6.75 mg');
    await page.getByLabel('Date Format', { exact: true }).selectOption({ label: 'YYYY-MM-DD' });
    await hoverShows(0, '2026-02-28 Dose : 7.50 mg');
  });

  test('the jump line: dashed amber at the jump dose, following the field when it is left', async (t) => {
    const { page } = await startAgreed(t);
    await openUnevenPlan(page);
    const line = page.locator('.recharts-reference-line line');
    await eventually(
      () => line.evaluate((l) => [l.getAttribute('stroke'), l.getAttribute('stroke-dasharray')]),
      ['#b45309', '5 5'],
    );
    // The y axis starts at 0; the line stands where 0.5 falls between its ticks.
    const yTicks = await eventuallyPasses(
      () =>
        page
          .locator('.recharts-yAxis .recharts-cartesian-axis-tick')
          .evaluateAll((ticks) =>
            ticks.map((tick) => [tick.textContent, Number(tick.querySelector('line').getAttribute('y1'))]),
          ),
      (ticks) => {
        assert.equal(ticks[0]?.[0], '0.0');
        assert.ok(
          ticks.every(([label]) => /^\d+\.\d$/.test(label)),
          ticks.map(([label]) => label),
        );
      },
    );
    const yAt = (value) => {
      const [[v0, y0], [v1, y1]] = [yTicks[0], yTicks.at(-1)].map(([label, y]) => [Number(label), y]);
      return y0 + ((value - v0) / (v1 - v0)) * (y1 - y0);
    };
    const lineAt = (value) => async () => Math.abs(Number(await line.getAttribute('y1')) - yAt(value)) < 0.5;
    await eventually(lineAt(0.5), true, 'the line at 0.5 mg');

    await page.getByLabel('Jump Dose (mg)', { exact: true }).fill('3');
    // A narrower window redraws the chart while the field keeps the focus: drawn anew, the line has not moved.
    const before = (await xTicks(page)).map(([, x]) => x);
    await page.setViewportSize({ width: 1100, height: 860 });
    await eventually(
      async () => (await xTicks(page)).map(([, x]) => x),
      (xs) => xs.length === before.length && xs.some((x, i) => x !== before[i]),
      'the chart drawn for the narrower window',
    );
    assert.equal(await lineAt(0.5)(), true, 'not before the field is left');
    await page.getByLabel('Jump Dose (mg)', { exact: true }).press('Tab');
    // The curve follows the table a moment later.
    await page.waitForFunction(
      (y) => Math.abs(Number(document.querySelector('.recharts-reference-line line')?.getAttribute('y1')) - y) < 0.5,
      yAt(3),
    );
  });

  test('the chosen mode is kept across tabs and when another plan is opened', async (t) => {
    const { page } = await startAgreed(t);
    await openUnevenPlan(page);
    await modeButton(page, 'Dates').click();
    await eventuallyAttribute(modeButton(page, 'Dates'), 'aria-pressed', 'true');
    await page.getByRole('tab', { name: 'About' }).click();
    await page.getByRole('tab', { name: 'Calculator' }).click();
    await eventuallyAttribute(modeButton(page, 'Dates'), 'aria-pressed', 'true');
    await createPlan(page, 'Another');
    await eventuallyAttribute(modeButton(page, 'Dates'), 'aria-pressed', 'true');
    await eventuallyAttribute(modeButton(page, 'Steps'), 'aria-pressed', 'false');
  });
});
