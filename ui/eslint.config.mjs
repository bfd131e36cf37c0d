// Lint of the interface document. Besides the usual rules, the layers: only
// the core's wrapper (src/core) reaches the generated WebAssembly module and
// its tables, and only the adapters reach the host bridge and the download.
import js from '@eslint/js';
import reactHooks from 'eslint-plugin-react-hooks';
import tseslint from 'typescript-eslint';

const layerRules = (patterns) => ({
  'no-restricted-imports': ['error', { patterns }],
});

const coreInternals = {
  group: ['**/core/generated/*', '**/core/tables', '**/core/index', '*/vuo_core.mjs'],
  message: "The views reach the core through '../core' (its typed wrapper) only.",
};
const adapterInternals = {
  group: ['**/adapters/hostBridge', '**/adapters/downloadTextFile'],
  message: 'The host bridge and the download are used by the adapters only.',
};

export default tseslint.config(
  { ignores: ['src/core/generated/**', 'src/chart/generated/**'] },
  js.configs.recommended,
  ...tseslint.configs.recommended,
  {
    files: ['src/**/*.{ts,tsx}'],
    plugins: { 'react-hooks': reactHooks },
    rules: {
      'react-hooks/rules-of-hooks': 'error',
      'react-hooks/exhaustive-deps': 'error',
      ...layerRules([coreInternals, adapterInternals]),
    },
  },
  {
    files: ['src/core/**'],
    rules: layerRules([adapterInternals]),
  },
  {
    files: ['src/adapters/**'],
    rules: layerRules([coreInternals]),
  },
);
