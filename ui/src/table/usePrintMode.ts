import { useEffect, useState } from 'react';
import { flushSync } from 'react-dom';

/**
 * True while the document is being printed. The report must hold every row,
 * so the table draws them all before the print layout is taken: at once on
 * 'beforeprint', and on the print media query for prints that send no event.
 */
export function usePrintMode(): boolean {
  const [printing, setPrinting] = useState(() => window.matchMedia('print').matches);
  useEffect(() => {
    const query = window.matchMedia('print');
    const onBefore = () => flushSync(() => setPrinting(true));
    const onAfter = () => setPrinting(query.matches);
    const onQuery = () => flushSync(() => setPrinting(query.matches));
    window.addEventListener('beforeprint', onBefore);
    window.addEventListener('afterprint', onAfter);
    query.addEventListener('change', onQuery);
    return () => {
      window.removeEventListener('beforeprint', onBefore);
      window.removeEventListener('afterprint', onAfter);
      query.removeEventListener('change', onQuery);
    };
  }, []);
  return printing;
}
