// Runs the browser suites (e2e/), several files side by side. Each file
// starts its own Chromium on a profile of its own, serves the document on a
// port of its own and writes its files into temporary folders of its own or
// under names of its own in output/, so files share nothing but the machine.
// A file keeps up to two processors busy (its browser draws while its test
// reads), hence one file per two processors, at most eight, and two on two
// processors, where one file alone leaves them idle while it waits.
// VUO_E2E_JOBS sets the number (`make test-ui JOBS=3` passes its JOBS).
import { spawnSync } from 'node:child_process';
import { availableParallelism } from 'node:os';
import { fileURLToPath } from 'node:url';

const MOST = 8;

const asked = Number.parseInt(process.env.VUO_E2E_JOBS ?? '', 10);
const processors = availableParallelism();
const jobs = asked > 0 ? asked : Math.min(MOST, Math.max(Math.min(2, processors), Math.floor(processors / 2)));

const { status, signal } = spawnSync(
  process.execPath,
  ['--test', `--test-concurrency=${jobs}`, ...process.argv.slice(2), 'e2e/'],
  { cwd: fileURLToPath(new URL('.', import.meta.url)), stdio: 'inherit' },
);
if (signal) process.kill(process.pid, signal);
process.exit(status ?? 1);
