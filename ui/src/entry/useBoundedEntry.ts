import { useId, useState } from 'react';
import { boundedChange, cutNote, type BoundRule } from './boundedEntry';

type TextField = HTMLInputElement | HTMLTextAreaElement;

export interface BoundedEntry {
  /**
   * The field's value after a change (`before` was its value), within the
   * core's limit: beyond it, the end of what was inserted is left out of the
   * field at once, and the note says what.
   */
  take(field: TextField, before: string): string;
  /** What the last change left out, until text is taken out again; else empty. */
  note: string;
  /** The note's id, for the field's aria-describedby. */
  noteId: string;
}

/**
 * A text field that takes no more than the core keeps: `most` from the
 * core's text limits (none: not yet known, nothing is held back), `what`
 * names its text in the note ("a plan's name").
 */
export function useBoundedEntry(most: number | undefined, what: string, rule: BoundRule = boundedChange): BoundedEntry {
  const noteId = useId();
  const [note, setNote] = useState('');
  const take = (field: TextField, before: string) => {
    const after = field.value;
    if (most === undefined) return after;
    const bounded = rule(before, after, most, field.selectionEnd ?? after.length);
    if (bounded.cut.length === 0) {
      // Once something is taken out, there is room again: the note has said its part.
      if (after.length < before.length) setNote('');
      return after;
    }
    field.value = bounded.value;
    field.setSelectionRange(bounded.caret, bounded.caret);
    setNote(cutNote(most, what, bounded.cut));
    return bounded.value;
  };
  return { take, note, noteId };
}
