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

/**
 * A browser with its own fresh profile. `restart()` closes it and starts it
 * again on the same profile, as the program does between runs, so what the
 * document stored is there again.
 */
export async function openBrowser({ viewport = { width: 1280, height: 860 } } = {}) {
  const profile = await mkdtemp(join(tmpdir(), 'vuo-e2e-'));
  const launch = () =>
    chromium.launchPersistentContext(profile, {
      executablePath: CHROMIUM,
      headless: true,
      args: ARGS,
      viewport,
    });
  const session = { context: await launch() };
  session.page = session.context.pages()[0] ?? (await session.context.newPage());
  session.restart = async () => {
    await session.context.close();
    session.context = await launch();
    session.page = session.context.pages()[0] ?? (await session.context.newPage());
    return session.page;
  };
  session.close = async () => {
    await session.context.close();
    await rm(profile, { recursive: true, force: true });
  };
  return session;
}
