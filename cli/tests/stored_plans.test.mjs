// vuo-plan on the plans VUO keeps: import into a profile, list, show, export
// and calendar a stored plan by id or name, list the copies; import refused
// while the program holds the profile.
import assert from 'node:assert/strict';
import { spawn, spawnSync } from 'node:child_process';
import { mkdtempSync, rmSync, writeFileSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import { test } from 'node:test';

const vuoPlan = process.env.VUO_PLAN;
const run = (...args) => spawnSync(vuoPlan, args, { encoding: 'utf8' });

/** A profile folder of its own, and two exchange files made by vuo-plan itself. */
function setUp(t) {
  const dir = mkdtempSync(join(tmpdir(), 'vuo-plan-store-'));
  t.after(() => rmSync(dir, { recursive: true, force: true }));
  const profile = join(dir, 'profile');
  const file = (name, ...sets) => {
    const path = join(dir, name);
    const exported = run('export', ...sets.flatMap((set) => ['--set', set]), '--name', 'ignored');
    assert.equal(exported.status, 0, exported.stderr);
    writeFileSync(path, exported.stdout);
    return path;
  };
  return {
    profile,
    slow: file('Slow März.vuo', 'startDate=2026-03-01', 'defaultRate=2'),
    fast: file('Fast.vuo', 'startDate=2026-03-01', 'defaultRate=10'),
    inProfile: (...args) => run(...args, '--profile', profile),
  };
}

test('imported plans are listed, shown, exported and put in a calendar by id or name', (t) => {
  const { profile, slow, fast, inProfile } = setUp(t);
  assert.deepEqual(JSON.parse(inProfile('plans', '--json').stdout), []);
  const imported = inProfile('import', slow, fast);
  assert.equal(imported.status, 0, imported.stderr);
  assert.match(imported.stdout, /^Imported "Slow März" \(\w+\) from .*Slow März\.vuo\nImported "Fast" \(\w+\) from /);

  const plans = JSON.parse(inProfile('plans', '--json').stdout);
  assert.deepEqual(
    plans.map((plan) => [plan.name, plan.steps]),
    [
      ['Fast', JSON.parse(run('show', fast, '--json').stdout).stats.totalSteps],
      ['Slow März', JSON.parse(run('show', slow, '--json').stdout).stats.totalSteps],
    ],
  );
  assert.ok(plans.every((plan) => /^\d{4}-\d\d-\d\dT\d\d:\d\d:\d\d\.\d{3}Z$/.test(plan.changed)));
  assert.match(inProfile('plans').stdout, /^ID +STEPS +CHANGED +NAME\n\w+ +\d+ +\d{4}-\d\d-\d\d \d\d:\d\d +Fast\n/);

  // By name and by id, the same plan as its file shows.
  const [fastPlan, slowPlan] = plans;
  for (const named of [slowPlan.name, slowPlan.id]) {
    assert.deepEqual(
      JSON.parse(inProfile('show', '--plan', named, '--json').stdout),
      JSON.parse(run('show', slow, '--json').stdout),
    );
  }
  const exported = inProfile('export', '--plan', fastPlan.id);
  assert.equal(exported.status, 0, exported.stderr);
  assert.equal(exported.stdout.split('\n')[2], '# ScheduleName,Fast');
  const calendar = inProfile('calendar', '--plan', 'Fast');
  assert.match(calendar.stdout, new RegExp(`UID:${fastPlan.id}-1@vuoplan`));

  // One copy of the plans before the files' imports, and one of them all when vuo-plan ends.
  const copies = JSON.parse(inProfile('backups', '--json').stdout);
  assert.deepEqual(
    copies.map((copy) => [copy.kind, copy.plans.map((plan) => plan.name)]),
    [
      ['on-close', ['Slow März', 'Fast']],
      ['before-import', []],
      ['daily', []],
    ],
  );
  assert.match(inProfile('backups').stdout, /on-close +2: Slow März, Fast\n/);
  assert.equal(run('plans', '--json', '--profile', join(profile, 'elsewhere')).stdout, '[]\n');
});

test("checkins --plan prints a stored plan's check-ins as --file prints its file's", (t) => {
  const { profile, inProfile } = setUp(t);
  const file = join(profile, '..', 'Daily.vuo');
  writeFileSync(
    file,
    run('export', '--set', 'startDate=2026-03-01').stdout.replace(
      /\n# END$/,
      '\n# CHECKINS\n#symptoms,"anxiety"\n' +
        '#checkin,2026-03-01,asPlanned,,7.5,"fine",2\n' +
        '#checkin,2026-03-02,skipped,,,"",\n# END',
    ),
  );
  assert.equal(inProfile('import', file).status, 0);
  for (const format of [[], ['--json'], ['--csv']]) {
    const stored = inProfile('checkins', '--plan', 'Daily', ...format);
    assert.equal(stored.status, 0, stored.stderr);
    assert.equal(stored.stdout, run('checkins', '--file', file, ...format).stdout);
  }
  assert.equal(JSON.parse(inProfile('checkins', '--plan', 'Daily', '--json').stdout).length, 2);
  assert.equal(inProfile('checkins', '--plan', 'Nothing').status, 1);
});

test('a plan named twice, an unknown one and a file that is no plan are told, status 1', (t) => {
  const { slow, inProfile, profile } = setUp(t);
  inProfile('import', slow, slow);
  const twice = inProfile('show', '--plan', 'Slow März');
  assert.equal(twice.status, 1);
  assert.match(twice.stderr, /^vuo-plan: 2 plans are named "Slow März"; name one by its id: \w+, \w+\n$/);
  const unknown = inProfile('export', '--plan', 'Nothing');
  assert.equal(unknown.status, 1);
  assert.match(unknown.stderr, /no stored plan has the id or name "Nothing"/);

  const notAPlan = join(profile, '..', 'notes.vuo');
  writeFileSync(notAPlan, 'id,date\n1,2026-02-30');
  const refused = inProfile('import', notAPlan);
  assert.equal(refused.status, 1);
  // The reason show gives for the same file.
  const reason = run('show', notAPlan).stderr.trim().split('\n').at(-1);
  assert.match(reason, /notes\.vuo: The file holds no plan/);
  assert.ok(refused.stderr.includes(reason), refused.stderr);
  assert.equal(JSON.parse(inProfile('plans', '--json').stdout).length, 2);
});

test('import is refused while the program holds the profile; reading is not', async (t) => {
  const { slow, inProfile, profile } = setUp(t);
  inProfile('import', slow);
  const lock = join(profile, 'instance.lock');
  const holder = spawn('flock', [lock, 'sleep', '30']);
  t.after(() => holder.kill());
  while (spawnSync('flock', ['-n', lock, 'true']).status === 0) await new Promise((r) => setTimeout(r, 50));

  const refused = inProfile('import', slow);
  assert.equal(refused.status, 1);
  assert.match(refused.stderr, /VUO is open; close it, then import again/);
  assert.equal(JSON.parse(inProfile('plans', '--json').stdout).length, 1);
});

// A pipe, a folder or a device is refused before a byte is read, without
// waiting for a writer; the profile is locked only once every file is read,
// so the program can start while an import still reads standard input.
test('only plain files are read, at once; the profile is locked only for the write', async (t) => {
  const { profile, slow, fast, inProfile } = setUp(t);
  const pipe = join(profile, '..', 'plan.vuo');
  assert.equal(spawnSync('mkfifo', [pipe]).status, 0);
  // A guard only: a reader that waited for a writer would never end.
  const atOnce = (...args) => spawnSync(vuoPlan, args, { encoding: 'utf8', timeout: 60000 });
  for (const [args, refused] of [
    [['show', pipe], `${pipe} is a pipe`],
    [['checkins', '--file', pipe], `${pipe} is a pipe`],
    [['import', pipe, '--profile', profile], `${pipe} is a pipe`],
    [['show', join(profile, '..')], 'is a folder'],
    [['show', '/dev/zero'], '/dev/zero is a device'],
  ]) {
    const result = atOnce(...args);
    assert.equal(result.status, 1, args.join(' '));
    assert.ok(result.stderr.includes(`${refused}, not a file: only a plan's file is read`), result.stderr);
  }

  const waiting = spawn(vuoPlan, ['import', '-', '--profile', profile]);
  t.after(() => waiting.kill());
  const output = new Promise((resolve) => {
    let out = '';
    waiting.stdout.on('data', (data) => (out += data));
    waiting.on('close', (status) => resolve({ status, out }));
  });
  // While it reads standard input, another import (as the program would) takes the profile.
  const meanwhile = inProfile('import', fast);
  assert.equal(meanwhile.status, 0, meanwhile.stderr);
  waiting.stdin.end(run('export', '--file', slow).stdout);
  const piped = await output;
  assert.equal(piped.status, 0);
  assert.match(piped.out, /^Imported "Imported Plan" /);
  assert.equal(JSON.parse(inProfile('plans', '--json').stdout).length, 2);
});

test('wrong use of the stored-plan options is told in one line, status 2', () => {
  for (const [args, message] of [
    [['show', 'a.vuo', '--plan', 'x'], 'show takes a FILE or --plan, not both'],
    [['schedule', '--plan', 'x'], '--plan is an option of show, export, calendar, pills and checkins'],
    [['checkins', '--file', 'a.vuo', '--plan', 'x'], 'checkins takes --file or --plan, not both'],
    [['checkins', '--file', 'a.vuo', '--profile', '/tmp'], '--profile goes with plans, backups, import or --plan'],
    [['schedule', '--profile', '/tmp'], '--profile goes with plans, backups, import or --plan'],
    [['import'], 'import needs at least one FILE'],
    [['plans', '--set', 'jumpDose=1'], 'plans takes no --set or --name'],
    [['calendar', '--plan', 'x', '--set', 'jumpDose=1'], 'calendar takes one of --file, --plan and --set'],
    [['export', '--plan', 'x', '--set', 'jumpDose=1'], 'export takes one of --file, --plan and --set'],
  ]) {
    const result = run(...args);
    assert.equal(result.status, 2, args.join(' '));
    assert.equal(result.stderr, `vuo-plan: ${message} (see vuo-plan --help)\n`);
  }
});
