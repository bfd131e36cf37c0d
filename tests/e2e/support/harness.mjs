// Pieces of the interface document mounted on a blank page (see
// ../harness/harness.tsx), bundled as the document is: React in production.
import { build } from 'esbuild';
import { fileURLToPath } from 'node:url';
import { readProductVersion } from '../../../tools/product-version.mjs';
import { startApp, TERMS_KEY } from './app.mjs';

const ENTRY = fileURLToPath(new URL('../harness/harness.tsx', import.meta.url));
const PAGE =
  '<!doctype html><html lang="en"><head><meta charset="UTF-8"><title>harness</title></head><body><div id="root"></div></body></html>';

let bundled = null;

function bundleHarness() {
  bundled ??= build({
    entryPoints: [ENTRY],
    bundle: true,
    write: false,
    outdir: 'harness-out',
    format: 'iife',
    jsx: 'automatic',
    target: 'es2020',
    define: {
      'process.env.NODE_ENV': '"production"',
      __VUO_PUBLISHER__: JSON.stringify({ videoChannelUrl: null, videoPlatform: '', websiteUrl: null }),
      __VUO_VERSION__: JSON.stringify(readProductVersion()),
    },
    logLevel: 'silent',
  }).then(({ outputFiles }) => ({
    js: outputFiles.find((file) => file.path.endsWith('.js')).text,
    css: outputFiles.find((file) => file.path.endsWith('.css')).text,
  }));
  return bundled;
}

/**
 * A blank page of the test server with the harness loaded as `window.harness`.
 * With `clock`, the page's timers run only when the test advances them.
 */
export async function startHarness(t, { clock = false, agreed = true, ...options } = {}) {
  const app = await startApp(t, { ...options, pages: { '/harness.html': PAGE } });
  if (clock) await app.page.clock.install();
  await app.page.goto(`${app.server.url}harness.html`);
  if (agreed) await app.page.evaluate((key) => localStorage.setItem(key, 'yes'), TERMS_KEY);
  const { js, css } = await bundleHarness();
  await app.page.addStyleTag({ content: css });
  await app.page.addScriptTag({ content: js });
  // From here on the page's time moves only when the test moves it.
  if (clock) await app.page.clock.pauseAt(Date.now() + 60_000);
  return app;
}
