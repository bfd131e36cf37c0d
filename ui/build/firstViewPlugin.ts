// Writes the first view (src/shell/firstView.tsx) into the document as static
// markup, with the head script that hides its terms gate once agreed, and puts
// the document's script after the markup: the browser draws the first view
// before it has read the script. (A module script runs after the whole
// document has been read wherever it stands.)
import { createServer, type Plugin, type UserConfig } from 'vite';

const MODULE_SCRIPT = '<script type="module" crossorigin>';

interface FirstView {
  firstViewMarkup(): string;
  termsCheckScript(): string;
}

async function renderFirstView(root: string, define: UserConfig['define']): Promise<FirstView & { markup: string }> {
  const server = await createServer({
    configFile: false,
    root,
    define,
    logLevel: 'error',
    appType: 'custom',
    esbuild: { jsx: 'automatic' },
    server: { middlewareMode: true, hmr: false, watch: null },
  });
  try {
    const view = (await server.ssrLoadModule('/src/shell/firstView.tsx')) as FirstView;
    return { ...view, markup: view.firstViewMarkup() };
  } finally {
    await server.close();
  }
}

function scriptAfterBody(html: string): string {
  const start = html.indexOf(MODULE_SCRIPT);
  if (start < 0) throw new Error('first view: the document has no module script');
  const end = html.indexOf('</script>', start) + '</script>'.length;
  const script = html.slice(start, end);
  const rest = html.slice(0, start) + html.slice(end);
  // A function, not a string: `$` sequences in the script are no patterns.
  return rest.replace('</body>', () => `${script}\n</body>`);
}

export function firstViewPlugin(root: string, define: UserConfig['define']): Plugin {
  let view: (FirstView & { markup: string }) | null = null;
  return {
    name: 'vuo-first-view',
    apply: 'build',
    enforce: 'post',
    async buildStart() {
      view = await renderFirstView(root, define);
    },
    transformIndexHtml(html) {
      if (!view) throw new Error('first view: not rendered');
      if (!html.includes('<div id="root"></div>')) throw new Error('first view: no empty #root');
      const markup = view.markup;
      return html
        .replace('<div id="root"></div>', () => `<div id="root">${markup}</div>`)
        .replace('</head>', () => `<script>${view?.termsCheckScript()}</script>\n</head>`);
    },
    generateBundle: {
      order: 'post',
      handler(_, bundle) {
        const document = bundle['index.html'];
        if (document?.type !== 'asset' || typeof document.source !== 'string') return;
        document.source = scriptAfterBody(document.source);
      },
    },
  };
}
