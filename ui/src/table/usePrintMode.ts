import { useEffect, useState } from 'react';
import { flushSync } from 'react-dom';
import { provideHook, type PrintedPage } from '../adapters/documentHooks';

/** On the root element while the report is printed or laid out for printing. */
const PRINT_LAYOUT_MARK = 'vuo-print-layout';
/** Besides, while it is laid out in page-sized parts for the page the host named. */
const PRINT_PAGES_MARK = 'vuo-print-pages';
const PAGE_WIDTH = '--vuo-print-page-width';

export interface PrintMode {
  /** The document is being printed: the table draws every row. */
  printing: boolean;
  /** The page the host prints on, when it said so; the table is then laid out in page-sized parts. */
  page: PrintedPage | null;
}

const SCREEN: PrintMode = { printing: false, page: null };

function enter(mode: PrintMode, set: (mode: PrintMode) => void): void {
  document.documentElement.classList.toggle(PRINT_LAYOUT_MARK, mode.printing);
  document.documentElement.classList.toggle(PRINT_PAGES_MARK, mode.page !== null);
  if (mode.page !== null) document.documentElement.style.setProperty(PAGE_WIDTH, `${mode.page.width}px`);
  else document.documentElement.style.removeProperty(PAGE_WIDTH);
  flushSync(() => set(mode));
}

/**
 * Whether the document is being printed. The report must hold every row,
 * so the table draws them all before the print layout is taken: at once on
 * 'beforeprint', on the print media query for prints that send no event,
 * and when the desktop host announces its print with the page it chose.
 */
export function usePrintMode(): PrintMode {
  const [mode, setMode] = useState<PrintMode>(() => {
    const printing = window.matchMedia('print').matches;
    document.documentElement.classList.toggle(PRINT_LAYOUT_MARK, printing);
    return { printing, page: null };
  });
  useEffect(() => {
    const query = window.matchMedia('print');
    // The host's print runs from its announcement to its end, whatever the
    // web view's own print events say meanwhile.
    let hostPage: PrintedPage | null = null;
    const follow = (printing: boolean) =>
      enter(
        hostPage !== null ? { printing: true, page: hostPage } : printing ? { printing, page: null } : SCREEN,
        setMode,
      );
    const onBefore = () => follow(true);
    const onAfter = () => follow(query.matches);
    const onQuery = () => follow(query.matches);
    window.addEventListener('beforeprint', onBefore);
    window.addEventListener('afterprint', onAfter);
    query.addEventListener('change', onQuery);
    const withdrawBefore = provideHook('beforePrint', (page) => {
      hostPage = page;
      follow(true);
    });
    const withdrawAfter = provideHook('afterPrint', () => {
      hostPage = null;
      follow(query.matches);
    });
    return () => {
      window.removeEventListener('beforeprint', onBefore);
      window.removeEventListener('afterprint', onAfter);
      query.removeEventListener('change', onQuery);
      withdrawBefore();
      withdrawAfter();
      document.documentElement.classList.remove(PRINT_LAYOUT_MARK, PRINT_PAGES_MARK);
    };
  }, []);
  return mode;
}
