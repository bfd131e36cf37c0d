import { useCallback, useRef } from 'react';
import { sameRecord, type Core, type TableRow } from '../core';
import { marked, ROWS_READ } from './editMarks';

// The table draws a screenful of a long plan's lines, and reads from the
// core only those: an edit of a 3,000-step plan reads some 50 lines, not
// 3,000. Each line is read once for a state of the plan; one that reads as it
// did before is the record drawn before, so its line is not drawn again.

interface Read {
  revision: number;
  lines: Map<number, TableRow>;
  /** The lines read for the state before, to keep those that did not change. */
  before: Map<number, TableRow>;
}

/** The reader of the open plan's lines: `linesIn(first, end)` gives those at positions first ≤ p < end. */
export function useShownRows(core: Core | null): (first: number, end: number) => readonly TableRow[] {
  const read = useRef<Read>({ revision: -1, lines: new Map(), before: new Map() });
  return useCallback(
    (first, end) => {
      if (core === null || end <= first) return [];
      const now = read.current;
      const revision = core.revision();
      if (now.revision !== revision) {
        read.current = { revision, lines: new Map(), before: now.lines.size > 0 ? now.lines : now.before };
      }
      const { lines, before } = read.current;
      const missing: [number, number][] = [];
      for (let position = first; position < end; position++) {
        if (lines.has(position)) continue;
        const run = missing[missing.length - 1];
        if (run !== undefined && run[1] === position) run[1]++;
        else missing.push([position, position + 1]);
      }
      if (missing.length > 0) {
        marked(ROWS_READ, () => {
          for (const [from, to] of missing) {
            for (const line of core.tableRowsIn(from, to)) {
              const was = before.get(line.position);
              lines.set(line.position, was !== undefined && sameRecord(was, line) ? was : line);
            }
          }
        });
      }
      const out: TableRow[] = [];
      for (let position = first; position < end; position++) {
        const line = lines.get(position);
        if (line !== undefined) out.push(line);
      }
      return out;
    },
    [core],
  );
}
