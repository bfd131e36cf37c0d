// Keys reach the document one at a time, each after the last was handled,
// while the host's request to close comes at once: an Enter typed just before
// the close may still be on its way. So the host, as it closes, sends the key
// F24 (no keyboard has it, nothing here uses it) behind the user's keys; once
// the document has seen it, every key typed before the close has been
// handled, and a write then holds the whole edit.

export const CLOSE_MARKER_KEY = 'F24';
// The host waits 3 s for the document; this leaves it time to write.
const MARKER_WAIT_MS = 2000;

let seen = false;
let waiting: Array<() => void> = [];

function noteKey(event: KeyboardEvent): void {
  if (event.key !== CLOSE_MARKER_KEY) return;
  seen = true;
  for (const resolve of waiting) resolve();
  waiting = [];
}

let watching = false;

/** Starts listening for the marker; closeMarkerSeen() needs it. */
export function watchCloseMarker(): void {
  if (watching) return;
  watching = true;
  window.addEventListener('keydown', noteKey, { capture: true, passive: true });
}

/** Resolves once the host's close marker has arrived, or after a bounded wait when it does not. */
export function closeMarkerSeen(): Promise<void> {
  if (seen) return Promise.resolve();
  return new Promise((resolve) => {
    waiting.push(resolve);
    setTimeout(resolve, MARKER_WAIT_MS);
  });
}
