import { useEffect, useRef, useState } from 'react';

/**
 * `value` as it was when a mouse button (or finger) went down, until it is
 * released. A press on Generate first takes the focus from a field, whose
 * entry is then committed and may bring a note under the field: drawn at
 * once, the note would move the button away from under the pointer and the
 * click would be lost. Drawn after the release, it moves nothing the click
 * needs.
 */
export function useSteadyWhilePressed<T>(value: T, same: (a: T, b: T) => boolean): T {
  const [pressed, setPressed] = useState(false);
  const shown = useRef(value);
  useEffect(() => {
    const down = () => setPressed(true);
    // After the release's click has been handled.
    const up = () => setTimeout(() => setPressed(false), 0);
    document.addEventListener('pointerdown', down, true);
    document.addEventListener('pointerup', up, true);
    document.addEventListener('pointercancel', up, true);
    return () => {
      document.removeEventListener('pointerdown', down, true);
      document.removeEventListener('pointerup', up, true);
      document.removeEventListener('pointercancel', up, true);
    };
  }, []);
  if (!pressed || same(shown.current, value)) shown.current = value;
  return shown.current;
}
