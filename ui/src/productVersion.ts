// The program's version, written once in CMake's project(VERSION) and carried
// into the document by its build (tools/product-version.mjs, vite.config.ts).
declare const __VUO_VERSION__: { full: string; shown: string };

/** The version as the pages show it: major and minor ("1.1"). */
export const SHOWN_VERSION: string = __VUO_VERSION__.shown;
