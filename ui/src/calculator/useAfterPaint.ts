import { useEffect, useState } from 'react';

/**
 * `value` as of the last frame on screen: a new value comes one drawing
 * later, once the frame that shows what changed with it has been painted. A
 * view that is slow to draw and follows from the same change (the curve
 * after a table edit) then never holds up the numbers the user reads.
 */
export function useAfterPaint<T>(value: T): T {
  const [shown, setShown] = useState(value);
  useEffect(() => {
    if (Object.is(shown, value)) return;
    let timer: ReturnType<typeof setTimeout> | undefined;
    // A frame's callbacks run before it is painted; a task they post runs after.
    const frame = requestAnimationFrame(() => {
      timer = setTimeout(() => setShown(value));
    });
    return () => {
      cancelAnimationFrame(frame);
      clearTimeout(timer);
    };
  }, [value, shown]);
  return shown;
}
