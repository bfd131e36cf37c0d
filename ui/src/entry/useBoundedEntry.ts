import { useId, useState } from 'react';
import { boundedChange, boundedNames, cutNote, overNote } from './boundedEntry';

type TextField = HTMLInputElement | HTMLTextAreaElement;

export interface BoundedEntry {
  /**
   * The field's value after a change, within the core's limit: beyond it,
   * the end of what was inserted is left out of the field at once, and the
   * note says what.
   */
  take(field: TextField): string;
  /** What the last change left out, until text is taken out again; else empty. */
  note: string;
  /** The note's id, for the field's aria-describedby. */
  noteId: string;
}

/**
 * A text field that holds `value` and takes no more than the core keeps:
 * `most` from the core's text limits (none: not yet known, nothing is held
 * back), `what` names its text in the note ("a plan's name"). With `names`,
 * the field holds names separated by commas, and the limit is each name's.
 * A text that came longer than the limit (kept before there was one) says
 * so at once: what is beyond it would be left out when it is saved.
 */
export function useBoundedEntry(most: number | undefined, what: string, value: string, names = false): BoundedEntry {
  const noteId = useId();
  const [note, setNote] = useState('');
  const take = (field: TextField) => {
    const after = field.value;
    if (most === undefined) return after;
    const bounded = names
      ? boundedNames(after, most, field.selectionEnd ?? after.length)
      : boundedChange(value, after, most);
    if (bounded.cut.length === 0) {
      // Once something is taken out, there is room again: the note has said its part.
      if (after.length < value.length) setNote('');
      return after;
    }
    field.value = bounded.value;
    field.setSelectionRange(bounded.caret, bounded.caret);
    setNote(cutNote(most, what, bounded.cut));
    return bounded.value;
  };
  const over = !names && most !== undefined && value.length > most;
  return { take, note: over ? overNote(most, what, value.length) : note, noteId };
}
