// Performance marks around the core's part of a table edit and of reading
// the rows, read by the table-edit benchmarks (bench/) to tell the core's
// time from the drawing's. Each mark replaces the one before, so none pile up.

export const CORE_CALL = 'vuo:table-core-call';
export const ROWS_READ = 'vuo:table-rows-read';

export function marked<T>(name: string, run: () => T): T {
  performance.clearMarks(`${name}-start`);
  performance.clearMarks(`${name}-end`);
  performance.mark(`${name}-start`);
  try {
    return run();
  } finally {
    performance.mark(`${name}-end`);
  }
}
