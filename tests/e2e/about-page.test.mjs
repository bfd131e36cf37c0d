import assert from 'node:assert/strict';
import { execFile } from 'node:child_process';
import { mkdtemp, rm } from 'node:fs/promises';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import { describe, test } from 'node:test';
import { fileURLToPath } from 'node:url';
import { promisify } from 'node:util';
import { readProductVersion } from '../../tools/product-version.mjs';
import { screenshot, startAgreed, useBrowser } from './support/app.mjs';
import { eventually, eventuallyAttribute, eventuallyCount } from './support/eventually.mjs';

useBrowser();

const UI_DIR = fileURLToPath(new URL('../../ui/', import.meta.url));
const VITE = fileURLToPath(new URL('../../node_modules/vite/bin/vite.js', import.meta.url));

/** Builds the document into a temporary folder with the given build environment. */
async function buildWith(t, env) {
  const outDir = await mkdtemp(join(tmpdir(), 'vuo-dist-'));
  t.after(() => rm(outDir, { recursive: true, force: true }));
  await promisify(execFile)(
    process.execPath,
    [VITE, 'build', '--outDir', outDir, '--emptyOutDir', '--logLevel', 'error'],
    {
      cwd: UI_DIR,
      env: { ...process.env, ...env },
    },
  );
  return `${outDir}/`;
}

async function openAbout(t, options) {
  const app = await startAgreed(t, options);
  await app.page.getByRole('tab', { name: 'About' }).click();
  await app.page.getByRole('heading', { name: 'About', exact: true }).waitFor();
  return app.page;
}

const moreInfo = (page) => page.locator('section', { hasText: 'More info & tutorials' });

describe('About page', () => {
  test('its texts, and the links as plain text while no address is set', async (t) => {
    const page = await openAbout(t);
    await screenshot(page, 'about-page', { fullPage: true });
    await eventuallyAttribute(page.getByRole('img', { name: 'VUO logo' }), 'src', 'vuo-logo.png');
    await page.getByText('A local planner for slow, gradual tapers.', { exact: true }).waitFor();
    const important = page.locator('section', { hasText: 'Important' });
    await eventually(
      () => important.locator('strong').allInnerTexts(),
      ['not medical advice', 'You use this tool at your own risk.', 'no responsibility'],
    );
    const backup = page.locator('section', { hasText: 'Backup recommendation' });
    await eventually(() => backup.locator('strong').allInnerTexts(), ['exporting', 'printing']);
    await eventually(
      () => backup.evaluate((box) => [getComputedStyle(box).backgroundColor, getComputedStyle(box).color].join(' ')),
      'rgb(255, 247, 237) rgb(124, 45, 18)',
    );
    await eventually(
      () => moreInfo(page).locator('li').allInnerTexts(),
      ['Video channel: not included in this version', 'Website: not included in this version'],
    );
    await eventuallyCount(page.locator('main a'), 0);
    await page.getByText(`Version ${readProductVersion().shown}`, { exact: true }).waitFor();
  });

  test('with the publisher addresses set at build time, the links open a new window without referrer', async (t) => {
    const root = await buildWith(t, {
      VUO_VIDEO_CHANNEL_URL: 'https://video.example.org/@vuoplan/',
      VUO_VIDEO_PLATFORM: 'ExampleTube',
      VUO_WEBSITE_URL: 'https://www.example.org',
    });
    const page = await openAbout(t, { root });
    await eventually(
      () => moreInfo(page).locator('li').allInnerTexts(),
      ['ExampleTube: video.example.org/@vuoplan', 'Website: example.org'],
    );
    const links = () =>
      moreInfo(page)
        .locator('a')
        .evaluateAll((all) => all.map((a) => [a.getAttribute('href'), a.target, a.rel]));
    await eventually(links, [
      ['https://video.example.org/@vuoplan/', '_blank', 'noreferrer noopener'],
      ['https://www.example.org/', '_blank', 'noreferrer noopener'],
    ]);
  });

  test('an address that is not a web address stops the build', async (t) => {
    await assert.rejects(
      buildWith(t, { VUO_WEBSITE_URL: 'javascript:alert(1)' }),
      /VUO_WEBSITE_URL must be an http\(s\) address/,
    );
    await assert.rejects(
      buildWith(t, { VUO_VIDEO_CHANNEL_URL: 'example.org' }),
      /VUO_VIDEO_CHANNEL_URL is not an address/,
    );
  });
});
