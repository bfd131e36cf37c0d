import { useLayoutEffect, useState, type RefObject } from 'react';
import type { PrintedPage } from '../adapters/documentHooks';

// WebKitGTK prints a table's heading row on the first page only and may cut
// a row in two at a page's end; its own page breaks (forced or avoided) do
// not land where it cuts the pages either. When the host names the page it
// prints on, the document is laid out once in print form at the page's width
// (print.css), each row measured, and the table drawn again as parts exactly
// one page high, each with the running line (the plan's name, "Page N of M")
// and a table with its own heading row: the pages are cut between the parts.
// The last part is only as high as its rows, so that nothing runs on to a
// page of its own.

/** Room left at each part's end for rounding. */
const PAGE_SLACK_PX = 8;

export interface PrintParts {
  /** Each part's first row: row positions, the first 0. */
  starts: number[];
  /** Each part's height (none for the last, as high as its rows), or none at all while the table is measured. */
  heights: (number | undefined)[] | null;
}

/** Where each part begins, for rows of these heights under a heading row of `headHeight`. */
export function pageBreaks(
  rowHeights: readonly number[],
  headHeight: number,
  firstPage: number,
  page: number,
): number[] {
  const starts = [0];
  let room = firstPage - headHeight;
  rowHeights.forEach((height, position) => {
    if (height > room && position > starts[starts.length - 1]) {
      starts.push(position);
      room = page - headHeight;
    }
    room -= height;
  });
  return starts;
}

/** The parts of a table of `rowCount` rows, drawn in `scroller`, for the page `page` (null: one part). */
export function usePrintParts(
  page: PrintedPage | null,
  rowCount: number,
  scroller: RefObject<HTMLElement>,
): PrintParts {
  const [measured, setMeasured] = useState<{ page: PrintedPage; rowCount: number; parts: PrintParts } | null>(null);
  const current = measured !== null && measured.page === page && measured.rowCount === rowCount ? measured.parts : null;

  useLayoutEffect(() => {
    if (page === null || current !== null) return;
    const part = scroller.current?.querySelector<HTMLElement>('.vuo-print-page');
    const table = part?.querySelector('table');
    if (!part || !table) return;
    const rows = [...table.tBodies[0].rows].map((row) => row.getBoundingClientRect().height);
    // Above each part's rows: its running line and its heading row.
    const head = table.tBodies[0].getBoundingClientRect().top - part.getBoundingClientRect().top;
    // What comes before the first part on the first page: the report's heading.
    const top = part.getBoundingClientRect().top + window.scrollY;
    const pageHeight = page.height;
    const starts = pageBreaks(rows, head, pageHeight - top - PAGE_SLACK_PX, pageHeight - PAGE_SLACK_PX);
    const heights = starts.map((_, at) =>
      at === starts.length - 1 ? undefined : at === 0 ? pageHeight - top : pageHeight,
    );
    setMeasured({ page, rowCount, parts: { starts, heights } });
  }, [page, rowCount, current, scroller]);

  return current ?? { starts: [0], heights: null };
}
