// Lint of the interface document. Besides the usual rules, the layers: only
// the core's wrapper (src/core) reaches the generated WebAssembly module and
// its tables, only the adapters reach the host bridge and the download, and
// only the entry (src/main.tsx) starts the core.
import js from '@eslint/js';
import reactHooks from 'eslint-plugin-react-hooks';
import tseslint from 'typescript-eslint';

const coreInternals = {
  imports: [
    {
      group: ['**/core/generated/*', '**/core/tables', '**/core/index', '*/vuo_core.mjs'],
      message: "The views reach the core through '../core' (its typed wrapper) only.",
    },
  ],
  // A module loaded later is still the generated core: the same rule for import().
  syntax: ['ImportExpression > Literal[value=%s]', 'ImportExpression TemplateElement[value.raw=%s]'].map(
    (selector) => ({
      selector: selector.replace('%s', '/core\\/generated\\/|vuo_core/'),
      message: "Only the core's wrapper (src/core) loads the generated module.",
    }),
  ),
};
const adapterInternals = {
  imports: [
    {
      group: ['**/adapters/hostBridge', '**/adapters/downloadTextFile'],
      message: 'The host bridge and the download are used by the adapters only.',
    },
  ],
  properties: ['window', 'globalThis', 'self'].map((object) => ({
    object,
    property: 'vuoHost',
    message: 'The host bridge is reached through the adapters (src/adapters) only.',
  })),
  globals: [{ name: 'vuoHost', message: 'The host bridge is reached through the adapters (src/adapters) only.' }],
};
const coreStart = {
  imports: [
    {
      group: ['**/core', '**/core/index'],
      importNames: ['loadCore'],
      message: 'The core is started once, by the entry (src/main.tsx).',
    },
  ],
};

// One layer's rules from the boundaries it must keep. A later block replaces
// a rule's list, so each block names every boundary that holds in it; a rule
// with an empty list is off (a severity alone would keep the earlier list).
const layerRules = (...boundaries) => {
  const rule = (key) => {
    const entries = boundaries.flatMap((boundary) => boundary[key] ?? []);
    return entries.length ? ['error', ...entries] : 'off';
  };
  return {
    'no-restricted-imports': ['error', { patterns: boundaries.flatMap((boundary) => boundary.imports) }],
    'no-restricted-syntax': rule('syntax'),
    'no-restricted-properties': rule('properties'),
    'no-restricted-globals': rule('globals'),
  };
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
      ...layerRules(coreInternals, adapterInternals, coreStart),
    },
  },
  {
    files: ['src/main.tsx'],
    rules: layerRules(coreInternals, adapterInternals),
  },
  {
    files: ['src/core/**'],
    rules: layerRules(adapterInternals),
  },
  {
    files: ['src/adapters/**'],
    rules: layerRules(coreInternals, coreStart),
  },
);
