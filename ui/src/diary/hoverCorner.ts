// Where the diary preview stands: beside the pointer, pulled back inside the
// window when it would run past the right or bottom edge.

export const HOVER_MARGIN = 12;
export const HOVER_WIDTH = 380;
export const HOVER_OFFSET = 14;
/** Lines the preview shows at most. */
export const HOVER_LINES = 10;

function isNumber(value: unknown): value is number {
  return typeof value === 'number' && !Number.isNaN(value);
}

/** The preview's top-left corner in window coordinates, for a preview of `lineCount` lines. */
export function hoverCorner(
  pointer: { x: unknown; y: unknown },
  window: { width: unknown; height: unknown },
  lineCount: number,
): { x: number; y: number } {
  let x = isNumber(pointer.x) ? pointer.x + HOVER_OFFSET : HOVER_MARGIN;
  let y = isNumber(pointer.y) ? pointer.y + HOVER_OFFSET : HOVER_MARGIN;
  // Some embedded views report a zero size before their first layout.
  const width = isNumber(window.width) && window.width !== 0 ? window.width : 1024;
  const height = isNumber(window.height) && window.height !== 0 ? window.height : 768;
  if (x + HOVER_WIDTH + HOVER_MARGIN > width) x = Math.max(HOVER_MARGIN, width - HOVER_WIDTH - HOVER_MARGIN);
  const estimatedHeight = Math.min(320, 90 + 22 * lineCount);
  if (y + estimatedHeight + HOVER_MARGIN > height) y = Math.max(HOVER_MARGIN, height - estimatedHeight - HOVER_MARGIN);
  return { x, y };
}
