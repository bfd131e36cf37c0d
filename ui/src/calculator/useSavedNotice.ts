import { useCallback, useEffect, useRef, useState } from 'react';

const SHOWN_MS = 4000;

/** The path of the last native save, shown for a few seconds. */
export function useSavedNotice(): [string | null, (path: string) => void] {
  const [path, setPath] = useState<string | null>(null);
  const timer = useRef<ReturnType<typeof setTimeout> | null>(null);

  const show = useCallback((saved: string) => {
    if (timer.current !== null) clearTimeout(timer.current);
    setPath(saved);
    timer.current = setTimeout(() => {
      timer.current = null;
      setPath(null);
    }, SHOWN_MS);
  }, []);

  useEffect(
    () => () => {
      if (timer.current !== null) clearTimeout(timer.current);
    },
    [],
  );

  return [path, show];
}
