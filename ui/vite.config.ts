import { defineConfig } from 'vite';
import { viteSingleFile } from 'vite-plugin-singlefile';
import { fileURLToPath } from 'node:url';
import { publisherFromEnv } from './build/publisherSetting';

const outDir = fileURLToPath(new URL('../dist', import.meta.url));

export default defineConfig({
  // Relative paths: the host serves the document from its own origin root,
  // the tests from a loopback server.
  base: './',
  publicDir: 'public',
  define: {
    __VUO_PUBLISHER__: JSON.stringify(publisherFromEnv(process.env)),
  },
  // React's automatic JSX runtime through esbuild; no React plugin needed.
  esbuild: { jsx: 'automatic' },
  build: {
    outDir,
    emptyOutDir: true,
    target: 'es2020',
    // One self-contained document: the host embeds it as a single file.
    assetsInlineLimit: Number.MAX_SAFE_INTEGER,
    cssCodeSplit: false,
    reportCompressedSize: false,
  },
  plugins: [viteSingleFile({ removeViteModuleLoader: true })],
});
