// Performance marks of the start, read by the start-up benchmark.

export const SHELL_DRAWN = 'vuo:shell-drawn';
export const PLAN_LIST_DRAWN = 'vuo:plan-list-drawn';

export function markOnce(name: string): void {
  if (performance.getEntriesByName(name, 'mark').length === 0) performance.mark(name);
}
