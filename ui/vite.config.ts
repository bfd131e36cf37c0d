import { defineConfig } from 'vite';
import { viteSingleFile } from 'vite-plugin-singlefile';
import { fileURLToPath } from 'node:url';
import { besideDocumentPlugin } from './build/besideDocumentPlugin';
import { firstViewPlugin } from './build/firstViewPlugin';
import { publisherFromEnv } from './build/publisherSetting';
import { readProductVersion } from '../tools/product-version.mjs';
import { CHART_PLOT_FILE, CORE_BINARY_FILE, DOCUMENT_SCRIPT_FILE } from './src/besideDocument';

const outDir = fileURLToPath(new URL('../dist', import.meta.url));
const built = (path: string) => fileURLToPath(new URL(path, import.meta.url));
const define = {
  __VUO_PUBLISHER__: JSON.stringify(publisherFromEnv(process.env)),
  __VUO_VERSION__: JSON.stringify(readProductVersion()),
};

export default defineConfig({
  // Relative paths: the host serves the document from its own origin root,
  // the tests from a loopback server.
  base: './',
  publicDir: 'public',
  define,
  // React's automatic JSX runtime through esbuild; no React plugin needed.
  esbuild: { jsx: 'automatic' },
  build: {
    outDir,
    emptyOutDir: true,
    target: 'es2020',
    // The document carries its styles; its script, the core's binary and the
    // chart's code are files beside it.
    assetsInlineLimit: Number.MAX_SAFE_INTEGER,
    cssCodeSplit: false,
    reportCompressedSize: false,
    // One script, loaded by the document itself: nothing to preload.
    modulePreload: false,
    rollupOptions: { output: { entryFileNames: DOCUMENT_SCRIPT_FILE } },
  },
  plugins: [
    viteSingleFile({ inlinePattern: ['*.css'] }),
    besideDocumentPlugin({
      [CORE_BINARY_FILE]: built('src/core/generated/vuo_core.wasm'),
      [CHART_PLOT_FILE]: built('src/chart/generated/chartPlot.mjs'),
    }),
    firstViewPlugin(built('.'), define),
  ],
});
