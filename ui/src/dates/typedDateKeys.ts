import type { KeyboardEvent } from 'react';

interface TypedDateActions {
  commit: () => void;
  openPicker: () => void;
  /** Drops what was typed; null while nothing is, so Escape goes on to the dialog or view. */
  drop: (() => void) | null;
}

/**
 * The keys of a box a date is typed in: Enter commits it (and sends no form
 * it stands in), Alt+Down opens the calendar, Escape drops what was typed.
 */
export function typedDateKeys({ commit, openPicker, drop }: TypedDateActions) {
  return (event: KeyboardEvent<HTMLInputElement>) => {
    if (event.nativeEvent.isComposing) return;
    if (event.key === 'Enter') {
      event.preventDefault();
      commit();
    } else if (event.key === 'ArrowDown' && event.altKey) {
      event.preventDefault();
      openPicker();
    } else if (event.key === 'Escape' && drop !== null) {
      event.preventDefault();
      event.stopPropagation();
      drop();
    }
  };
}
