// Starts the built document in a browser for one test, and cleans up after it.
import { existsSync } from 'node:fs';
import { mkdir } from 'node:fs/promises';
import { after, before } from 'node:test';
import { fileURLToPath } from 'node:url';
import { DEFAULT_VIEWPORT, launchBrowser, openPersistentBrowser } from './browser.mjs';
import { DIST_DIR, serveDist } from './server.mjs';

export const OUTPUT_DIR = fileURLToPath(new URL('../../output/', import.meta.url));
export const TERMS_KEY = 'vuo_eula_accepted_v1';

if (!existsSync(`${DIST_DIR}index.html`)) {
  throw new Error(`No built document in ${DIST_DIR}: run "npm run build --workspace ui" first`);
}

let shared = null;

/** One browser for the tests of a file; each test gets a fresh context (empty storage) of it. */
export function useBrowser() {
  before(async () => {
    shared = await launchBrowser();
  });
  after(async () => {
    await shared?.close();
    shared = null;
  });
}

/**
 * Serves dist/ (or `root`) and opens a page on a fresh context, in the
 * browser's `locale` when one is given ("de-DE"), with `deviceScaleFactor`
 * 2 for a window zoomed to 200 %, `colorScheme` 'dark' for a desktop in a
 * dark theme. With `persistent`, the
 * browser has a profile directory of its own and `restart()` starts it
 * again on that profile (the program's next start). Console messages and
 * page errors of the document are kept in `messages`.
 */
export async function startApp(
  t,
  {
    missing,
    held,
    root,
    pages,
    viewport = DEFAULT_VIEWPORT,
    deviceScaleFactor,
    locale,
    colorScheme,
    initScript,
    persistent,
  } = {},
) {
  if (!persistent && !shared) throw new Error('call useBrowser() in the test file');
  const server = await serveDist({ missing, held, root, pages });
  t.after(() => server.close());
  let session;
  if (persistent) {
    session = await openPersistentBrowser({ viewport, locale });
  } else {
    // The tests add their own scripts to the page, which the document's
    // policy would refuse; the host's tests run the document under it.
    const context = await shared.newContext({ viewport, deviceScaleFactor, locale, colorScheme, bypassCSP: true });
    session = { context, page: await context.newPage(), close: () => context.close() };
  }
  t.after(() => session.close());
  const messages = [];
  const prepare = async () => {
    session.page.on('console', (message) => messages.push(`${message.type()}: ${message.text()}`));
    session.page.on('pageerror', (error) => messages.push(`pageerror: ${error.message}`));
    if (initScript) await session.context.addInitScript(initScript);
  };
  await prepare();
  return {
    server,
    messages,
    get page() {
      return session.page;
    },
    open: () => session.page.goto(server.url),
    restart: async () => {
      await session.restart();
      await prepare();
      await session.page.goto(server.url);
      return session.page;
    },
  };
}

/** Opens the document with the terms already agreed to, as on every start after the first. */
export async function startAgreed(t, options) {
  const app = await startApp(t, options);
  await app.open();
  await app.page.evaluate((key) => localStorage.setItem(key, 'yes'), TERMS_KEY);
  await app.page.reload();
  return app;
}

export async function screenshot(page, name, options = {}) {
  await mkdir(OUTPUT_DIR, { recursive: true });
  await page.screenshot({ path: `${OUTPUT_DIR}${name}.png`, ...options });
}
