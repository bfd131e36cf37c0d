import { useEffect, useRef } from 'react';
import { tabbableIn } from './focusable';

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

/**
 * A view shown anew (another tab, another plan opened) starts at its top,
 * with the focus on its heading: the keyboard and a screen reader go on from
 * there, not from the control that is gone or from the page's body. The
 * first view is left alone (the terms gate, or nothing yet to move from).
 */
export function useViewStart(view: string): void {
  const shown = useRef(view);
  useEffect(() => {
    if (shown.current === view) return;
    shown.current = view;
    window.scrollTo(0, 0);
    document.querySelector<HTMLElement>('[data-view-heading]')?.focus({ preventScroll: true });
  }, [view]);
}

/**
 * Tab past the last control comes round to the first, and Shift+Tab before
 * the first to the last, instead of resting on the page itself, where
 * nothing is marked and nothing acts. Dialogs keep their own round.
 */
export function useTabRound(): void {
  useEffect(() => {
    const onKey = (event: KeyboardEvent) => {
      if (event.key !== 'Tab' || event.defaultPrevented || event.ctrlKey || event.altKey || event.metaKey) return;
      const stops = tabbableIn(document.body);
      if (stops.length === 0) return;
      const first = stops[0];
      const last = stops[stops.length - 1];
      const at = document.activeElement;
      const onPage = at === null || at === document.body;
      let next: HTMLElement | null = null;
      if (event.shiftKey && (at === first || onPage)) next = last;
      else if (!event.shiftKey && at === last) next = first;
      if (next === null) return;
      event.preventDefault();
      next.focus();
    };
    document.addEventListener('keydown', onKey);
    return () => document.removeEventListener('keydown', onKey);
  }, []);
}
