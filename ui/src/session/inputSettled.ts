// Keys and clicks reach the document one at a time, each after the last was
// handled, while the host's request to close comes at once: an Enter typed
// just before the close may still be on its way. A write before closing
// waits until input has been quiet for a moment, so it holds the whole edit.

const QUIET_MS = 150;
const INPUT_EVENTS = ['keydown', 'keyup', 'pointerdown', 'pointerup', 'input'] as const;

let lastInput = -Infinity;
let watching = false;

function noteInput(): void {
  lastInput = performance.now();
}

/** Starts noting the time of every input; inputSettled() needs it. */
export function watchInput(): void {
  if (watching) return;
  watching = true;
  for (const type of INPUT_EVENTS) window.addEventListener(type, noteInput, { capture: true, passive: true });
}

/** Resolves once no key, click or entry has arrived for QUIET_MS. */
export async function inputSettled(): Promise<void> {
  for (;;) {
    const wait = lastInput + QUIET_MS - performance.now();
    if (wait <= 0) return;
    await new Promise((resolve) => setTimeout(resolve, wait));
  }
}
