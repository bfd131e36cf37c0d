// Performance marks of the start, read by the start-up benchmarks: in
// Chromium from the page, in the desktop host from the console line that
// gives each mark's wall-clock time (the host writes the console to its output
// when asked to).

export const SHELL_DRAWN = 'vuo:shell-drawn';
export const PLAN_LIST_DRAWN = 'vuo:plan-list-drawn';

export function markOnce(name: string): void {
  if (performance.getEntriesByName(name, 'mark').length > 0) return;
  const mark = performance.mark(name);
  console.info(`${name} at ${Math.round(performance.timeOrigin + mark.startTime)}`);
}
