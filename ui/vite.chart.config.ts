// The chart module: Recharts and the taper curve's drawing, built apart from
// the document as one CommonJS text that the document evaluates when the chart
// is first needed. React stays out: the document hands over its own.
import { defineConfig } from 'vite';
import { fileURLToPath } from 'node:url';

export default defineConfig({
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
      fileName: () => 'chartPlot.cjs',
    },
    rollupOptions: {
      external: ['react', 'react-dom', 'react/jsx-runtime'],
      // `exports.default`, as the document's loader reads it.
      output: { exports: 'named' },
    },
  },
});
