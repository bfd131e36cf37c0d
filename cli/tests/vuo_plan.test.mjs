// vuo-plan as a user runs it. The schedule's numbers are checked against the
// same formulas evaluated by Node.js, the arithmetic of the browser.
import { test } from 'node:test';
import assert from 'node:assert/strict';
import { spawnSync } from 'node:child_process';
import { mkdtempSync, rmSync, writeFileSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { dirname, join } from 'node:path';
import { fileURLToPath } from 'node:url';
import { readProductVersion } from '../../tools/product-version.mjs';
import { noise } from '../../tests/e2e/support/noise.mjs';

const vuoPlan = process.env.VUO_PLAN;
// A rising plan of 1000 steps prints more than spawnSync's default 1 MB.
const run = (...args) => spawnSync(vuoPlan, args, { encoding: 'utf8', maxBuffer: 64 << 20 });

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
    rows.push({
      id: i,
      date: i === 1 ? '2026-03-01' : day(rows.at(-1).date, s.interval),
      dose: amount,
      pillWeight: (amount / s.dose) * s.pill,
    });
    if (amount <= s.jump) break;
  }
  return rows.map((r) => {
    const liquidMl = (s.liquid * r.dose) / s.dose;
    return {
      ...r,
      dosePerServing: r.dose / s.doses,
      pillPerServing: r.pillWeight / s.doses,
      liquidMl,
      liquidRemove: s.liquid - liquidMl,
      liquidPerDose: liquidMl / s.doses,
      percentOfOriginal: (r.dose / s.dose) * 100,
      atJumpDose: r.id > 0 && r.dose <= s.jump,
    };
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
  assert.deepEqual(plan.stats, {
    totalSteps: 53,
    totalDays: 729,
    totalWeeks: 104,
    totalMonths: '23.9',
    endDate: '2028-02-27',
    dryCoarseSteps: 0,
    dryNoneSteps: 0,
    liquidCoarseSteps: 0,
    liquidNoneSteps: 0,
    liquidManyDrawsSteps: 0,
    fastSteps: 0,
    veryFastSteps: 0,
    suggestedScaleResolutionMg: null,
    suggestedLiquidMl: null,
    suggestedSyringeMl: null,
    shown: {
      steps: '53',
      weeks: '104',
      months: '23.9',
      endDate: '27th Feb 2028',
      method: '5% every 14 days',
      endNote: '',
    },
  });
  // 5 % every 14 days is within the guidance; the Initial row has no pace.
  assert.equal(plan.rows[0].pacePer14Days, null);
  assert.equal(plan.rows[0].paceCheck, null);
  assert.ok(plan.rows.slice(1).every((row) => Math.abs(row.pacePer14Days - 5) < 1e-9 && row.paceCheck === 'ok'));
  // No scale or syringe set: nothing measured, nothing checked.
  for (const key of [
    'pillPerServingMeasured',
    'liquidRemoveMeasured',
    'dryCheck',
    'liquidCheck',
    'dryActualCutPercent',
    'liquidActualCutPercent',
  ]) {
    assert.ok(
      plan.rows.every((row) => row[key] === null),
      key,
    );
  }
  assert.equal(plan.setup.scaleResolutionMg, 0);
  assert.equal(plan.setup.liquidResolutionMl, 0);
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
  const result = run(
    'schedule',
    '--set',
    'startDate=2026-03-01',
    '--set',
    'initialDosesPerDay=2.7',
    '--set',
    'defaultRate=',
    '--set',
    'jumpDose=1',
    '--set',
    'showDryTaper=false',
    '--set',
    'dateFormat=long-us',
  );
  assert.equal(result.status, 0, result.stderr);
  const lines = result.stdout.split('\n');
  assert.match(lines[0], /^Step +Date/);
  assert.doesNotMatch(lines[0], /Pill Wt/);
  assert.match(lines[0], /ML Per Dose/);
  assert.match(lines[2], /^1 +Mar 1, 2026 +\+1d +Sun +5\.0% +7\.13 +2 +3\.56 /);
  assert.match(result.stdout, /\n40 JUMP +Aug 29, 2027 /);
  assert.match(result.stdout, /\n40 steps, 78 weeks, 18\.0 months, End: Aug 29, 2027\n$/);
});

// The checks by their definition, evaluated by Node.js: a step's amount in
// whole reading steps, halves up (these amounts hold no rounding noise at
// the halves), "none" when the dose changes but the reading does not,
// "coarse" under ten reading steps.
function expectedChecks(amounts, doses, step) {
  const readings = amounts.map((amount) => Math.round(amount / step));
  return amounts.map((amount, i) => {
    if (i === 0) return null;
    if (doses[i] !== doses[i - 1] && readings[i] === readings[i - 1]) return 'none';
    const change = Math.abs(amount - amounts[i - 1]);
    return change > 0 && change < 10 * step ? 'coarse' : 'ok';
  });
}

test('a 1 mg scale on the default plan: the coarse and the unmeasurable steps', () => {
  const result = run(
    'schedule',
    '--set',
    'startDate=2026-03-01',
    '--set',
    'scaleResolutionMg=1',
    '--set',
    'liquidResolutionMl=0.1',
    '--json',
  );
  assert.equal(result.status, 0, result.stderr);
  const plan = JSON.parse(result.stdout);
  const expected = expectedDefaultPlan();
  const doses = expected.map((r) => r.dose);
  const dry = expectedChecks(
    expected.map((r) => r.pillPerServing),
    doses,
    1,
  );
  const liquid = expectedChecks(
    expected.map((r) => r.liquidRemove),
    doses,
    0.1,
  );
  assert.deepEqual(
    plan.rows.map((r) => r.dryCheck),
    dry,
  );
  assert.deepEqual(
    plan.rows.map((r) => r.liquidCheck),
    liquid,
  );
  plan.rows.forEach((row, i) => {
    const weighed = Math.round(expected[i].pillPerServing);
    const drawn = Math.round(expected[i].liquidRemove * 10) / 10;
    assert.equal(row.pillPerServingMeasured, weighed, `row ${i}`);
    assert.equal(row.liquidRemoveMeasured, drawn, `row ${i}`);
    if (i === 0) return;
    const before = plan.rows[i - 1];
    const dryCut = (((before.pillPerServingMeasured - weighed) * 2) / (before.pillPerServingMeasured * 2)) * 100;
    assert.ok(Math.abs(row.dryActualCutPercent - dryCut) < 1e-9, `row ${i}`);
    const liquidCut = ((300 - before.liquidRemoveMeasured - (300 - drawn)) / (300 - before.liquidRemoveMeasured)) * 100;
    assert.ok(Math.abs(row.liquidActualCutPercent - liquidCut) < 1e-9, `row ${i}`);
  });
  assert.equal(plan.rows[35].dryCheck, 'none');
  assert.equal(plan.rows[35].dryActualCutPercent, 0);
  assert.equal(plan.rows[0].dryCheck, null);
  const count = (checks, value) => checks.filter((c) => c === value).length;
  assert.deepEqual(
    [plan.stats.dryCoarseSteps, plan.stats.dryNoneSteps, plan.stats.liquidCoarseSteps, plan.stats.liquidNoneSteps],
    [count(dry, 'coarse'), count(dry, 'none'), count(liquid, 'coarse'), count(liquid, 'none')],
  );
  assert.deepEqual([plan.stats.dryCoarseSteps, plan.stats.dryNoneSteps], [44, 9]);
  // A scale reading to 0.01 mg would be a laboratory balance: none is suggested.
  assert.equal(plan.stats.suggestedScaleResolutionMg, null);
  assert.equal(plan.stats.suggestedLiquidMl, null); // every liquid step measurable at 0.1 ml
  assert.equal(plan.setup.scaleResolutionMg, 1);
  assert.equal(
    JSON.parse(run('schedule', '--set', 'scaleResolutionMg=-1', '--json').stdout).setup.scaleResolutionMg,
    0,
  );
  assert.match(run('--help').stdout, /\n {2}liquidResolutionMl +a number \(0, negative or unreadable: not set\); ml\n/);

  // With 100 ml of liquid and a 0.5 ml graduation the removals are too fine
  // too; the smallest cut, 0.95^52 of the first, needs 1440.03 ml: 1450 ml.
  const liquidPlan = JSON.parse(
    run('schedule', '--set', 'initialLiquidMl=100', '--set', 'liquidResolutionMl=0.5', '--json').stdout,
  );
  assert.equal(liquidPlan.stats.suggestedLiquidMl, 1450);
  assert.ok(liquidPlan.stats.liquidCoarseSteps > 0);
});

test('the table marks coarse and unmeasurable steps and says what would measure them', () => {
  const result = run(
    'schedule',
    '--set',
    'startDate=2026-03-01',
    '--set',
    'scaleResolutionMg=1',
    '--set',
    'liquidResolutionMl=0.1',
  );
  assert.equal(result.status, 0, result.stderr);
  const lines = result.stdout.split('\n');
  assert.match(
    lines[0],
    /Pill Wt\/Dose \(mg\) +Scale 1 mg +Total Daily Liquid +Total Daily ML Removal +Syringe 0\.1 ml +ML Per Dose/,
  );
  assert.match(lines[2], /^1 .* 95 {2}coarse +285\.00 +15\.00 +142\.50 /);
  assert.match(lines[3], / 90 {2}coarse +270\.75 +29\.25 {2}≈ 29\.3 ml +135\.38 /);
  assert.match(lines[36], /^35 .* 16\.6 {2}NOT MEASURABLE ≈ 17 mg +49\.83 +250\.17 {2}≈ 250\.2 ml /);
  assert.match(
    result.stdout,
    /\nScale reads to 1 mg: 44 steps coarse \(a change under 10 mg per dose\), 9 steps NOT MEASURABLE \(the scale shows no change\)\. No household scale weighs every step; measuring the dose from liquid is the usual remedy\.\nSyringe graduation 0\.1 ml: every step is measurable\.\n$/,
  );

  // A finer scale shows the weight to weigh where the column rounds it.
  const fine = run('schedule', '--set', 'startDate=2026-03-01', '--set', 'scaleResolutionMg=0.1').stdout;
  assert.match(fine, /\n33 .* 18 {2}coarse ≈ 18\.4 mg /);
  // Without the dry columns there is no scale column and no scale line.
  const liquidOnly = run('schedule', '--set', 'scaleResolutionMg=1', '--set', 'showDryTaper=false').stdout;
  assert.doesNotMatch(liquidOnly, /Scale/);
});

test('the default start date is today', () => {
  const plan = JSON.parse(run('schedule', '--json').stdout);
  const now = new Date();
  const today = `${now.getFullYear()}-${String(now.getMonth() + 1).padStart(2, '0')}-${String(now.getDate()).padStart(2, '0')}`;
  assert.equal(plan.setup.startDate, today);
  assert.equal(plan.rows[1].date, today);
});

test('bad usage is one line on stderr and status 2', () => {
  for (const args of [
    [],
    ['plan'],
    ['schedule', '--set'],
    ['schedule', '--set', 'nope=1'],
    ['schedule', '--set', 'startDate=2026-02-30'],
    ['schedule', '--set', 'startDate='],
    ['schedule', '--set', 'useLiquidMethod=yes'],
    ['schedule', '--set', 'dateFormat=iso'],
    ['schedule', '--frobnicate'],
  ]) {
    const result = run(...args);
    assert.equal(result.status, 2, args.join(' '));
    assert.equal(result.stdout, '');
    assert.match(result.stderr, /^vuo-plan: [^\n]+\n$/, args.join(' '));
  }
  const help = run('--help');
  assert.equal(help.status, 0);
  assert.match(help.stdout, /vuo-plan schedule \[--set FIELD=VALUE\]\.\.\. \[--json\]/);
  const version = run('--version');
  assert.equal(version.status, 0);
  assert.equal(version.stdout, `vuo-plan ${readProductVersion().full}\n`);
});

// --- export and show: the exchange file on the command line ---------------

const runBytes = (...args) => spawnSync(vuoPlan, args);
// Through a real pipe, as a user types it.
const shell = (script) => spawnSync('sh', ['-c', script], { encoding: 'utf8', env: { ...process.env, P: vuoPlan } });

test('export piped into show gives the schedule that schedule prints', () => {
  const table = shell('"$P" export --set startDate=2026-03-01 --name "My plan" | "$P" show -');
  assert.equal(table.status, 0, table.stderr);
  assert.equal(table.stdout, run('schedule', '--set', 'startDate=2026-03-01').stdout);

  const json = shell('"$P" export --set startDate=2026-03-01 --name "My plan" | "$P" show - --json');
  assert.equal(json.status, 0, json.stderr);
  const shown = JSON.parse(json.stdout);
  const scheduled = JSON.parse(run('schedule', '--set', 'startDate=2026-03-01', '--json').stdout);
  // The file has a diary column, so every imported row carries a diary text, empty here.
  for (const row of shown.rows) {
    assert.equal(row.diaryText, '');
    delete row.diaryText;
  }
  assert.deepEqual(shown, scheduled);
});

test('show reads a real file with a byte-order mark and CRLF line ends', () => {
  const sets = ['--set', 'startDate=2026-03-01', '--set', 'dateFormat=long-eu', '--set', 'useLiquidMethod=false'];
  const text = run('export', ...sets, '--name', 'Backup').stdout;
  const dir = mkdtempSync(join(tmpdir(), 'vuo-plan-'));
  try {
    const file = join(dir, 'Backup_2026-03-01_0905.vuo');
    writeFileSync(file, Buffer.concat([Buffer.from([0xef, 0xbb, 0xbf]), Buffer.from(text.replaceAll('\n', '\r\n'))]));
    const shown = run('show', file);
    assert.equal(shown.status, 0, shown.stderr);
    assert.equal(shown.stdout, run('schedule', ...sets).stdout);
    assert.match(shown.stdout, /\n1 +1 Mar 2026 .*← First cut\n/);
    // A carriage return left on a line would end up in the last field, the diary.
    const json = JSON.parse(run('show', file, '--json').stdout);
    assert.equal(json.rows.length, 54);
    assert.ok(json.rows.every((row) => row.diaryText === ''));
  } finally {
    rmSync(dir, { recursive: true, force: true });
  }
});

test('show reads UTF-16 files, little- and big-endian, named by their byte-order mark', () => {
  const sets = ['--set', 'startDate=2026-03-01', '--set', 'initialDosesPerDay=3'];
  const text = run('export', ...sets, '--name', 'Größe ≈ 1').stdout.replace('"← First cut"', '"← First cut 👊"');
  const little = Buffer.concat([Buffer.from([0xff, 0xfe]), Buffer.from(text, 'utf16le')]);
  const big = Buffer.from(little);
  big.swap16();
  const dir = mkdtempSync(join(tmpdir(), 'vuo-plan-'));
  try {
    const cases = [
      ['UTF-16LE', little],
      ['UTF-16BE', big],
    ];
    for (const [name, bytes] of cases) {
      const file = join(dir, `${name}.vuo`);
      writeFileSync(file, bytes);
      const shown = run('show', file, '--json');
      assert.equal(shown.status, 0, `${name}: ${shown.stderr}`);
      const plan = JSON.parse(shown.stdout);
      assert.equal(plan.rows.length, 54, name);
      assert.equal(plan.setup.initialDosesPerDay, 3, name);
      assert.equal(plan.rows[1].comment, '← First cut 👊', name);
      assert.match(run('show', file).stdout, /\n1 +1st Mar 2026 .*← First cut 👊\n/, name);
    }
  } finally {
    rmSync(dir, { recursive: true, force: true });
  }
});

test('--set reads a decimal comma; a number that does not read is noted on standard error', () => {
  const cases = [
    ['initialActiveDose=7,5', 'initialActiveDose', 7.5, ''],
    ['jumpDose=0,5', 'jumpDose', 0.5, ''],
    ['defaultRate=2,5', 'defaultRate', 2.5, ''],
    [
      'initialPillWeight=1,000',
      'initialPillWeight',
      0,
      'vuo-plan: initialPillWeight=1,000: 1,000 may mean 1000 or 1 — 0 is used\n' +
        'vuo-plan: initialPillWeight=0: 0 mg or less — enter what your pills weigh in a day\n',
    ],
    ['initialDosesPerDay=two', 'initialDosesPerDay', 1, 'vuo-plan: initialDosesPerDay=two: Not a number — 1 is used\n'],
  ];
  for (const [set, field, value, note] of cases) {
    const result = run('schedule', '--set', set, '--json');
    assert.equal(result.status, 0, set);
    assert.equal(JSON.parse(result.stdout).setup[field], value, set);
    assert.equal(result.stderr, note, set);
  }
});

test('a file that holds no plan is refused with what is missing, status 1; rows left out are named', () => {
  const dir = mkdtempSync(join(tmpdir(), 'vuo-plan-'));
  try {
    const exported = run('export', '--set', 'startDate=2026-03-01').stdout;
    const lines = exported.split('\n');
    const columnLine = lines.findIndex((line) => line.startsWith('id,date,')) + 1;
    const header = lines.slice(0, columnLine).join('\n');
    // Cut as on a disk that ran full: at the end of a row, so no row is left out.
    const cut = exported.slice(0, exported.lastIndexOf('\n', exported.length - 300));
    const cases = [
      ['empty.vuo', '', 'The file is empty.'],
      ['picture.vuo', noise(3000), 'The file holds no plan: no setup values and no steps.'],
      ['letter.csv', 'Dear doctor,\nmy plan is attached.\n', 'The file holds no plan: no setup values and no steps.'],
      [
        'no-initial.vuo',
        header + '\n1,2026-03-01,2,5,"",""\n2,2026-03-15,2,5,"",""\n# END',
        `The file has no Initial row: no row has the step number 0 (its rows begin on line ${columnLine + 1}).`,
      ],
      [
        'no-rows.vuo',
        header + '\n# END',
        `The file holds no steps: no row follows the column line (line ${columnLine}).`,
      ],
      [
        'cut.vuo',
        cut,
        `The file is cut short: it stops at line ${cut.split('\n').length} without its last line (# END), so part ` +
          'of the plan is missing. It was not saved completely; an earlier copy of it may be whole.',
      ],
      [
        'large.vuo',
        Buffer.alloc(30e6, 'x'),
        "The file is too large to be a plan (30.0 MB): a plan's file is under 20 MB.",
      ],
    ];
    for (const [name, content, message] of cases) {
      const path = join(dir, name);
      writeFileSync(path, content);
      for (const args of [
        ['show', path],
        ['show', path, '--json'],
        ['calendar', '--file', path],
      ]) {
        const result = run(...args);
        assert.deepEqual(
          [result.status, result.stdout, result.stderr],
          [1, '', `vuo-plan: ${path}: ${message}\n`],
          args.join(' '),
        );
      }
    }
    const piped = spawnSync(vuoPlan, ['show', '-'], { input: 'id,date\n1,someday', encoding: 'utf8' });
    assert.equal(piped.status, 1);
    assert.equal(
      piped.stderr,
      "vuo-plan: Line 2: the date 'someday' is not a calendar day\n" +
        'vuo-plan: standard input: The file holds no plan: no setup values and no steps.\n',
    );

    // A row whose date is no calendar day is left out, and said; the rest is the plan.
    const skipped = join(dir, 'skipped.vuo');
    writeFileSync(skipped, exported.replace('\n2,2026-03-15,', '\n2,2026-02-30,'));
    const shown = run('show', skipped, '--json');
    assert.equal(shown.status, 0);
    assert.equal(shown.stderr, `vuo-plan: Line ${columnLine + 3}: the date '2026-02-30' is not a calendar day\n`);
    assert.equal(JSON.parse(shown.stdout).rows.length, 53);

    const missing = run('show', join(dir, 'missing.vuo'));
    assert.equal(missing.status, 1);
    assert.equal(missing.stdout, '');
    assert.equal(missing.stderr, `vuo-plan: cannot open ${join(dir, 'missing.vuo')}: No such file or directory\n`);
    const folder = run('show', dir);
    assert.deepEqual(
      [folder.status, folder.stdout, folder.stderr],
      [1, '', `vuo-plan: ${dir} is a folder, not a file: only a plan's file is read\n`],
    );
  } finally {
    rmSync(dir, { recursive: true, force: true });
  }
  assert.match(run('--help').stdout, /holds no\s+plan \(empty, no steps, no Initial row, over 20 MB or 10000 rows\)/);
});

test('export writes the file byte for byte: UTF-8, one line per row, no line feed at the end', () => {
  const result = runBytes(
    'export',
    '--set',
    'startDate=2026-03-01',
    '--set',
    'initialLiquidMl=0.0000001',
    '--name',
    'Week 1, slow',
  );
  assert.equal(result.status, 0, result.stderr.toString());
  const bytes = result.stdout;
  assert.notEqual(bytes.at(-1), 0x0a);
  assert.notDeepEqual([...bytes.subarray(0, 3)], [0xef, 0xbb, 0xbf]);
  const text = new TextDecoder('utf-8', { fatal: true }).decode(bytes);

  // The same plan written from its JSON form with the browser's number text.
  const plan = JSON.parse(
    run('schedule', '--set', 'startDate=2026-03-01', '--set', 'initialLiquidMl=0.0000001', '--json').stdout,
  );
  const s = plan.setup;
  const expected = [
    '# Vuoplan (VUO) Export',
    '# Format,2',
    '# ScheduleName,Week 1  slow',
    '# Setup',
    ...[
      'startDate',
      'initialActiveDose',
      'initialPillWeight',
      'initialLiquidMl',
      'initialDosesPerDay',
      'jumpDose',
      'defaultRate',
      'defaultInterval',
      'useLiquidMethod',
      'showDryTaper',
      'dateFormat',
      'scaleResolutionMg',
      'liquidResolutionMl',
      'syringeSizeMl',
      'cutMethod',
      'cutAmountMg',
      'dailySteps',
      'tabletStrengthsMg',
      'tabletSplits',
      'doseTimes',
    ].map((k) => `${k},${s[k]}`),
    '# ROWS',
    'id,date,dosesPerDay,reductionPercent,comment,diaryText',
    ...plan.rows.map((r) => `${r.id},${r.date},${r.dosesPerDay},${r.reductionPercent},"${r.comment}",""`),
    '# END',
  ].join('\n');
  assert.equal(text, expected);
  assert.match(text, /\ninitialLiquidMl,1e-7\n/);
  assert.ok(bytes.includes(Buffer.from('"← First cut"', 'utf8')));

  const unnamed = run('export', '--set', 'startDate=2026-03-01').stdout.split('\n');
  assert.equal(unnamed[2], '# ScheduleName,');
  assert.equal(run('export', '--json').status, 2);

  // A file's plan is written again under its own name, or the one given.
  const dir = mkdtempSync(join(tmpdir(), 'vuo-plan-'));
  try {
    const file = join(dir, 'copy.vuo');
    writeFileSync(file, text);
    assert.equal(runBytes('export', '--file', file).stdout.toString('utf8'), text);
    assert.equal(run('export', '--file', file, '--name', 'Mine').stdout.split('\n')[2], '# ScheduleName,Mine');
    writeFileSync(file, text.replace('# ScheduleName,Week 1  slow', '# ScheduleName,'));
    assert.equal(run('export', '--file', file).stdout.split('\n')[2], '# ScheduleName,copy');
    assert.equal(run('export', '--file', file, '--set', 'defaultRate=2').status, 2);
  } finally {
    rmSync(dir, { recursive: true, force: true });
  }
});

// --- calendar: the plan as an iCalendar file, read back by a real reader ---

// Debian's own Python, which has python3-icalendar, whatever python3 the PATH finds first.
const python = '/usr/bin/python3';
const calendarReader = join(dirname(fileURLToPath(import.meta.url)), 'read_calendar.py');

function readCalendar(bytes) {
  const result = spawnSync(python, [calendarReader], { input: bytes });
  assert.equal(result.status, 0, `the calendar reader refused the file: ${result.stderr}`);
  return JSON.parse(result.stdout.toString('utf8'));
}

const runInZone = (zone, args, input) => spawnSync(vuoPlan, args, { env: { ...process.env, TZ: zone }, input });

// Every line ends with CR LF, holds at most 75 octets and is whole UTF-8 on its own.
function assertContentLines(bytes) {
  assert.ok(bytes.subarray(-2).equals(Buffer.from('\r\n')), 'the last line ends with CR LF');
  const lines = bytes.subarray(0, -2).toString('latin1').split('\r\n');
  for (const line of lines) {
    const octets = Buffer.from(line, 'latin1');
    assert.ok(octets.length <= 75, `${octets.length} octets: ${octets}`);
    assert.doesNotMatch(line, /[\r\n]/, 'a lone CR or LF');
    assert.doesNotThrow(() => new TextDecoder('utf-8', { fatal: true }).decode(octets), `a character split: ${line}`);
  }
  return lines;
}

const withoutStamps = (bytes) => bytes.toString('utf8').replace(/\r\nDTSTAMP:\d{8}T\d{6}Z/g, '');
const nextDay = (iso) => new Date(Date.parse(`${iso}T00:00:00Z`) + 86400000).toISOString().slice(0, 10);

// An exchange file as the program writes one, with the comments given per row.
function exchangeFile(rows) {
  const quoted = (text) =>
    `"${text
      .replaceAll('\\', '\\\\')
      .replace(/\r\n|\r|\n/g, '\\n')
      .replaceAll('"', '""')}"`;
  return [
    '# Vuoplan (VUO) Export',
    '# ScheduleName,x',
    '# Setup',
    'startDate,2026-03-01',
    'initialActiveDose,7.5',
    'initialPillWeight,200',
    'initialLiquidMl,300',
    'initialDosesPerDay,2',
    'jumpDose,0.5',
    'defaultRate,5',
    'defaultInterval,14',
    'useLiquidMethod,true',
    'showDryTaper,true',
    'dateFormat,ordinal',
    '# ROWS',
    'id,date,dosesPerDay,reductionPercent,comment,diaryText',
    ...rows.map((r) => `${r.id},${r.date},2,${r.cut},${quoted(r.comment)},""`),
  ].join('\n');
}

// Comments a person may type: punctuation that TEXT escapes, line breaks of
// every kind, backslashes, accents, CJK and emoji, long enough to be folded
// through multi-byte characters at every offset, and a right-to-left
// override that the table does not show. (Debian's python3-icalendar 4.0.3
// decodes a backslash written before an "n" as a line break, so no comment
// puts one there; the unit tests check that case byte by byte.)
const hardRows = [
  { id: 0, date: '2026-02-28', cut: 0, comment: 'Initial Amount', shown: 'Initial Amount' },
  { id: 1, date: '2026-03-01', cut: 5, comment: 'Cut, then rest; see "notes"', shown: 'Cut, then rest; see "notes"' },
  {
    id: 2,
    date: '2026-03-08',
    cut: 5,
    comment: 'Line one\nline two\r\nline three\rend',
    shown: 'Line one\nline two\nline three\nend',
  },
  {
    id: 4,
    date: '2026-03-15',
    cut: 0,
    comment: 'Back\\slash at C:\\Temp, and one at the end \\',
    shown: 'Back\\slash at C:\\Temp, and one at the end \\',
  },
  {
    id: 5,
    date: '2026-10-31',
    cut: -10,
    comment: 'Café naïveté — ½; 日本語のメモ、薬を減らす 😀🙂 👨‍👩‍👧'.repeat(3),
    shown: 'Café naïveté — ½; 日本語のメモ、薬を減らす 😀🙂 👨‍👩‍👧'.repeat(3),
  },
  { id: 6, date: '2026-11-01', cut: 2.5, comment: '', shown: '' },
  { id: 9, date: '2026-12-31', cut: 5, comment: '\u202Eright-to-left', shown: 'right-to-left' },
  { id: 10, date: '2027-01-01', cut: 5, comment: 'é日😀x'.repeat(25), shown: 'é日😀x'.repeat(25) },
];

test('calendar of a plan with hard comments: a real reader gets every step back, the same in every zone', () => {
  const dir = mkdtempSync(join(tmpdir(), 'vuo-plan-'));
  try {
    const file = join(dir, 'Hard comments.vuo');
    writeFileSync(file, exchangeFile(hardRows));
    const outputs = [];
    for (const zone of ['UTC', 'America/Los_Angeles', 'Pacific/Kiritimati', 'Asia/Kolkata']) {
      const result = runInZone(zone, ['calendar', '--file', file, '--id', 'k3x9', '--alarm', '07:45']);
      assert.equal(result.status, 0, result.stderr.toString());
      assertContentLines(result.stdout);
      outputs.push(result.stdout);

      const plan = JSON.parse(runInZone(zone, ['show', file, '--json']).stdout.toString('utf8'));
      const steps = plan.rows.filter((row) => !row.isInitial);
      const calendar = readCalendar(result.stdout);
      assert.equal(calendar.version, '2.0');
      assert.equal(calendar.prodid, `-//Vuoplan//VUO ${readProductVersion().full}//EN`);
      assert.equal(calendar.calscale, 'GREGORIAN');
      assert.equal(calendar.name, 'x'); // the plan's own name, written in the file
      assert.deepEqual(
        calendar.events.map((e) => e.start),
        steps.map((row) => row.date),
        zone,
      );
      assert.deepEqual(
        calendar.events.map((e) => e.end),
        steps.map((row) => nextDay(row.date)),
      );
      assert.deepEqual(
        calendar.events.map((e) => e.uid),
        steps.map((row) => `k3x9-${row.id}@vuoplan`),
      );
      assert.equal(new Set(calendar.events.map((e) => e.uid)).size, steps.length);
      calendar.events.forEach((event, i) => {
        const row = steps[i];
        const expected = hardRows.find((r) => r.id === row.id);
        // Every figure is the schedule's own text for that step.
        assert.equal(event.summary, `Step ${row.shown.step}: ${row.shown.dose} mg a day`);
        const lines = event.description.split('\n');
        assert.equal(
          lines[0],
          { 0: 'Hold: the same amount as the previous step', [-10]: 'Increase: 10.0% more than the previous step' }[
            row.reductionPercent
          ] ?? `Cut: ${row.shown.cut} from the previous step`,
        );
        assert.equal(lines[1], `Pill weight per dose: ${row.shown.pillPerServing} mg`);
        assert.equal(lines[2], `Liquid to remove each day: ${row.shown.liquidRemove} ml`);
        assert.equal(lines.slice(3).join('\n'), expected.shown, `comment of step ${row.id}`);
        assert.deepEqual(event.alarms, [
          {
            action: 'DISPLAY',
            description: `Step ${row.id} starts today: ${row.shown.dose} mg a day`,
            triggerSeconds: 7 * 3600 + 45 * 60,
            related: 'START',
          },
        ]);
      });
    }
    // Only the stamp of the moment of writing may differ between the zones.
    for (const output of outputs.slice(1)) assert.equal(withoutStamps(output), withoutStamps(outputs[0]));
  } finally {
    rmSync(dir, { recursive: true, force: true });
  }
});

test('calendar of the default plan: 53 steps without reminders, the same events in a second export', () => {
  const first = runBytes('calendar', '--set', 'startDate=2026-03-01');
  assert.equal(first.status, 0, first.stderr.toString());
  assertContentLines(first.stdout);
  const calendar = readCalendar(first.stdout);
  const plan = JSON.parse(run('schedule', '--set', 'startDate=2026-03-01', '--json').stdout);
  assert.equal(calendar.name, 'Taper plan');
  assert.equal(calendar.events.length, 53);
  assert.deepEqual(
    calendar.events.map((e) => e.start),
    plan.rows.slice(1).map((row) => row.date),
  );
  assert.deepEqual(
    calendar.events.map((e) => e.uid),
    plan.rows.slice(1).map((row) => `plan-${row.id}@vuoplan`),
  );
  assert.ok(calendar.events.every((e) => e.alarms.length === 0 && e.transparency === 'TRANSPARENT'));
  assert.equal(
    calendar.events[0].description,
    'Cut: 5.0% from the previous step\nPill weight per dose: 95 mg\nLiquid to remove each day: 15.00 ml\n← First cut',
  );
  assert.equal(calendar.events[52].summary, 'Step 53: 0.49 mg a day');
  assert.match(calendar.events[52].description, /\nPill weight per dose: 6\.6 mg\n.*\n← Jump dose reached$/);
  const now = Date.now();
  const stamp = Date.parse(calendar.events[0].stamp);
  assert.ok(Math.abs(stamp - now) < 60000, `stamp ${calendar.events[0].stamp}`);

  const second = runBytes('calendar', '--set', 'startDate=2026-03-01');
  assert.equal(withoutStamps(second.stdout), withoutStamps(first.stdout));

  // Hidden columns leave their lines out.
  const plain = readCalendar(
    runBytes(
      'calendar',
      '--set',
      'startDate=2026-03-01',
      '--set',
      'showDryTaper=false',
      '--set',
      'useLiquidMethod=false',
      '--alarm',
      '00:00',
    ).stdout,
  );
  assert.equal(plain.events[1].description, 'Cut: 5.0% from the previous step');
  assert.equal(plain.events[1].alarms[0].triggerSeconds, 0);
});

test("calendar --doses: an event per step and dose time, repeated over the step's days at the same hour across a change of daylight-saving time", () => {
  // 21-day steps from 1 March 2026: the first holds New York's change to
  // summer time (8 March), the second Berlin's (29 March).
  const sets = ['startDate=2026-03-01', 'defaultInterval=21', 'doseTimes=20:00, 8:00', 'tabletStrengthsMg=2, 0.5']
    .concat(['tabletSplits=4'])
    .flatMap((set) => ['--set', set]);
  const plan = JSON.parse(run('schedule', ...sets, '--json').stdout);
  const outputs = [];
  for (const zone of ['America/New_York', 'Europe/Berlin']) {
    const result = runInZone(zone, ['calendar', ...sets, '--id', 'p1', '--doses']);
    assert.equal(result.status, 0, result.stderr.toString());
    assertContentLines(result.stdout);
    outputs.push(result.stdout);
    const calendar = readCalendar(result.stdout);
    const steps = plan.rows.filter((row) => !row.isInitial);
    const doses = calendar.events.filter((event) => event.uid.includes('-dose'));
    // Each step's all-day event, then one event per dose time, not one per day.
    assert.equal(calendar.events.length, steps.length * 3);
    assert.equal(doses.length, steps.length * 2);
    const [morning, evening] = doses;
    assert.equal(morning.uid, 'p1-1-dose1@vuoplan');
    assert.equal(morning.summary, `Take ${steps[0].shown.dosePerServing} mg — step 1, dose 1 of 2`);
    assert.equal(evening.summary, `Take ${steps[0].shown.dosePerServing} mg — step 1, dose 2 of 2`);
    assert.equal(morning.durationSeconds, 15 * 60);
    assert.deepEqual(morning.description.split('\n'), [
      `Amount per dose: ${steps[0].shown.dosePerServing} mg`,
      `Tablets: ${steps[0].shown.tablets}`,
      `Pill weight per dose: ${steps[0].shown.pillPerServing} mg`,
      `Liquid per dose: ${steps[0].shown.liquidPerDose} ml`,
    ]);
    assert.deepEqual(morning.alarms, [
      {
        action: 'DISPLAY',
        description: `Take ${steps[0].shown.dosePerServing} mg (step 1, dose 1 of 2)`,
        triggerSeconds: 0,
        related: null,
      },
    ]);
    // 08:00 and 20:00 local time on each of the step's 21 days, also after the clocks change.
    const days = (from, count) =>
      Array.from({ length: count }, (_, n) =>
        new Date(Date.parse(`${from}T00:00:00Z`) + n * 86400000).toISOString().slice(0, 10),
      );
    assert.deepEqual(
      morning.occurrences,
      days('2026-03-01', 21).map((day) => `${day}T08:00:00`),
    );
    assert.deepEqual(
      evening.occurrences,
      days('2026-03-01', 21).map((day) => `${day}T20:00:00`),
    );
    assert.deepEqual(
      doses[2].occurrences,
      days('2026-03-22', 21).map((day) => `${day}T08:00:00`),
    );
    // The last step, where the plan ends, has its one day.
    assert.deepEqual(doses.at(-1).occurrences, [`${steps.at(-1).date}T20:00:00`]);
  }
  // Floating times: the same file in both zones, but for the moment it was made.
  assert.equal(withoutStamps(outputs[1]), withoutStamps(outputs[0]));
  const none = run('calendar', '--set', 'startDate=2026-03-01', '--doses');
  assert.equal(none.status, 1);
  assert.equal(none.stderr, 'vuo-plan: the plan has no dose times (doseTimes)\n');
  assert.equal(run('schedule', '--doses').status, 2);
});

test('calendar reads a file from standard input and names the plan as the file does', () => {
  const piped = shell('"$P" export --set startDate=2026-03-01 --name "My plan" | "$P" calendar --file - --alarm 23:59');
  assert.equal(piped.status, 0, piped.stderr);
  const calendar = readCalendar(Buffer.from(piped.stdout, 'utf8'));
  assert.equal(calendar.name, 'My plan');
  assert.equal(calendar.events.length, 53);
  assert.equal(calendar.events[0].alarms[0].triggerSeconds, 23 * 3600 + 59 * 60);

  const dir = mkdtempSync(join(tmpdir(), 'vuo-plan-'));
  try {
    const file = join(dir, 'Week  1, slow.vuo');
    writeFileSync(file, run('export', '--set', 'startDate=2026-03-01').stdout);
    assert.equal(readCalendar(runBytes('calendar', '--file', file).stdout).name, 'Week 1, slow');
    assert.equal(readCalendar(runBytes('calendar', '--file', file, '--name', 'Mine').stdout).name, 'Mine');
    const missing = run('calendar', '--file', join(dir, 'missing.vuo'));
    assert.equal(missing.status, 1);
    assert.match(missing.stderr, /^vuo-plan: cannot open [^\n]+missing\.vuo: [^\n]+\n$/);
    const bad = join(dir, 'bad.vuo');
    writeFileSync(bad, 'jumpDose,1\nid,date\n1,2026-03-01');
    const refused = run('calendar', '--file', bad);
    assert.deepEqual(
      [refused.status, refused.stdout, refused.stderr],
      [
        1,
        '',
        `vuo-plan: ${bad}: The file has no Initial row: no row has the step number 0 (its rows begin on line 3).\n`,
      ],
    );
  } finally {
    rmSync(dir, { recursive: true, force: true });
  }
});

test('calendar refuses a reminder time that is not HH:MM from 00:00 to 23:59, and options it does not take', () => {
  for (const args of [
    ['--alarm', '24:00'],
    ['--alarm', '7:00'],
    ['--alarm', '08:60'],
    ['--alarm', ''],
    ['--alarm', '08:00pm'],
    ['--alarm'],
    ['--id', ''],
    ['--id'],
    ['--file'],
    ['--json'],
    ['--file', '-', '--set', 'startDate=2026-03-01'],
    ['extra'],
  ]) {
    const result = run('calendar', ...args);
    assert.equal(result.status, 2, args.join(' '));
    assert.equal(result.stdout, '');
    assert.match(result.stderr, /^vuo-plan: [^\n]+\n$/, args.join(' '));
  }
  assert.match(run('calendar', '--alarm', '25:00').stderr, /invalid --alarm time "25:00": HH:MM from 00:00 to 23:59/);
  for (const args of [
    ['schedule', '--alarm', '08:00'],
    ['export', '--id', 'x'],
    ['show', '-', '--file', '-'],
  ]) {
    assert.equal(run(...args).status, 2, args.join(' '));
  }
  assert.match(
    run('--help').stdout,
    /vuo-plan calendar \[--file FILE\|--plan ID\|NAME\|--set FIELD=VALUE\.\.\.\] \[--name NAME\]\n\s+\[--id PLAN_ID\] \[--alarm HH:MM\]/,
  );
});

test('the pace of each step against the guidance', () => {
  // 20 % every 14 days is fast; every 7 days it is 36 % per 14 days, very fast.
  const fast = JSON.parse(run('schedule', '--set', 'defaultRate=20', '--json').stdout);
  assert.ok(fast.rows.slice(1).every((row) => row.paceCheck === 'fast'));
  assert.equal(fast.stats.fastSteps, fast.rows.length - 1);
  const weekly = JSON.parse(run('schedule', '--set', 'defaultRate=20', '--set', 'defaultInterval=7', '--json').stdout);
  assert.equal(weekly.rows[1].pacePer14Days, 100 * (1 - 0.8 ** 2));
  assert.equal(weekly.rows[1].paceCheck, 'veryFast');
  assert.equal(weekly.stats.veryFastSteps, weekly.rows.length - 1);
  assert.equal(weekly.stats.fastSteps, 0);
});

test('checkins prints the daily check-ins of a file', () => {
  const dir = mkdtempSync(join(tmpdir(), 'vuo-checkins-'));
  const file = join(dir, 'plan.vuo');
  writeFileSync(
    file,
    run('export', '--set', 'startDate=2026-03-01').stdout.replace(
      /\n# END$/,
      '\n# CHECKINS\n#symptoms,"anxiety","low mood"\n' +
        '#checkin,2026-03-01,asPlanned,,7.5,"fine",2,\n' +
        '#checkin,2026-03-02,amount,7,,"a note, with a comma",4,5\n' +
        '#checkin,2026-03-03,skipped,,,"",,\n# END',
    ),
  );
  const json = JSON.parse(run('checkins', '--file', file, '--json').stdout);
  const shown = (step, taken) => ({ step, planned: '7.13 mg', taken });
  assert.deepEqual(json, [
    {
      date: '2026-03-01',
      takenMg: 7.13,
      skipped: false,
      ratings: { anxiety: 2 },
      sleepHours: 7.5,
      note: 'fine',
      shown: { date: '1st Mar 2026', ...shown('Step 1', '7.13 mg (as planned)') },
    },
    {
      date: '2026-03-02',
      takenMg: 7,
      skipped: false,
      ratings: { anxiety: 4, 'low mood': 5 },
      sleepHours: null,
      note: 'a note, with a comma',
      shown: { date: '2nd Mar 2026', ...shown('Step 1', '7 mg') },
    },
    {
      date: '2026-03-03',
      takenMg: null,
      skipped: true,
      ratings: {},
      sleepHours: null,
      note: '',
      shown: { date: '3rd Mar 2026', ...shown('Step 1', 'Skipped') },
    },
  ]);
  // The figures the window shows, not the amounts' binary digits.
  assert.equal(
    run('checkins', '--file', file, '--csv').stdout,
    'date,step,planned mg,taken mg,anxiety,low mood,hours slept,note\r\n' +
      '2026-03-01,1,7.13,7.13,2,,7.5,fine\r\n' +
      '2026-03-02,1,7.13,7,4,5,,"a note, with a comma"\r\n' +
      '2026-03-03,1,7.13,skipped,,,,\r\n',
  );
  const lines = run('checkins', '--file', file).stdout;
  assert.match(lines, /^2026-03-01 {2}7\.13 mg \(as planned\) {2}anxiety 2 {2}slept 7\.5 h {2}fine$/m);
  assert.match(lines, /^2026-03-02 {2}7 mg {2}anxiety 4 {2}low mood 5 {2}a note, with a comma$/m);
  assert.equal(run('checkins').status, 2);
  assert.equal(run('checkins', '--file', file, '--json', '--csv').status, 2);
  assert.equal(run('schedule', '--csv').status, 2);
});

test('values that look wrong are used as given, each with its note on standard error', () => {
  // [--set, the value used, the note]
  const cases = [
    ['initialActiveDose=-5', -5, 'initialActiveDose=-5: 0 mg or less — enter the daily amount you take now'],
    ['initialPillWeight=0', 0, 'initialPillWeight=0: 0 mg or less — enter what your pills weigh in a day'],
    [
      'initialLiquidMl=-1',
      -1,
      'initialLiquidMl=-1: 0 ml or less — enter the liquid you prepare a day, or hide the liquid columns',
    ],
    ['defaultRate=0', 0, 'defaultRate=0: A 0% cut never lowers the dose — enter a cut, such as 5'],
    ['defaultRate=-5', -5, 'defaultRate=-5: Below 0, each step raises the dose — enter a cut above 0, such as 5'],
    ['defaultRate=100', 100, 'defaultRate=100: 100% or more ends the plan at once — enter a smaller cut, such as 5'],
    ['jumpDose=9', 9, 'jumpDose=9: Not below the daily amount, so the plan has no steps — enter a lower jump dose'],
    ['defaultInterval=400', 400, 'defaultInterval=400: More than a year between cuts — check the number of days'],
    ['startDate=1900-01-01', '1900-01-01', 'startDate=1900-01-01: More than 10 years from today — check the year'],
  ];
  for (const [set, value, note] of cases) {
    const result = run('schedule', '--set', set, '--json');
    assert.equal(result.status, 0, set);
    const [field] = set.split('=');
    assert.equal(JSON.parse(result.stdout).setup[field], value, set);
    assert.equal(result.stderr, `vuo-plan: ${note}\n`, set);
  }
  // A liquid volume of 0 matters only while the liquid columns show.
  assert.equal(run('schedule', '--set', 'useLiquidMethod=false', '--set', 'initialLiquidMl=0').stderr, '');

  // A file's values are told the same way when it is shown.
  const dir = mkdtempSync(join(tmpdir(), 'vuo-plan-'));
  try {
    const file = join(dir, 'odd.vuo');
    writeFileSync(
      file,
      run('export', '--set', 'startDate=2026-03-01').stdout.replace('\ndefaultRate,5\n', '\ndefaultRate,-5\n'),
    );
    const shown = run('show', file);
    assert.equal(shown.status, 0);
    assert.equal(
      shown.stderr,
      'vuo-plan: defaultRate=-5: Below 0, each step raises the dose — enter a cut above 0, such as 5\n',
    );
  } finally {
    rmSync(dir, { recursive: true, force: true });
  }
});

test('a plan that stops at the step limit says so where its end is shown', () => {
  const result = run('schedule', '--set', 'startDate=2026-03-01', '--set', 'defaultRate=0.04');
  assert.match(
    result.stdout,
    /\n1000 steps, 1998 weeks, 459\.5 months, End: 15th Jun 2064\nStopped at the 1000-step limit before the jump dose \(0\.50 mg\): step 1000 is 5\.027 mg a day\.\n$/,
  );
  const json = JSON.parse(
    run('schedule', '--set', 'startDate=2026-03-01', '--set', 'defaultRate=0.04', '--json').stdout,
  );
  assert.equal(
    json.stats.shown.endNote,
    'Stopped at the 1000-step limit before the jump dose (0.50 mg): step 1000 is 5.027 mg a day.',
  );
  assert.equal(json.rows[1].shown.cut, '0.04%');
});

// Every control character (C0, DEL, C1) and every bidirectional control.
const CONTROLS =
  Array.from({ length: 32 }, (_, c) => String.fromCharCode(c)).join('') +
  Array.from({ length: 33 }, (_, c) => String.fromCharCode(0x7f + c)).join('') +
  '\u061c\u202a\u202b\u202c\u202d\u202e\u2066\u2067\u2068\u2069';
// What a terminal would act on: any of those but the line feed.
const RAW_CONTROL = /[\u0000-\u0009\u000b-\u001f\u007f-\u009f\u061c\u202a-\u202e\u2066-\u2069]/u;

test("text output shows no control character of a file's texts or of a file's name raw", () => {
  const dir = mkdtempSync(join(tmpdir(), 'vuo-controls-'));
  try {
    const quoted = (text) =>
      `"${text
        .replaceAll('\\', '\\\\')
        .replace(/\r\n|\r|\n/g, '\\n')
        .replaceAll('"', '""')}"`;
    // Step 1 reads "5.0 %" in the file; reversed, a terminal would show another amount.
    const exported = run('export', '--set', 'startDate=2026-03-01').stdout;
    const crafted = exported
      .replace(`# ScheduleName,`, `# ScheduleName,name${CONTROLS}`)
      .replace('"← First cut",""', `${quoted(`cut ${CONTROLS}\u202e%0.05`)},${quoted(`diary${CONTROLS}`)}`)
      .replace(
        /\n# END$/,
        `\n# CHECKINS\n#symptoms,${quoted(`calm${CONTROLS}`)}\n` +
          `#checkin,2026-03-02,asPlanned,,,${quoted(`note ${CONTROLS}`)},3\n# END`,
      );
    const file = join(dir, `plan${CONTROLS.replace('\u0000', '').replace('/', '')}.vuo`);
    writeFileSync(file, crafted);
    const profile = join(dir, 'profile');
    for (const args of [
      ['show', file],
      ['checkins', '--file', file],
      ['show', join(dir, `missing\u001b[2J\u202e.vuo`)],
      ['import', '--profile', profile, file],
      ['plans', '--profile', profile],
    ]) {
      const result = run(...args);
      assert.doesNotMatch(result.stdout + result.stderr, RAW_CONTROL, args.join(' '));
    }
    assert.match(run('show', file).stdout, /\n1 +1st Mar 2026 .* 5\.0% .* cut .*%0\.05\n/);
    assert.match(run('show', join(dir, 'missing\u001b[2J.vuo')).stderr, /missing␛\[2J\.vuo/);
    // JSON keeps what the file holds, escaped as JSON escapes it.
    assert.match(JSON.parse(run('checkins', '--file', file, '--json').stdout)[0].note, /^note /);
  } finally {
    rmSync(dir, { recursive: true, force: true });
  }
});

test('a plan cut by a fixed amount in daily steps says its method and keeps each cut in percent', () => {
  const sets = [
    'startDate=2026-03-01',
    'initialActiveDose=2',
    'cutMethod=amount',
    'cutAmountMg=0,1',
    'dailySteps=true',
  ];
  const result = run('schedule', ...sets.flatMap((set) => ['--set', set]), '--json');
  assert.equal(result.status, 0, result.stderr);
  const plan = JSON.parse(result.stdout);
  assert.equal(plan.setup.cutAmountMg, 0.1);
  // 1.5 mg at 0.1 mg per 14 days: 210 daily steps, each cut the percent it makes.
  assert.equal(plan.rows.length, 211);
  assert.equal(plan.rows[14].dose, 1.9);
  assert.equal(plan.rows[210].dose, 0.5);
  assert.equal(plan.rows[2].date, '2026-03-02');
  // The amounts are kept to the nanogram: 0.1 ÷ 14 mg of 2 mg is 0.357 %.
  assert.ok(Math.abs(plan.rows[1].reductionPercent - (100 * (0.1 / 14)) / 2) < 1e-7);
  assert.equal(plan.stats.shown.method, '0.1 mg every 14 days, in daily steps of 0.0071 mg');
  const text = run('schedule', ...sets.flatMap((set) => ['--set', set])).stdout;
  assert.match(text, /\nCuts: 0\.1 mg every 14 days, in daily steps of 0\.0071 mg\n210 steps, /);
  // A method that is not one of the two is refused, as any value that fits no field.
  const wrong = run('schedule', '--set', 'cutMethod=linear');
  assert.equal(wrong.status, 2);
  assert.equal(wrong.stderr, 'vuo-plan: invalid value for cutMethod: linear (see vuo-plan --help)\n');
  assert.match(run('--help').stdout, /\n {2}cutMethod {11}percent or amount\n/);
});

test('tablets on hand: the pieces of each dose in the table, and the tablets a pharmacy fills', () => {
  const sets = ['startDate=2026-03-01', 'tabletStrengthsMg=2, 0.5', 'tabletSplits=4'].flatMap((set) => ['--set', set]);
  const table = run('schedule', ...sets).stdout.split('\n');
  assert.match(table[0], /API Per Dose \(mg\) {2}Tablets Per Dose {2,}Total Daily Pill Wt/);
  // 3.5625 mg a dose lies halfway between what the pieces make: the smaller, 3.5 mg.
  assert.match(table[2], / 3\.56 {2}1½ × 2 mg \+ 1 × 0\.5 mg \(makes 3\.5 mg\) /);
  assert.match(table[54], / 0\.25 {2}½ × 0\.5 mg CUT LOST /);
  const json = JSON.parse(run('schedule', ...sets, '--json').stdout);
  assert.equal(json.rows[1].shown.tablets, '1½ × 2 mg + 1 × 0.5 mg');
  assert.equal(json.rows[1].shown.tabletsMade, 'makes 3.5 mg');
  assert.equal(json.rows[53].shown.tabletsLostNote.startsWith('Makes 0.25 mg a dose, no less than'), true);

  const pills = run('pills', ...sets);
  assert.equal(pills.status, 0, pills.stderr);
  const lines = pills.stdout.split('\n');
  assert.equal(lines[0], '2 mg and 0.5 mg tablets, split in quarters');
  assert.equal(lines[1], 'Step  Date           Days  Tablets');
  // 1½ × 2 mg + 1 × 0.5 mg twice a day for 14 days.
  assert.equal(lines[2], '1     1st Mar 2026     14  42 × 2 mg, 28 × 0.5 mg');
  assert.equal(lines.at(-3), '53    27th Feb 2028     1  1 × 0.5 mg');
  assert.equal(lines.at(-2), 'Whole plan: 602 × 2 mg, 1296 × 0.5 mg');
  const counted = JSON.parse(run('pills', ...sets, '--json').stdout);
  assert.deepEqual(counted.plan, [
    { strengthMg: 2, count: 602 },
    { strengthMg: 0.5, count: 1296 },
  ]);
  assert.deepEqual(counted.steps[0], {
    step: 1,
    date: '2026-03-01',
    days: 14,
    tablets: [
      { strengthMg: 2, count: 42 },
      { strengthMg: 0.5, count: 28 },
    ],
    text: '42 × 2 mg, 28 × 0.5 mg',
  });
  const none = run('pills', '--set', 'startDate=2026-03-01');
  assert.equal(none.status, 1);
  assert.equal(none.stderr, 'vuo-plan: the plan has no tablet strengths (tabletStrengthsMg)\n');
  assert.equal(run('pills', '--name', 'x').status, 2);
});
