// Writes the first view (src/shell/firstView.tsx) into the document as static
// markup, with the head script that hides its terms gate once agreed: the
// window shows the shell as soon as the document has been read, and the
// script takes the view over once it has run. The document's
// Content-Security-Policy goes first in its head, naming that script.
import { createServer, type Plugin, type UserConfig } from 'vite';
import { contentSecurityPolicy } from './contentSecurityPolicy';

interface FirstViewModule {
  firstViewMarkup(): string;
  termsCheckScript(): string;
}

/** The view's markup and the head script that goes with it. */
interface FirstView {
  markup: string;
  termsScript: string;
}

async function renderFirstView(root: string, define: UserConfig['define']): Promise<FirstView> {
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
    const module = (await server.ssrLoadModule('/src/shell/firstView.tsx')) as FirstViewModule;
    return { markup: module.firstViewMarkup(), termsScript: module.termsCheckScript() };
  } finally {
    await server.close();
  }
}

export function firstViewPlugin(root: string, define: UserConfig['define']): Plugin {
  let view: FirstView | null = null;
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
      const { markup, termsScript } = view;
      const policy = `<meta http-equiv="Content-Security-Policy" content="${contentSecurityPolicy(termsScript)}" />`;
      return html
        .replace('<head>', () => `<head>\n    ${policy}`)
        .replace('<div id="root"></div>', () => `<div id="root">${markup}</div>`)
        .replace('</head>', () => `<script>${termsScript}</script>\n</head>`);
    },
  };
}
