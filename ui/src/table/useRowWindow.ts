import { useCallback, useEffect, useLayoutEffect, useMemo, useRef, useState, type RefObject } from 'react';
import { flushSync } from 'react-dom';

// Long plans draw only the rows in and near the scroll area's view, with
// blank space standing in for the others, so an edit that changes every row
// below it redraws a screenful instead of thousands of lines. Row heights are
// measured as rows are drawn (a comment can take several lines); rows never
// drawn are taken at the average height.

const FIRST_GUESS_HEIGHT = 41;
/** Rows drawn beyond each edge of the view, so that scrolling seldom needs a redraw. */
const OVERSCAN = 12;

export interface Segment {
  start: number;
  end: number;
  /** Blank height before the segment's first row. */
  spaceBefore: number;
}

export interface RowWindow {
  segments: Segment[];
  spaceAfter: number;
}

export interface WindowElements {
  scroller: RefObject<HTMLElement>;
  head: RefObject<HTMLElement>;
  body: RefObject<HTMLElement>;
}

/** The last index i < count with offsets[i] <= y (0 when y is above the first row). */
function rowAt(offsets: Float64Array, count: number, y: number): number {
  let low = 0;
  let high = count - 1;
  while (low < high) {
    const middle = (low + high + 1) >> 1;
    if (offsets[middle] <= y) low = middle;
    else high = middle - 1;
  }
  return Math.max(0, low);
}

/**
 * Which of `count` rows to draw: all of them unless `windowed`; else those
 * near the view, plus the row `keep` (the one being edited) wherever it is.
 */
export function useRowWindow(
  count: number,
  elements: WindowElements,
  windowed: boolean,
  keep: number | null,
): RowWindow {
  const heights = useRef<number[]>([]);
  const guess = useRef(FIRST_GUESS_HEIGHT);
  const [measured, setMeasured] = useState(0);
  const [range, setRange] = useState({ start: 0, end: Math.min(count, 2 * OVERSCAN) });

  const offsets = useMemo(() => {
    const known = heights.current;
    let sum = 0;
    let measuredRows = 0;
    for (let i = 0; i < count; i++) {
      if (known[i] > 0) {
        sum += known[i];
        measuredRows++;
      }
    }
    guess.current = measuredRows > 0 ? sum / measuredRows : FIRST_GUESS_HEIGHT;
    const result = new Float64Array(count + 1);
    for (let i = 0; i < count; i++) result[i + 1] = result[i] + (known[i] > 0 ? known[i] : guess.current);
    return result;
    // `measured` counts the changes of `heights`, which is read here.
    // eslint-disable-next-line react-hooks/exhaustive-deps
  }, [count, measured]);

  const follow = useCallback(() => {
    const scroller = elements.scroller.current;
    if (!windowed || !scroller || count === 0) return;
    const top = scroller.scrollTop - (elements.head.current?.offsetHeight ?? 0);
    const first = rowAt(offsets, count, top);
    const last = rowAt(offsets, count, top + scroller.clientHeight) + 1;
    setRange((drawn) =>
      drawn.end <= count && first >= drawn.start && last <= drawn.end
        ? drawn
        : { start: Math.max(0, first - OVERSCAN), end: Math.min(count, last + OVERSCAN) },
    );
  }, [elements, windowed, count, offsets]);

  // After every drawing: measure the drawn rows, then make sure they cover the view.
  // It runs after each drawing by design; it draws again only when a height changed.
  // eslint-disable-next-line react-hooks/exhaustive-deps
  useLayoutEffect(() => {
    const body = elements.body.current;
    if (!windowed || !body) return;
    let changed = false;
    for (const line of body.querySelectorAll<HTMLElement>('tr[data-position]')) {
      const position = Number(line.dataset.position);
      const height = line.getBoundingClientRect().height;
      const before = heights.current[position] ?? 0;
      if (Math.abs(before - height) > 0.5) {
        heights.current[position] = height;
        // A first measure that matches the guess moves nothing on screen: no second drawing for it.
        if (before > 0 || Math.abs(height - guess.current) > 0.5) changed = true;
      }
    }
    if (heights.current.length > count) heights.current.length = count;
    if (changed) setMeasured((n) => n + 1);
    else follow();
  });

  // Scrolling redraws within the same frame, so no blank space shows.
  const latestFollow = useRef(follow);
  latestFollow.current = follow;
  useEffect(() => {
    const scroller = elements.scroller.current;
    if (!windowed || !scroller) return;
    const onScroll = () => flushSync(() => latestFollow.current());
    const onResize = () => latestFollow.current();
    scroller.addEventListener('scroll', onScroll, { passive: true });
    window.addEventListener('resize', onResize);
    return () => {
      scroller.removeEventListener('scroll', onScroll);
      window.removeEventListener('resize', onResize);
    };
  }, [elements, windowed]);

  if (!windowed) return { segments: [{ start: 0, end: count, spaceBefore: 0 }], spaceAfter: 0 };

  const start = Math.min(range.start, count);
  const end = Math.min(range.end, count);
  const parts: [number, number][] = [[start, end]];
  if (keep !== null && keep < count && (keep < start || keep >= end)) {
    parts.push([keep, keep + 1]);
    parts.sort((a, b) => a[0] - b[0]);
  }
  let previousEnd = 0;
  const segments = parts.map(([from, to]) => {
    const segment = { start: from, end: to, spaceBefore: offsets[from] - offsets[previousEnd] };
    previousEnd = to;
    return segment;
  });
  return { segments, spaceAfter: offsets[count] - offsets[previousEnd] };
}
