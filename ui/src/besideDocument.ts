// Files served beside the interface document rather than inside it: inside,
// the HTML parser would have to read them (and the core's binary be decoded
// from base64) before the first view could be drawn, and a script read apart
// from the document is compiled while the document is read.

/** The interface's script, a module the document loads. */
export const DOCUMENT_SCRIPT_FILE = 'app.js';

/** The core's WebAssembly binary, fetched and compiled while the script starts. */
export const CORE_BINARY_FILE = 'vuo_core.wasm';
/** The chart's drawing code, fetched when the chart is first needed. */
export const CHART_PLOT_FILE = 'chart-plot.js';
