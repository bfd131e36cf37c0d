import { useEffect, useLayoutEffect, useRef, type KeyboardEvent, type MouseEvent, type ReactNode } from 'react';
import { createPortal } from 'react-dom';
import { isTextEntry, tabbableIn } from './focusable';
import { restoreFocus } from './viewFocus';
import './Dialog.css';

export interface DialogLayerProps {
  /** 'alertdialog' for a question about a step that replaces or deletes data. */
  role?: 'dialog' | 'alertdialog';
  labelledBy: string;
  describedBy?: string;
  /** The card's class: the standard card, or a dialog's own. */
  cardClassName: string;
  /** Escape and a click on the backdrop: each dialog's own Cancel (the diary's Save). */
  onDismiss: () => void;
  /** Enter in a field of the dialog, where it has one obvious action; absent where it has none. */
  onConfirm?: () => void;
  /**
   * A small dialog that belongs to a control (a date picker): shown next to
   * it, below or else above, on a clear backdrop, and gone when the page
   * scrolls away from under it. Without it the card is centred on a dimmed backdrop.
   */
  anchor?: DOMRect;
  children: ReactNode;
}

/** Room kept between an anchored card, its control and the window's edges. */
const ANCHOR_GAP = 4;

/** Puts `card` below `anchor`, or above it where it does not fit below, inside the window. */
function placeBeside(card: HTMLElement, anchor: DOMRect): void {
  const { width, height } = card.getBoundingClientRect();
  const below = anchor.bottom + ANCHOR_GAP;
  const top = below + height <= window.innerHeight ? below : Math.max(ANCHOR_GAP, anchor.top - ANCHOR_GAP - height);
  const left = Math.max(ANCHOR_GAP, Math.min(anchor.left, window.innerWidth - width - ANCHOR_GAP));
  card.style.left = `${left}px`;
  card.style.top = `${top}px`;
}

/** Where the focus goes first: a field marked for it, else the first field, else the first button (the safe one). */
function firstFocus(card: HTMLElement): HTMLElement {
  const marked = card.querySelector<HTMLElement>('[data-autofocus]');
  if (marked) return marked;
  const tabbable = tabbableIn(card);
  const field = tabbable.find((element) => !(element instanceof HTMLButtonElement));
  return field ?? tabbable[0] ?? card;
}

/** Everything in the body beside `layer` is made inert (not focusable, not clickable, not read) until the returned undo. */
function inertOutside(layer: HTMLElement): () => void {
  const made = [...document.body.children].filter(
    (element): element is HTMLElement =>
      element !== layer &&
      element instanceof HTMLElement &&
      !element.hasAttribute('inert') &&
      !element.hasAttribute('data-live-region'),
  );
  made.forEach((element) => element.setAttribute('inert', ''));
  return () => made.forEach((element) => element.removeAttribute('inert'));
}

/**
 * A modal dialog: its card on a dimmed backdrop over the whole window. While
 * it is open the focus stays in it: it moves in when the dialog opens, Tab
 * and Shift+Tab go round its controls, the page behind can be neither
 * reached nor read, and on close the focus goes back to what opened it.
 * Escape dismisses it; Enter in a field confirms it where it has one
 * obvious action.
 */
export function DialogLayer({
  role = 'dialog',
  labelledBy,
  describedBy,
  cardClassName,
  onDismiss,
  onConfirm,
  anchor,
  children,
}: DialogLayerProps) {
  const layer = useRef<HTMLDivElement>(null);
  const card = useRef<HTMLDivElement>(null);
  const dismiss = useRef(onDismiss);
  dismiss.current = onDismiss;

  useLayoutEffect(() => {
    if (anchor && card.current) placeBeside(card.current, anchor);
  }, [anchor]);

  useEffect(() => {
    const opener = document.activeElement;
    const outside = layer.current ? inertOutside(layer.current) : () => {};
    if (card.current) firstFocus(card.current).focus({ preventScroll: anchor !== undefined });
    return () => {
      outside();
      restoreFocus(opener);
    };
    // Opened once: a later anchor only moves the card.
    // eslint-disable-next-line react-hooks/exhaustive-deps
  }, []);

  // An anchored card would be left behind by its control.
  useEffect(() => {
    if (!anchor) return;
    const away = (event: Event) => {
      if (!(event.target instanceof Node && card.current?.contains(event.target))) dismiss.current();
    };
    // Scroll events are sent with the next frame: one already on its way when
    // the card opened (the page scrolled the control into view just before
    // the click) must not close it, so listening starts after that frame.
    const frame = requestAnimationFrame(() => {
      window.addEventListener('scroll', away, true);
      window.addEventListener('resize', away);
    });
    return () => {
      cancelAnimationFrame(frame);
      window.removeEventListener('scroll', away, true);
      window.removeEventListener('resize', away);
    };
  }, [anchor]);

  // A press that starts inside the card and ends on the backdrop (selecting
  // text in a field, say) must not count as a click on the backdrop.
  const pressedOnBackdrop = useRef(false);
  const onMouseDown = (event: MouseEvent) => {
    pressedOnBackdrop.current = event.target === event.currentTarget;
  };
  const onClick = (event: MouseEvent) => {
    if (event.target === event.currentTarget && pressedOnBackdrop.current) onDismiss();
    pressedOnBackdrop.current = false;
  };

  const onKeyDown = (event: KeyboardEvent) => {
    if (event.nativeEvent.isComposing || event.defaultPrevented) return;
    if (event.key === 'Escape') {
      event.preventDefault();
      event.stopPropagation();
      onDismiss();
    } else if (event.key === 'Tab' && card.current) {
      const stops = tabbableIn(card.current);
      if (stops.length === 0) {
        event.preventDefault();
        return;
      }
      const at = stops.indexOf(document.activeElement as HTMLElement);
      const next = event.shiftKey ? (at <= 0 ? stops.length - 1 : -1) : at === stops.length - 1 || at < 0 ? 0 : -1;
      if (next >= 0) {
        event.preventDefault();
        stops[next].focus();
      }
    } else if (
      event.key === 'Enter' &&
      onConfirm &&
      !event.shiftKey &&
      !(event.target instanceof HTMLTextAreaElement) &&
      (isTextEntry(event.target) ||
        event.target instanceof HTMLInputElement ||
        event.target instanceof HTMLSelectElement)
    ) {
      event.preventDefault();
      onConfirm();
    }
  };

  return createPortal(
    <div
      ref={layer}
      className={anchor ? 'vuo-dialog-backdrop vuo-dialog-backdrop--clear' : 'vuo-dialog-backdrop'}
      onMouseDown={onMouseDown}
      onClick={onClick}
      onKeyDown={onKeyDown}
      // Drawn from inside the page's controls: their own right-click must not take a click on the layer.
      onContextMenu={(event) => event.stopPropagation()}
    >
      <div
        ref={card}
        className={cardClassName}
        role={role}
        aria-modal="true"
        aria-labelledby={labelledBy}
        aria-describedby={describedBy}
        tabIndex={-1}
        onClick={(event) => event.stopPropagation()}
      >
        {children}
      </div>
    </div>,
    document.body,
  );
}
