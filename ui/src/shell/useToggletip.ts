import { useEffect, useRef, useState } from 'react';
import { announce } from './Announcer';

/**
 * A help text's shown state. Pointing at its mark shows it while the pointer
 * stays; a click, Enter or Space opens it to stay open, and the same again,
 * Escape or a click elsewhere closes it.
 */
export function useToggletip(text: string) {
  const [pointed, setPointed] = useState(false);
  const [open, setOpen] = useState(false);
  const root = useRef<HTMLSpanElement>(null);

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
    shown: open || pointed,
    markProps: {
      'aria-expanded': open,
      onMouseEnter: () => setPointed(true),
      onMouseLeave: () => setPointed(false),
      onClick: () => {
        // Opened, the text is read out: a screen reader cannot point at the mark.
        if (!open) announce(text);
        setOpen(!open);
      },
    },
  };
}
