// The document's Content-Security-Policy: only the program's own files run as
// script (its module, the chart's module, the core's WebAssembly) and the one
// inline script of its head, named by its hash. A text of a received file that
// got into the page as markup, or a script sent by another program, does not
// run, and nothing is fetched from anywhere else.
import { createHash } from 'node:crypto';

/** The policy for a document whose only inline script is `inlineScript`. */
export function contentSecurityPolicy(inlineScript: string): string {
  const hash = createHash('sha256').update(inlineScript, 'utf8').digest('base64');
  return [
    "default-src 'none'",
    `script-src 'self' 'wasm-unsafe-eval' 'sha256-${hash}'`,
    // The styles are inline in the document, and React sets style attributes.
    "style-src 'self' 'unsafe-inline'",
    "img-src 'self' data: blob:",
    "font-src 'self' data:",
    "connect-src 'self'",
    "base-uri 'none'",
    "form-action 'none'",
    "object-src 'none'",
  ].join('; ');
}
