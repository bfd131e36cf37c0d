import { useRef, useState, type KeyboardEvent } from 'react';

interface DateEntryProps {
  /** What the entry opens with: the character typed on the box, or the date's text (F2). */
  initialText: string;
  label: string;
  /** Hands the text to the core; false when it was not taken (the message has been shown). */
  commit: (text: string) => boolean;
  /** The entry is done; `byKey` when Enter or Escape ended it, so the box takes the focus back. */
  close: (byKey: boolean) => void;
}

/**
 * A step's date typed over its box. Enter commits (refused, the entry stays
 * with the text to be put right), Escape drops it, leaving commits. Only one
 * of them acts: a message box, or the entry going away, takes the focus and
 * must not commit a second time; a text refused once is not refused again
 * when the entry is left with it.
 */
export function DateEntry({ initialText, label, commit, close }: DateEntryProps) {
  const [text, setText] = useState(initialText);
  const settled = useRef(false);
  // The text last refused: its message has been shown, and leaving with it
  // unchanged does not show it again.
  const refused = useRef<string | null>(null);
  const onKeyDown = (event: KeyboardEvent<HTMLInputElement>) => {
    if (event.nativeEvent.isComposing) return;
    if (event.key === 'Enter') {
      event.preventDefault();
      settled.current = true;
      if (commit(text)) close(true);
      else {
        refused.current = text;
        settled.current = false;
      }
    } else if (event.key === 'Escape') {
      event.preventDefault();
      settled.current = true;
      close(true);
    }
  };
  const onBlur = () => {
    if (settled.current) return;
    settled.current = true;
    if (text !== refused.current) commit(text);
    close(false);
  };
  return (
    <input
      className="vuo-table-entry vuo-table-entry--date"
      type="text"
      autoComplete="off"
      spellCheck={false}
      aria-label={label}
      autoFocus
      value={text}
      onChange={(event) => setText(event.target.value)}
      onKeyDown={onKeyDown}
      onBlur={onBlur}
    />
  );
}
