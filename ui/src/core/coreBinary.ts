// The core's WebAssembly binary, beside the document: fetched and compiled
// once, off the main thread where the browser can, starting as early as the
// script does so that it is ready when the views ask for the core.
import { CORE_BINARY_FILE } from '../besideDocument';

let compiled: Promise<WebAssembly.Module> | null = null;

export function compileCoreBinary(): Promise<WebAssembly.Module> {
  compiled ??= (async () => {
    const response = await fetch(CORE_BINARY_FILE);
    if (!response.ok) throw new Error(`The core (${CORE_BINARY_FILE}) could not be read: ${response.status}`);
    // Streaming compilation needs the binary's own content type.
    const streams = response.headers.get('Content-Type')?.startsWith('application/wasm') ?? false;
    if (streams && typeof WebAssembly.compileStreaming === 'function') return WebAssembly.compileStreaming(response);
    return WebAssembly.compile(await response.arrayBuffer());
  })();
  return compiled;
}
