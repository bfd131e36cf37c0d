// The chart module: Recharts and the taper curve's drawing, built apart from
// the document as one ES module that the document imports when the chart is
// first needed. React stays out: the document hands over its own, to the
// module's one function (the CommonJS text of the build inside it). Imported,
// not evaluated from text, the chart needs no 'unsafe-eval' in the document's
// Content-Security-Policy.
import { defineConfig, type Plugin } from 'vite';
import { fileURLToPath } from 'node:url';

const asModule: Plugin = {
  name: 'vuo-chart-as-module',
  generateBundle(_, bundle) {
    for (const chunk of Object.values(bundle)) {
      if (chunk.type !== 'chunk') continue;
      chunk.code =
        'export default function chartPlot(require) {\n' +
        'const module = { exports: {} }, exports = module.exports;\n' +
        `${chunk.code}\nreturn module.exports;\n}\n`;
    }
  },
};

export default defineConfig({
  plugins: [asModule],
  publicDir: false,
  esbuild: { jsx: 'automatic' },
  // Library builds leave process.env to their user; this text has no other user.
  define: { 'process.env.NODE_ENV': JSON.stringify('production') },
  build: {
    outDir: fileURLToPath(new URL('src/chart/generated', import.meta.url)),
    emptyOutDir: true,
    target: 'es2020',
    minify: 'esbuild',
    reportCompressedSize: false,
    lib: {
      entry: fileURLToPath(new URL('src/chart/ChartPlot.tsx', import.meta.url)),
      formats: ['cjs'],
      fileName: () => 'chartPlot.mjs',
    },
    rollupOptions: {
      external: ['react', 'react-dom', 'react/jsx-runtime'],
      // `exports.default`, as the document's loader reads it.
      output: { exports: 'named' },
    },
  },
});
