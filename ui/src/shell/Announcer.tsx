import { useSyncExternalStore } from 'react';
import { createPortal } from 'react-dom';
import './Announcer.css';

// What a screen reader should hear of a change the user did not look at:
// a cut changed in the table, an undo, a save. One polite live region for
// the whole document; a new message replaces the last.

let message = { text: '', serial: 0 };
const listeners = new Set<() => void>();

/** Says `text` through the live region, when the reader is done with what it reads now. */
export function announce(text: string): void {
  message = { text, serial: message.serial + 1 };
  listeners.forEach((listener) => listener());
}

function subscribe(listener: () => void): () => void {
  listeners.add(listener);
  return () => listeners.delete(listener);
}

/** The live region, drawn once by the shell beside the page (it stays heard while a dialog holds the page); unseen. */
export function Announcer() {
  const { text, serial } = useSyncExternalStore(
    subscribe,
    () => message,
    () => message,
  );
  // The first view, drawn before the document exists, has nothing to say yet.
  if (typeof document === 'undefined') return null;
  return createPortal(
    <div className="vuo-visually-hidden" aria-live="polite" aria-atomic="true" data-live-region>
      {/* A new node for every message: the same words said twice are read twice. */}
      <span key={serial}>{text}</span>
    </div>,
    document.body,
  );
}
