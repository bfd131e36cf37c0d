import { useCallback, useEffect, useRef, useState } from 'react';

const SHOWN_MS = 4000;
/** Per word beyond the first few: a longer notice (a failed save and where the file went) stays longer. */
const MS_PER_WORD = 300;

/** The notice about the last export, shown long enough to read. */
export function useSavedNotice(): [string | null, (text: string) => void] {
  const [text, setText] = useState<string | null>(null);
  const timer = useRef<ReturnType<typeof setTimeout> | null>(null);

  const show = useCallback((text: string) => {
    if (timer.current !== null) clearTimeout(timer.current);
    setText(text);
    const words = text.split(/\s+/).length;
    timer.current = setTimeout(
      () => {
        timer.current = null;
        setText(null);
      },
      Math.max(SHOWN_MS, words * MS_PER_WORD),
    );
  }, []);

  useEffect(
    () => () => {
      if (timer.current !== null) clearTimeout(timer.current);
    },
    [],
  );

  return [text, show];
}
