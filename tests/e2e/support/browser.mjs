// Debian's Chromium driven by playwright-core; never a downloaded browser.
import { mkdtemp, rm } from 'node:fs/promises';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import { chromium } from 'playwright-core';

export const CHROMIUM = process.env.VUO_CHROMIUM ?? '/usr/bin/chromium';

const ARGS = [
  '--headless',
  '--no-sandbox',
  '--disable-gpu',
  '--disable-quic',
  '--no-first-run',
  '--disable-background-networking',
  '--disable-component-update',
  '--disable-sync',
];

export const DEFAULT_VIEWPORT = { width: 1280, height: 860 };

/** A browser on a fresh temporary profile; each of its contexts starts with empty storage. */
export function launchBrowser() {
  return chromium.launch({ executablePath: CHROMIUM, headless: true, args: ARGS });
}

/**
 * A browser on a fresh profile directory of its own. `restart()` closes it
 * and starts it again on the same profile, as the program does between runs,
 * so what the document stored is there again.
 */
export async function openPersistentBrowser({ viewport = DEFAULT_VIEWPORT, locale } = {}) {
  const profile = await mkdtemp(join(tmpdir(), 'vuo-e2e-'));
  const launch = async () => {
    const context = await chromium.launchPersistentContext(profile, {
      executablePath: CHROMIUM,
      headless: true,
      args: ARGS,
      viewport,
      locale,
      // As for every test's context (app.mjs): the tests add scripts of their own.
      bypassCSP: true,
    });
    return { context, page: context.pages()[0] ?? (await context.newPage()) };
  };
  const session = await launch();
  return {
    ...session,
    async restart() {
      await this.context.close();
      Object.assign(this, await launch());
      return this.page;
    },
    async close() {
      await this.context.close();
      await rm(profile, { recursive: true, force: true });
    },
  };
}
