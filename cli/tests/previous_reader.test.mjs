// A file as this version writes it (check-ins, an end line), read by the
// version before check-ins existed: the reader of that commit is taken from
// the repository's history and built, and must read the file exactly as the
// same file without its comment lines.
import { test } from 'node:test';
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

test('the previous version imports a file with check-ins and an end line as the same file without its comment lines', (t) => {
  const dir = mkdtempSync(join(tmpdir(), 'vuo-previous-'));
  t.after(() => rmSync(dir, { recursive: true, force: true }));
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
  const previous = join(build, 'bin', 'vuo-plan');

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
  const without = join(dir, 'without.vuo');
  writeFileSync(withCheckIns, written);
  writeFileSync(
    without,
    written
      .split('\n')
      .filter((line) => !line.startsWith('#'))
      .join('\n'),
  );

  const previousRead = sh(previous, ['show', withCheckIns, '--json']);
  assert.equal(previousRead, sh(previous, ['show', without, '--json']));
  assert.equal(JSON.parse(previousRead).rows.length, 54);
  // This version reads the check-ins from the same file.
  assert.equal(JSON.parse(sh(vuoPlan, ['checkins', '--file', withCheckIns, '--json'])).length, 2);
});
