#!/usr/bin/env node
// Start-up of the interface document in Chromium: time from navigation to
// the first drawing of the plan list (the page's own performance marks), and
// the sizes of the document and the files beside it.
//
// Usage: node bench/ui-startup.mjs [runs]   (after `npm run build --workspace ui`)
import { existsSync, readFileSync } from 'node:fs';
import { brotliCompressSync, constants } from 'node:zlib';
import { launchBrowser } from '../tests/e2e/support/browser.mjs';
import { DIST_DIR, serveDist } from '../tests/e2e/support/server.mjs';

const RUNS = Number(process.argv[2] ?? 15);
// The browser's first paint with content, then the pages' own marks.
const MARKS = ['first-contentful-paint', 'vuo:shell-drawn', 'vuo:plan-list-drawn', 'empty-page-frame'];
// The floor: a page with nothing on it, marked at its first frame.
const EMPTY_PAGE =
  '<!doctype html><title>empty</title><p>empty</p>' +
  "<script>requestAnimationFrame(() => performance.mark('empty-page-frame'))</script>";
const TARGET_MS = 150;
const TARGET_RATIO = 1.6;
const QUIET_MS = 2500;

// The document and the built files beside it, raw and Brotli-compressed as
// the host embeds them.
const FILES = ['index.html', 'app.js', 'vuo_core.wasm', 'chart-plot.js'];

function sizes() {
  return FILES.map((name) => {
    const bytes = readFileSync(`${DIST_DIR}${name}`);
    const brotli = brotliCompressSync(bytes, {
      params: {
        [constants.BROTLI_PARAM_QUALITY]: 11,
        [constants.BROTLI_PARAM_SIZE_HINT]: bytes.length,
      },
    });
    return { name, raw: bytes.length, brotli: brotli.length };
  });
}

function summary(values) {
  const sorted = [...values].sort((a, b) => a - b);
  const at = (q) => sorted[Math.min(sorted.length - 1, Math.floor(q * sorted.length))];
  return `median ${at(0.5).toFixed(1)} ms, min ${sorted[0].toFixed(1)} ms, p90 ${at(0.9).toFixed(1)} ms`;
}

/** The marks `url` reached, each named `${label}: ${mark}`. */
async function measure(browser, url, label) {
  const context = await browser.newContext();
  // A usual start: the terms were agreed to before.
  await context.addInitScript(() => localStorage.setItem('vuo_eula_accepted_v1', 'yes'));
  const page = await context.newPage();
  await page.goto(url);
  // Asking the page anything makes Playwright compile its own helper script in
  // it, on the same thread as the start being measured: stay quiet until the
  // start is surely over, then read the marks.
  await page.waitForTimeout(QUIET_MS);
  await page
    .waitForFunction(
      () =>
        performance.getEntriesByName('vuo:plan-list-drawn').length +
          performance.getEntriesByName('empty-page-frame').length >
        0,
      null,
      { timeout: 3000 },
    )
    .catch(() => {});
  const times = await page.evaluate(
    ({ names, label }) => {
      const result = {};
      for (const name of names) {
        const mark = performance.getEntriesByName(name)[0];
        if (mark) result[`${label}: ${name}`] = mark.startTime;
      }
      return result;
    },
    { names: MARKS, label },
  );
  await context.close();
  return times;
}

async function main() {
  if (!existsSync(`${DIST_DIR}index.html`)) {
    console.error(`No dist/index.html: run "npm run build --workspace ui" first`);
    process.exit(1);
  }
  for (const { name, raw, brotli } of sizes()) {
    console.log(`dist/${name}: ${raw} bytes raw, ${brotli} bytes Brotli (quality 11)`);
  }

  const server = await serveDist({ pages: { '/empty.html': EMPTY_PAGE } });
  const browser = await launchBrowser();
  try {
    await measure(browser, server.url, 'document'); // warm-up: the browser's own first start
    const runs = [];
    for (let i = 0; i < RUNS; i++) {
      runs.push({
        ...(await measure(browser, server.url, 'document')),
        ...(await measure(browser, `${server.url}empty.html`, 'empty page')),
      });
    }
    const valuesOf = (name) => runs.map((run) => run[name]).filter((value) => value !== undefined);
    console.log(`start-up in Chromium, ${RUNS} runs, time from navigation:`);
    for (const name of [...new Set(runs.flatMap((run) => Object.keys(run)))]) {
      console.log(`  ${name}: ${summary(valuesOf(name))}`);
    }
    const median = (name) => {
      const values = valuesOf(name);
      return values.length > 0 ? [...values].sort((a, b) => a - b)[Math.floor(values.length / 2)] : undefined;
    };
    const planList = median('document: vuo:plan-list-drawn');
    const emptyPage = median('empty page: empty-page-frame');
    if (planList === undefined) console.log('  the plan list was not drawn');
    else if (emptyPage !== undefined) {
      const ratio = planList / emptyPage;
      const met = planList <= TARGET_MS || ratio <= TARGET_RATIO;
      console.log(
        `  target: plan list within ${TARGET_MS} ms or ${TARGET_RATIO} × the empty page's first frame ` +
          `(medians: ${planList.toFixed(1)} ms, ${ratio.toFixed(2)} ×): ${met ? 'met' : 'NOT met'}`,
      );
    }
  } finally {
    await browser.close();
    await server.close();
  }
}

await main();
