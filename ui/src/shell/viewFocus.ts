// Where the focus goes when the control that held it is gone: the heading of
// the view now shown (a plan created or deleted, a dialog closed that replaced
// the view), so that the keyboard and a screen reader start from there.

/** Marks a view's heading as the place the focus may be put (not a Tab stop). */
export const VIEW_HEADING = { 'data-view-heading': true, tabIndex: -1 } as const;

/** Puts the focus on `element` if it is still shown, else on the shown view's heading. */
export function restoreFocus(element: Element | null): void {
  if (element instanceof HTMLElement && element.isConnected && !element.closest('[inert]')) {
    element.focus();
    if (document.activeElement === element) return;
  }
  document.querySelector<HTMLElement>('[data-view-heading]')?.focus();
}
