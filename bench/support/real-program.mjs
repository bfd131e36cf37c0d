// The real program under an X server of its own, as the benchmarks that time
// a key to the screen drive it: Xvfb, `vuo-host-driver` spoken to in its line
// protocol (tests/host/driver/driver_main.cpp), a bare WebKitGTK window beside
// it for the floor, and `vuo-paint-probe` (tests/host/x11/paint_probe.cpp),
// which presses keys through XTest and follows the repaints through XDamage.
import { spawn, spawnSync } from 'node:child_process';
import { existsSync } from 'node:fs';
import { mkdtemp, rm } from 'node:fs/promises';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import { createInterface } from 'node:readline';

export const PROGRAM_TITLE = 'VUO - Vuoplan';
export const BARE_TITLE = 'bare WebKitGTK window';

/** The programs these benchmarks run, in the build `build`; the process ends when one is missing. */
export function programFiles(build) {
  const bin = (name) => join(build, 'bin', name);
  const files = {
    driver: bin('vuo-host-driver'),
    bare: bin('vuo-bare-window'),
    probe: bin('vuo-paint-probe'),
    fillStore: bin('vuo-bench-fill-store'),
  };
  const missing = Object.values(files).filter((file) => !existsSync(file));
  if (missing.length > 0) {
    console.error(`Missing ${missing.join(', ')}: build first (make build)`);
    process.exit(1);
  }
  return files;
}

/** A fresh home: data, cache and config folders as a run of the program takes them. */
export async function freshHome(prefix = 'vuo-bench-') {
  const path = await mkdtemp(join(tmpdir(), prefix));
  return {
    path,
    environment: {
      XDG_DATA_HOME: join(path, 'data'),
      XDG_CACHE_HOME: join(path, 'cache'),
      XDG_CONFIG_HOME: join(path, 'config'),
    },
    // WebKit's own processes may still be writing their caches as they end.
    remove: () => rm(path, { recursive: true, force: true, maxRetries: 10, retryDelay: 200 }),
  };
}

/** Lines of a child's output as they come, each handed to `take`. */
function onLines(stream, take) {
  createInterface({ input: stream }).on('line', take);
}

/**
 * An X server of its own (1920 × 1080), told apart by the display number it
 * picks; it does not reset when its last client goes, so the next can come.
 */
export async function startXvfb() {
  const server = spawn('Xvfb', ['-displayfd', '3', '-noreset', '-screen', '0', '1920x1080x24', '-nolisten', 'tcp'], {
    stdio: ['ignore', 'ignore', 'pipe', 'pipe'],
  });
  let errors = '';
  server.stderr.on('data', (chunk) => (errors += chunk));
  const number = await new Promise((settle, reject) => {
    let text = '';
    server.stdio[3].on('data', (chunk) => {
      text += chunk;
      if (text.includes('\n')) settle(text.trim());
    });
    server.on('exit', () => reject(new Error(`Xvfb ended:\n${errors}`)));
  });
  const exited = new Promise((settle) => server.on('exit', settle));
  return {
    display: `:${number}`,
    async stop() {
      server.kill('SIGTERM');
      await exited;
    },
  };
}

/** The environment of a WebKitGTK program on `display` with its own home and no session bus. */
export function programEnvironment(display, home, extra = {}) {
  const env = {
    ...process.env,
    ...home.environment,
    DISPLAY: display,
    GDK_BACKEND: 'x11',
    NO_AT_BRIDGE: '1',
    // A bus of its own (none): a running Vuoplan on the desktop is not asked instead.
    DBUS_SESSION_BUS_ADDRESS: `unix:path=${join(home.path, 'no-session-bus')}`,
    ...extra,
  };
  delete env.WAYLAND_DISPLAY;
  return env;
}

/**
 * `vuo-host-driver` on `display` with the home `home`: `event(name)`,
 * `inPage(fn, arg, helpers)` (runs `fn(arg)` in the page with the in-page
 * functions `helpers` in its scope, its awaited value), `pid` and `close()`.
 */
export async function startDriver(driver, display, home) {
  const child = spawn(driver, [], { env: programEnvironment(display, home), stdio: ['pipe', 'pipe', 'pipe'] });
  let errors = '';
  child.stderr.on('data', (chunk) => (errors += chunk));
  const exited = new Promise((settle) => child.on('exit', settle));

  const answers = new Map();
  const events = [];
  let eventWaiter = null;
  onLines(child.stdout, (line) => {
    let message;
    try {
      message = JSON.parse(line);
    } catch {
      return;
    }
    if (message.event) {
      events.push(message);
      eventWaiter?.();
    } else {
      answers.get(message.id)?.(message);
      answers.delete(message.id);
    }
  });
  const failed = (what) => new Error(`${what}\nthe program's standard error:\n${errors}`);

  let lastId = 0;
  const command = (fields, timeoutMs = 120_000) =>
    new Promise((settle, reject) => {
      const id = ++lastId;
      const timer = setTimeout(() => reject(failed(`no answer to ${fields.cmd} within ${timeoutMs} ms`)), timeoutMs);
      answers.set(id, (message) => {
        clearTimeout(timer);
        if (message.ok) settle(message.value);
        else reject(failed(`${fields.cmd} failed: ${message.error}`));
      });
      child.stdin.write(`${JSON.stringify({ ...fields, id })}\n`);
    });

  const host = {
    pid: child.pid,
    /** The next `name` event, waited for up to `timeoutMs`. */
    async event(name, timeoutMs = 60_000) {
      const end = Date.now() + timeoutMs;
      for (;;) {
        const at = events.findIndex((event) => event.event === name);
        if (at >= 0) return events.splice(at, 1)[0];
        if (Date.now() > end) throw failed(`no "${name}" event within ${timeoutMs} ms`);
        await new Promise((wake) => {
          eventWaiter = wake;
          setTimeout(wake, 200);
        });
      }
    },
    inPage(fn, arg, helpers = []) {
      const scope = helpers.map((helper) => `const ${helper.name} = ${helper};`).join('\n');
      return command({ cmd: 'eval', js: `${scope}\nreturn await (${fn})(${JSON.stringify(arg)});` });
    },
    screenshot: (path) => command({ cmd: 'screenshot', path }),
    async close() {
      child.stdin.end();
      const timer = setTimeout(() => child.kill('SIGKILL'), 20_000);
      await exited;
      clearTimeout(timer);
    },
  };
  await host.event('loaded');
  return host;
}

/** `vuo-bare-window` on `display` showing `uri`, painting with the processor as `vuo` does. */
export function startBareWindow(program, display, home, uri) {
  const child = spawn(program, [uri], {
    env: programEnvironment(display, home, { WEBKIT_DISABLE_COMPOSITING_MODE: '1' }),
    stdio: ['ignore', 'ignore', 'pipe'],
  });
  const exited = new Promise((settle) => child.on('exit', settle));
  return {
    pid: child.pid,
    async close() {
      child.kill('SIGTERM');
      await exited;
    },
  };
}

/**
 * `vuo-paint-probe` on `display`: `window(title)` picks the window the other
 * calls work on; `type(text)`, `chord(...keysyms)`; `key(keysym, area,
 * settleMs)` presses a key and answers `{ echoMs, repaints }`, each repaint
 * `[atMs, pixels, x, y, width, height]`.
 */
export function startPaintProbe(program, display) {
  const child = spawn(program, [], { env: { ...process.env, DISPLAY: display }, stdio: ['pipe', 'pipe', 'inherit'] });
  const waiting = [];
  onLines(child.stdout, (line) => waiting.shift()?.(JSON.parse(line)));
  let ended = null;
  const exited = new Promise((settle) => child.on('exit', settle));
  exited.then((status) => {
    ended = `vuo-paint-probe ended (status ${status})`;
    for (const answer of waiting.splice(0)) answer({ error: ended });
  });
  child.stdin.on('error', () => {});
  const ask = (line) =>
    new Promise((settle, reject) => {
      if (ended) return reject(new Error(ended));
      waiting.push((answer) => (answer.error ? reject(new Error(`vuo-paint-probe: ${answer.error}`)) : settle(answer)));
      child.stdin.write(`${line}\n`);
    });
  return {
    window: (title) => ask(`window ${title}`),
    type: (text) => ask(`type ${text}`),
    chord: (...keysyms) => ask(`chord ${keysyms.join(' ')}`),
    key: (keysym, { x, y, width, height }, settleMs = 300) =>
      ask(`key ${keysym} ${Math.round(x)} ${Math.round(y)} ${Math.round(width)} ${Math.round(height)} ${settleMs}`),
    async close() {
      child.stdin.end();
      await exited;
    },
  };
}

/** Runs `measure(probe)` on a bare WebKitGTK window showing `uri` on the X server `x`, once it is drawn. */
export async function withBareWindow(files, x, uri, measure) {
  const home = await freshHome('vuo-bench-floor-');
  const bare = startBareWindow(files.bare, x.display, home, uri);
  const probe = startPaintProbe(files.probe, x.display);
  try {
    await probe.window(BARE_TITLE);
    return await measure(probe);
  } finally {
    await probe.close();
    await bare.close();
    await home.remove();
  }
}

/**
 * Runs `measure(host, probe)` on the program started on the X server `x`
 * with a profile holding one plan of `steps` daily steps at `cut` % a step
 * (vuo-bench-fill-store), once its window is drawn.
 */
export async function withStoredPlan(files, x, { steps, cut }, measure) {
  const home = await freshHome('vuo-bench-plan-');
  const fill = spawnSync(files.fillStore, [home.path, '1', String(steps), cut], { encoding: 'utf8' });
  if (fill.status !== 0) throw new Error(`vuo-bench-fill-store failed:\n${fill.stderr}`);
  const host = await startDriver(files.driver, x.display, home);
  const probe = startPaintProbe(files.probe, x.display);
  try {
    await probe.window(PROGRAM_TITLE);
    return await measure(host, probe);
  } finally {
    await probe.close();
    await host.close();
    await home.remove();
  }
}
