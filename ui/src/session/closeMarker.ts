// Keys reach the document one at a time, each after the last was handled,
// while the host's request to close comes at once: an Enter typed just before
// the close may still be on its way. So the host, as it closes, sends the key
// F24 (no keyboard has it, nothing here uses it) behind the user's keys; once
// the document has seen it, every key typed before the close has been
// handled, and a write then holds the whole edit.

// Its event.code: the host's synthetic key has no other name on many keyboard maps.
const CLOSE_MARKER_CODE = 'F24';
// The host waits 10 s at most for the document's write; this leaves it time.
const MARKER_WAIT_MS = 8000;

// Markers that came while no close waited for one: each close takes one.
let unclaimed = 0;
let waiting: Array<() => void> = [];

function noteKey(event: KeyboardEvent): void {
  if (event.code !== CLOSE_MARKER_CODE) return;
  const woken = waiting;
  waiting = [];
  if (woken.length === 0) unclaimed = 1;
  for (const resolve of woken) resolve();
}

let watching = false;

/** Starts listening for the marker; closeMarkerSeen() needs it. */
export function watchCloseMarker(): void {
  if (watching) return;
  watching = true;
  window.addEventListener('keydown', noteKey, { capture: true, passive: true });
}

/**
 * Resolves once the marker of this close has arrived, or after a bounded wait
 * when it does not. A close the user then calls off leaves no marker behind
 * for the next one.
 */
export function closeMarkerSeen(): Promise<void> {
  if (unclaimed > 0) {
    unclaimed = 0;
    return Promise.resolve();
  }
  return new Promise((resolve) => {
    waiting.push(resolve);
    setTimeout(resolve, MARKER_WAIT_MS);
  });
}
