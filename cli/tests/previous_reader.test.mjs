// Files as this version writes them (check-ins, an end line, the Setup's
// newer fields), read by the version before check-ins existed: the reader of
// that commit is taken from the repository's history and built, and must read
// each file exactly as the same file without the lines it does not know.
import { after, test } from 'node:test';
import assert from 'node:assert/strict';
import { spawnSync } from 'node:child_process';
import { mkdtempSync, rmSync, writeFileSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { dirname, join } from 'node:path';
import { fileURLToPath } from 'node:url';

// The last commit whose exchange file knew nothing of check-ins.
const PREVIOUS = 'c69f1f366084511f825a2da050fa74e3a7241ac3';
const source = join(dirname(fileURLToPath(import.meta.url)), '..', '..');
const vuoPlan = process.env.VUO_PLAN;

function sh(command, args, options = {}) {
  const result = spawnSync(command, args, { encoding: 'utf8', maxBuffer: 64 << 20, ...options });
  assert.equal(result.status, 0, `${command} ${args.join(' ')}\n${result.stderr}`);
  return result.stdout;
}

const dir = mkdtempSync(join(tmpdir(), 'vuo-previous-'));
after(() => rmSync(dir, { recursive: true, force: true }));
let previousBuilt;

/** The previous version's vuo-plan, built once for the tests of this file. */
function previousVuoPlan() {
  if (previousBuilt) return previousBuilt;
  const tree = join(dir, 'src');
  sh('mkdir', [tree]);
  const archive = spawnSync('git', ['-C', source, 'archive', PREVIOUS], { maxBuffer: 1 << 30 });
  assert.equal(archive.status, 0, `the previous version is not in the history: ${archive.stderr}`);
  sh('tar', ['-x', '-C', tree], { input: archive.stdout, encoding: undefined });
  const build = join(dir, 'build');
  const launcher =
    spawnSync('sh', ['-c', 'command -v ccache']).status === 0 ? ['-DCMAKE_CXX_COMPILER_LAUNCHER=ccache'] : [];
  sh('cmake', [
    '-S',
    tree,
    '-B',
    build,
    '-G',
    'Ninja',
    '-DCMAKE_BUILD_TYPE=Release',
    '-DVUO_BUILD_TESTS=OFF',
    '-DVUO_BUILD_HOST=OFF',
    '-DVUO_BUILD_BENCHMARKS=OFF',
    ...launcher,
  ]);
  // Paths relative to the temporary folder: a later run compiles from the cache.
  sh('cmake', ['--build', build, '--target', 'vuo-plan'], { env: { ...process.env, CCACHE_BASEDIR: dir } });
  previousBuilt = join(build, 'bin', 'vuo-plan');
  return previousBuilt;
}

/**
 * Writes `text` to `file` and a copy without the lines `isNew` picks, and
 * checks that the previous version reads both alike; gives its reading.
 */
function readAsWithout(file, text, isNew) {
  const without = `${file}.without.vuo`;
  writeFileSync(file, text);
  writeFileSync(
    without,
    text
      .split('\n')
      .filter((line) => !isNew(line))
      .join('\n'),
  );
  const previousRead = sh(previousVuoPlan(), ['show', file, '--json']);
  assert.equal(previousRead, sh(previousVuoPlan(), ['show', without, '--json']));
  return previousRead;
}

test('the previous version imports a file with check-ins and an end line as the same file without its comment lines', () => {
  const plan = sh(vuoPlan, [
    'export',
    '--set',
    'startDate=2026-03-01',
    '--set',
    'liquidResolutionMl=0.1',
    '--set',
    'syringeSizeMl=10',
  ]);
  const checkIns =
    '\n# CHECKINS\n#symptoms,"anxiety","muscle tension or pain"\n' +
    '#checkin,2026-03-02,amount,7,6.5,"woke at 4, \\"bad\\" night\\nthen slept",4,6\n' +
    '#checkin,2026-03-03,skipped,,,"",,2';
  const given = join(dir, 'given.vuo');
  writeFileSync(given, plan.replace(/\n# END$/, `${checkIns}\n# END`));
  // As this version writes it: the check-ins, then the end line.
  const written = sh(vuoPlan, ['export', '--file', given]);
  assert.match(written, /^# Vuoplan \(VUO\) Export\n# Format,2\n[^]*\n#checkin,[^]*\n# END$/);
  const withCheckIns = join(dir, 'with.vuo');
  const previousRead = readAsWithout(withCheckIns, written, (line) => line.startsWith('#'));
  assert.equal(JSON.parse(previousRead).rows.length, 54);
  // This version reads the check-ins from the same file.
  assert.equal(JSON.parse(sh(vuoPlan, ['checkins', '--file', withCheckIns, '--json'])).length, 2);
});

test('the previous version imports a plan cut by amounts, in daily steps, with tablets and dose times', () => {
  const plan = sh(vuoPlan, [
    'export',
    ...['startDate=2026-03-01', 'cutMethod=amount', 'cutAmountMg=0.25', 'dailySteps=true']
      .concat(['tabletStrengthsMg=2, 0.5', 'tabletSplits=4', 'doseTimes=08:00, 20:00'])
      .flatMap((set) => ['--set', set]),
  ]);
  const added = ['cutMethod,', 'cutAmountMg,', 'dailySteps,', 'tabletStrengthsMg,', 'tabletSplits,', 'doseTimes,'];
  assert.ok(plan.includes('\ntabletStrengthsMg,2, 0.5\n'));
  const withNew = join(dir, 'methods.vuo');
  const previousRead = readAsWithout(withNew, plan, (line) => added.some((key) => line.startsWith(key)));
  // Each row keeps the cut it makes: the earlier reader's amounts are this version's.
  const amounts = (json) => JSON.parse(json).rows.map((row) => row.dose);
  const now = sh(vuoPlan, ['show', withNew, '--json']);
  assert.equal(JSON.parse(now).rows.length, 393);
  assert.deepEqual(amounts(previousRead), amounts(now));
});
