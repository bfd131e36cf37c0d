import type { KeyboardEvent } from 'react';
import { isTextEntry } from '../shell/focusable';

/**
 * The Menu key or Shift+F10 on a cell's box: the keyboard's right-click.
 * In an entry they stay the entry's own (its menu of copy and paste).
 */
export function isMenuKey(event: KeyboardEvent): boolean {
  if (isTextEntry(event.target)) return false;
  return event.key === 'ContextMenu' || (event.key === 'F10' && event.shiftKey);
}

/** Where a menu opened by key stands: under the focused box, at its left. */
export function menuPlace(event: KeyboardEvent): { x: number; y: number } {
  const rect = (event.target as Element).getBoundingClientRect();
  return { x: rect.left, y: rect.bottom };
}
