import { useSyncExternalStore } from 'react';
import { flushSync } from 'react-dom';
import { provideHook, type PrintedPage } from '../adapters/documentHooks';
import type { PrintSubject } from '../core/types';

export interface PrintMode {
  /** The document is being printed: what prints is drawn in full. */
  printing: boolean;
  /** The page the host prints on, when it said so; the print is then laid out for it. */
  page: PrintedPage | null;
  subject: PrintSubject;
}

/** On the root element while the document is printed or laid out for printing. */
const PRINT_LAYOUT_MARK = 'vuo-print-layout';
/** Besides, while it is laid out for the page the host named. */
const PRINT_PAGES_MARK = 'vuo-print-pages';
/** On the root element while the summary, not the report, is what prints. */
const SUMMARY_MARK = 'vuo-print-summary';
/** On the root element while the dose sheet is what prints. */
const DOSE_SHEET_MARK = 'vuo-print-dose-sheet';
const PAGE_WIDTH = '--vuo-print-page-width';
const PAGE_HEIGHT = '--vuo-print-page-height';

let mode: PrintMode = {
  printing: typeof window !== 'undefined' && window.matchMedia('print').matches,
  page: null,
  subject: 'report',
};
const listeners = new Set<() => void>();

function mark(next: PrintMode): void {
  const root = document.documentElement;
  root.classList.toggle(PRINT_LAYOUT_MARK, next.printing);
  root.classList.toggle(PRINT_PAGES_MARK, next.page !== null);
  root.classList.toggle(SUMMARY_MARK, next.subject === 'summary');
  root.classList.toggle(DOSE_SHEET_MARK, next.subject === 'doseSheet');
  if (next.page !== null) {
    root.style.setProperty(PAGE_WIDTH, `${next.page.width}px`);
    root.style.setProperty(PAGE_HEIGHT, `${next.page.height}px`);
  } else {
    root.style.removeProperty(PAGE_WIDTH);
    root.style.removeProperty(PAGE_HEIGHT);
  }
}

function show(next: PrintMode): void {
  mark(next);
  mode = next;
  // The print layout is taken right after the event or hook that asked for it.
  flushSync(() => listeners.forEach((listener) => listener()));
}

// The host's print runs from its announcement to its end, whatever the web
// view's own print events say meanwhile.
let hostPage: PrintedPage | null = null;
// A print the web view runs itself (a browser's) ends with its 'afterprint'.
// The web view's events of a host's print may come after the host ended it,
// once the next print's subject is chosen: they end nothing.
let viewPrinting = false;

function follow(printing: boolean): void {
  if (hostPage !== null) show({ ...mode, printing: true, page: hostPage });
  else show({ ...mode, printing, page: null });
}

/** The print is over: back to the screen, and to the report as the next print's subject. */
function finish(): void {
  hostPage = null;
  viewPrinting = false;
  show({ printing: window.matchMedia('print').matches, page: null, subject: 'report' });
}

function listen(): () => void {
  mark(mode);
  const query = window.matchMedia('print');
  const onBefore = () => {
    viewPrinting = hostPage === null;
    follow(true);
  };
  const onAfter = () => {
    if (viewPrinting) finish();
  };
  const onQuery = () => follow(query.matches);
  window.addEventListener('beforeprint', onBefore);
  window.addEventListener('afterprint', onAfter);
  query.addEventListener('change', onQuery);
  const withdrawBefore = provideHook('beforePrint', (page) => {
    hostPage = page;
    follow(true);
  });
  const withdrawAfter = provideHook('afterPrint', finish);
  return () => {
    window.removeEventListener('beforeprint', onBefore);
    window.removeEventListener('afterprint', onAfter);
    query.removeEventListener('change', onQuery);
    withdrawBefore();
    withdrawAfter();
    mark({ printing: false, page: null, subject: 'report' });
  };
}

let stopListening: (() => void) | null = null;

function subscribe(listener: () => void): () => void {
  listeners.add(listener);
  stopListening ??= listen();
  return () => {
    listeners.delete(listener);
    if (listeners.size > 0) return;
    stopListening?.();
    stopListening = null;
  };
}

/**
 * Whether the document is being printed, and what. A print must hold all
 * it shows (the report every row), so the views draw it in full before the
 * print layout is taken: at once on 'beforeprint', on the print media query
 * for prints that send no event, and when the desktop host announces its
 * print with the page it chose.
 */
export function usePrintMode(): PrintMode {
  return useSyncExternalStore(subscribe, () => mode);
}

/**
 * Makes `subject` what the next print puts on paper, until that print ends
 * (the browser's 'afterprint', the host's end of the print, or its dialog
 * closed without printing).
 */
export function choosePrintSubject(subject: PrintSubject): void {
  if (mode.subject !== subject) show({ ...mode, subject });
}
