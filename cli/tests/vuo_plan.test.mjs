// vuo-plan as a user runs it. The schedule's numbers are checked against the
// same formulas evaluated by Node.js, the arithmetic of the browser.
import { test } from 'node:test';
import assert from 'node:assert/strict';
import { spawnSync } from 'node:child_process';

const vuoPlan = process.env.VUO_PLAN;
const run = (...args) => spawnSync(vuoPlan, args, { encoding: 'utf8' });

function expectedDefaultPlan() {
  const s = { dose: 7.5, pill: 200, liquid: 300, doses: 2, jump: 0.5, rate: 5, interval: 14 };
  const day = (iso, n) => {
    const d = new Date(`${iso}T00:00:00Z`);
    d.setUTCDate(d.getUTCDate() + n);
    return d.toISOString().slice(0, 10);
  };
  const rows = [{ id: 0, date: day('2026-03-01', -1), dose: s.dose, pillWeight: s.pill }];
  let amount = s.dose;
  for (let i = 1; amount > s.jump && i <= 1000; i++) {
    amount = amount - (amount * s.rate) / 100;
    if (amount < 0.0001) break;
    rows.push({ id: i, date: i === 1 ? '2026-03-01' : day(rows.at(-1).date, s.interval), dose: amount,
      pillWeight: (amount / s.dose) * s.pill });
    if (amount <= s.jump) break;
  }
  return rows.map((r) => {
    const liquidMl = (s.liquid * r.dose) / s.dose;
    return { ...r, dosePerServing: r.dose / s.doses, pillPerServing: r.pillWeight / s.doses, liquidMl,
      liquidRemove: s.liquid - liquidMl, liquidPerDose: liquidMl / s.doses,
      percentOfOriginal: (r.dose / s.dose) * 100, atJumpDose: r.id > 0 && r.dose <= s.jump };
  });
}

test('the default plan as JSON carries every value to the last digit', () => {
  const result = run('schedule', '--set', 'startDate=2026-03-01', '--json');
  assert.equal(result.status, 0, result.stderr);
  const plan = JSON.parse(result.stdout);
  assert.equal(plan.setup.startDate, '2026-03-01');
  assert.equal(plan.rows.length, 54);
  const expected = expectedDefaultPlan();
  plan.rows.forEach((row, i) => {
    for (const [key, value] of Object.entries(expected[i])) assert.equal(row[key], value, `row ${i} ${key}`);
  });
  assert.deepEqual(plan.stats, { totalSteps: 53, totalDays: 729, totalWeeks: 104, totalMonths: '23.9',
    endDate: '2028-02-27' });
  assert.equal(plan.rows[53].comment, '← Jump dose reached');
  assert.equal(plan.rows[2].daysFromPrev, 14);
});

test('values without a finite result are null, a plan of one row has no stats', () => {
  const zero = JSON.parse(run('schedule', '--set', 'initialActiveDose=0', '--json').stdout);
  assert.equal(zero.rows.length, 1);
  assert.equal(zero.rows[0].percentOfOriginal, null);
  assert.equal(zero.rows[0].liquidMl, null);
  assert.equal(zero.stats, null);
});

test('--set follows the setup panel and the table follows the Setup', () => {
  const result = run('schedule', '--set', 'startDate=2026-03-01', '--set', 'initialDosesPerDay=2.7',
    '--set', 'defaultRate=', '--set', 'jumpDose=1', '--set', 'showDryTaper=false',
    '--set', 'dateFormat=long-us');
  assert.equal(result.status, 0, result.stderr);
  const lines = result.stdout.split('\n');
  assert.match(lines[0], /^Step +Date/);
  assert.doesNotMatch(lines[0], /Pill Wt/);
  assert.match(lines[0], /ML Per Dose/);
  assert.match(lines[2], /^1 +Mar 1, 2026 +\+1d +Sun +5\.0% +7\.13 +2 +3\.56 /);
  assert.match(result.stdout, /\n40 JUMP +Aug 29, 2027 /);
  assert.match(result.stdout, /\n40 steps, 78 weeks, 18\.0 months, End: Aug 29, 2027\n$/);
});

test('the default start date is today', () => {
  const plan = JSON.parse(run('schedule', '--json').stdout);
  const now = new Date();
  const today = `${now.getFullYear()}-${String(now.getMonth() + 1).padStart(2, '0')}-${String(now.getDate()).padStart(2, '0')}`;
  assert.equal(plan.setup.startDate, today);
  assert.equal(plan.rows[1].date, today);
});

test('bad usage is one line on stderr and status 2', () => {
  for (const args of [[], ['plan'], ['schedule', '--set'], ['schedule', '--set', 'nope=1'],
    ['schedule', '--set', 'startDate=2026-02-30'], ['schedule', '--set', 'startDate='],
    ['schedule', '--set', 'useLiquidMethod=yes'], ['schedule', '--set', 'dateFormat=iso'],
    ['schedule', '--frobnicate']]) {
    const result = run(...args);
    assert.equal(result.status, 2, args.join(' '));
    assert.equal(result.stdout, '');
    assert.match(result.stderr, /^vuo-plan: [^\n]+\n$/, args.join(' '));
  }
  const help = run('--help');
  assert.equal(help.status, 0);
  assert.match(help.stdout, /vuo-plan schedule \[--set FIELD=VALUE\]\.\.\. \[--json\]/);
});
