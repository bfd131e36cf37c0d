// A loopback HTTP server for the built document, for tests and benchmarks
// only: the document fetches i18n.json relative to itself, which file://
// does not allow. Listens on 127.0.0.1 on a random port.
import { createServer } from 'node:http';
import { readFile } from 'node:fs/promises';
import { extname, join, normalize, sep } from 'node:path';
import { fileURLToPath } from 'node:url';

function deferred() {
  let resolve;
  const promise = new Promise((settle) => (resolve = settle));
  return { promise, resolve };
}

export const DIST_DIR = fileURLToPath(new URL('../../../dist/', import.meta.url));

const TYPES = {
  '.html': 'text/html; charset=utf-8',
  '.json': 'application/json; charset=utf-8',
  '.png': 'image/png',
  '.ico': 'image/x-icon',
  '.js': 'text/javascript; charset=utf-8',
  '.wasm': 'application/wasm',
};

/**
 * Serves `root`. `missing` names paths answered with 404; `held` names paths
 * whose answer waits until `release(path)` is called; `pages` maps further
 * paths to HTML texts served as they are.
 */
export async function serveDist({ root = DIST_DIR, missing = [], held = [], pages = {} } = {}) {
  const gates = new Map(held.map((path) => [path, deferred()]));
  const requests = [];
  const server = createServer(async (request, response) => {
    const path = decodeURIComponent(new URL(request.url, 'http://127.0.0.1').pathname);
    requests.push(path);
    const name = path === '/' ? '/index.html' : path;
    const file = normalize(join(root, name));
    if (missing.includes(name) || !file.startsWith(normalize(root + sep))) {
      response.writeHead(404).end();
      return;
    }
    await gates.get(name)?.promise;
    if (Object.hasOwn(pages, name)) {
      response.writeHead(200, { 'Content-Type': TYPES['.html'] }).end(pages[name]);
      return;
    }
    try {
      const body = await readFile(file);
      response.writeHead(200, { 'Content-Type': TYPES[extname(file)] ?? 'application/octet-stream' });
      response.end(body);
    } catch {
      response.writeHead(404).end();
    }
  });
  await new Promise((resolve) => server.listen(0, '127.0.0.1', resolve));
  const { port } = server.address();
  return {
    url: `http://127.0.0.1:${port}/`,
    requests,
    release: (path) => gates.get(path)?.resolve(),
    close: () =>
      new Promise((resolve) => {
        for (const gate of gates.values()) gate.resolve();
        server.closeAllConnections();
        server.close(resolve);
      }),
  };
}
