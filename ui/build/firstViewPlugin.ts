// Writes the first view (src/shell/firstView.tsx) into the document as static
// markup, with the head script that hides its terms gate once agreed, and
// starts the document's script only after the browser has drawn that view: a
// module script would otherwise be compiled and run as soon as the document
// has been read, before anything is drawn, and the web view would show its
// first frame only once React and the core had taken the processor.
import { createServer, type Plugin, type UserConfig } from 'vite';

const MODULE_SCRIPT = '<script type="module" crossorigin>';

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

// The script waits, as text, until the first frame has been shown (the second
// animation frame waits for it); if no frame comes (a hidden window) it starts
// after a second anyway.
const STARTER =
  '(function(){var started=false;function start(){if(started)return;started=true;' +
  'var text=document.getElementById("vuo-script"),script=document.createElement("script");' +
  'script.type="module";script.textContent=text.textContent;text.remove();document.body.appendChild(script)}' +
  'requestAnimationFrame(function(){requestAnimationFrame(function(){setTimeout(start,0)})});' +
  'setTimeout(start,1000)})()';

function scriptAfterFirstFrame(html: string): string {
  const start = html.indexOf(MODULE_SCRIPT);
  if (start < 0) throw new Error('first view: the document has no module script');
  const end = html.indexOf('</script>', start) + '</script>'.length;
  const code = html.slice(start + MODULE_SCRIPT.length, end - '</script>'.length);
  const rest = html.slice(0, start) + html.slice(end);
  const deferred = `<script type="text/x-vuo-module" id="vuo-script">${code}</script>\n<script>${STARTER}</script>`;
  // A function, not a string: `$` sequences in the script are no patterns.
  return rest.replace('</body>', () => `${deferred}\n</body>`);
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
      return html
        .replace('<div id="root"></div>', () => `<div id="root">${markup}</div>`)
        .replace('</head>', () => `<script>${termsScript}</script>\n</head>`);
    },
    generateBundle: {
      order: 'post',
      handler(_, bundle) {
        const document = bundle['index.html'];
        if (document?.type !== 'asset' || typeof document.source !== 'string') return;
        document.source = scriptAfterFirstFrame(document.source);
      },
    },
  };
}
