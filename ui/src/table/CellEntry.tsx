import type { ChangeEvent, KeyboardEvent } from 'react';
import type { EditField } from '../core/types';
import { CutNote } from '../entry/CutNote';
import { useBoundedEntry } from '../entry/useBoundedEntry';
import type { RowActions } from './rowActions';

interface CellEntryProps {
  field: EditField;
  label: string;
  text: string;
  actions: RowActions;
}

/**
 * The entry of the cell being edited. Enter commits (in the comment too, so
 * a line break gets in only by pasting), Escape drops, leaving commits.
 */
export function CellEntry({ field, label, text, actions }: CellEntryProps) {
  const comment = useBoundedEntry(field === 'comment' ? actions.commentMaxLength() : undefined, 'a comment', text);
  const onKeyDown = (event: KeyboardEvent<HTMLInputElement | HTMLTextAreaElement>) => {
    // Enter that confirms an input method's composition is not ours.
    if (event.nativeEvent.isComposing) return;
    if (event.key === 'Enter') {
      event.preventDefault();
      actions.returnFocusAfterEdit();
      actions.commitEdit();
    } else if (event.key === 'Escape') {
      event.preventDefault();
      actions.returnFocusAfterEdit();
      actions.cancelEdit();
    }
  };
  const shared = {
    'aria-label': label,
    value: text,
    autoFocus: true,
    onChange: (event: ChangeEvent<HTMLInputElement | HTMLTextAreaElement>) =>
      actions.changeEditText(comment.take(event.currentTarget)),
    onKeyDown,
    onBlur: () => actions.commitEdit(),
  };
  if (field === 'comment') {
    return (
      <>
        <textarea
          {...shared}
          aria-describedby={comment.noteId}
          className="vuo-table-entry vuo-table-entry--comment"
          rows={2}
          dir="auto"
        />
        <CutNote entry={comment} />
      </>
    );
  }
  // Text, not a browser number field: that would drop a decimal comma ("4,75") in some locales.
  return (
    <input
      {...shared}
      type="text"
      inputMode="decimal"
      autoComplete="off"
      className={
        field === 'reductionPercent' ? 'vuo-table-entry vuo-table-entry--cut' : 'vuo-table-entry vuo-table-entry--doses'
      }
    />
  );
}
