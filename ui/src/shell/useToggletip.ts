import { useEffect, useLayoutEffect, useRef, useState } from 'react';
import { announce } from './Announcer';

/** Hides the help text shown now, wherever it is: only one is shown at a time. */
let hideShown: (() => void) | null = null;

/**
 * A help text's shown state. Pointing at its mark shows it while the pointer
 * stays; a click, Enter or Space opens it to stay open, and the same again,
 * Escape or a click elsewhere closes it. Showing one closes any other, so two
 * texts never cover each other.
 */
export function useToggletip(text: string) {
  const [pointed, setPointed] = useState(false);
  const [open, setOpen] = useState(false);
  const root = useRef<HTMLSpanElement>(null);
  const hide = useRef(() => {
    setOpen(false);
    setPointed(false);
  }).current;
  const shown = open || pointed;

  // Before the frame is drawn, so two texts are never seen together.
  useLayoutEffect(() => {
    if (!shown) return undefined;
    if (hideShown !== hide) hideShown?.();
    hideShown = hide;
    return () => {
      if (hideShown === hide) hideShown = null;
    };
  }, [shown, hide]);

  useEffect(() => {
    if (!open) return;
    const onClick = (event: MouseEvent) => {
      if (!(event.target instanceof Node && root.current?.contains(event.target))) setOpen(false);
    };
    const onKey = (event: KeyboardEvent) => {
      if (event.key === 'Escape') setOpen(false);
    };
    document.addEventListener('click', onClick, true);
    document.addEventListener('keydown', onKey);
    return () => {
      document.removeEventListener('click', onClick, true);
      document.removeEventListener('keydown', onKey);
    };
  }, [open]);

  return {
    /** The mark with its text: a click in it does not close the text. */
    root,
    shown,
    markProps: {
      'aria-expanded': open,
      onMouseEnter: () => setPointed(true),
      onMouseLeave: () => setPointed(false),
      onClick: () => {
        if (open) {
          // Closed by its own mark: hidden, though the pointer is still on it.
          hide();
          return;
        }
        // Opened, the text is read out: a screen reader cannot point at the mark.
        announce(text);
        setOpen(true);
      },
    },
  };
}
