import { isTextEntry } from './focusable';

/**
 * The plan's undo or redo asked by a key press: Ctrl+Z, Ctrl+Shift+Z or
 * Ctrl+Y. Not in a text field, whose own undo of its typing stays its own,
 * and not while a dialog holds the page.
 */
export function historyKey(event: KeyboardEvent): 'undo' | 'redo' | null {
  if (!event.ctrlKey || event.altKey || event.metaKey || event.defaultPrevented || event.isComposing) return null;
  if (isTextEntry(event.target)) return null;
  if (document.querySelector('[aria-modal="true"]') !== null) return null;
  // The letter the layout gives the key (Shift gives "Z"); on a layout without
  // Latin letters, the letter printed at the key's place.
  const typed = event.key.toLowerCase();
  const letter = /^[a-z]$/.test(typed) ? typed : event.code.replace(/^Key/, '').toLowerCase();
  if (letter === 'z') return event.shiftKey ? 'redo' : 'undo';
  if (letter === 'y' && !event.shiftKey) return 'redo';
  return null;
}
