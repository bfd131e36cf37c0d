// Emits built files unchanged beside the document (see src/besideDocument.ts).
import { readFileSync } from 'node:fs';
import type { Plugin } from 'vite';

/** `files` maps each output name to the built file it copies. */
export function besideDocumentPlugin(files: Record<string, string>): Plugin {
  return {
    name: 'vuo-beside-document',
    generateBundle() {
      for (const [fileName, source] of Object.entries(files)) {
        this.emitFile({ type: 'asset', fileName, source: readFileSync(source) });
      }
    },
  };
}
