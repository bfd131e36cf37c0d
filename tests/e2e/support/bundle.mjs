// Bundles modules of ui/src with esbuild, for tests of plain functions that
// draw nothing: imported into Node, or put into a browser page.
import { build } from 'esbuild';
import { fileURLToPath } from 'node:url';

const UI_SRC = fileURLToPath(new URL('../../../ui/src/', import.meta.url));

async function bundle(contents, format, globalName) {
  const result = await build({
    stdin: { contents, resolveDir: UI_SRC, loader: 'ts', sourcefile: 'test-entry.ts' },
    bundle: true,
    write: false,
    format,
    globalName,
    platform: 'browser',
    target: 'es2020',
    logLevel: 'silent',
  });
  return result.outputFiles[0].text;
}

/** The module at ui/src/`path`, imported into this Node process. */
export async function importUiModule(path) {
  const code = await bundle(`export * from './${path}';`, 'esm');
  return import(`data:text/javascript;base64,${Buffer.from(code).toString('base64')}`);
}

/** Adds the exports of the modules at ui/src/`paths` to the page as the global `vuoTest`. */
export async function addUiModules(page, paths) {
  const code = await bundle(paths.map((path) => `export * from './${path}';`).join('\n'), 'iife', 'vuoTest');
  await page.addScriptTag({ content: code });
}
