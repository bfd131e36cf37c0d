import type { KeyboardEvent, ReactNode } from 'react';
import { hintId } from './SetupCell';
import { SetupNotes } from './SetupNotes';
import type { SetupDraft, TypedField } from './useSetupDraft';

interface TypedSetupFieldProps {
  id: string;
  field: TypedField;
  /** A number (the keyboard for decimals), not a list. */
  numeric: boolean;
  draft: SetupDraft;
  /** What is said under the field: the entry's fallback, what looks wrong in the value. */
  notes: readonly string[];
  className?: string;
  /** Drawn at the field's right (the jump dose's Apply). */
  trailing?: ReactNode;
}

/**
 * A typed number or list of the Setup. It shows exactly what is typed until
 * Enter or leaving the field commits it; the core then coerces it, and says
 * so beside the field when the text gave the fallback or items were left
 * out, or when the value looks wrong. A text field, not a browser number
 * field: that drops a decimal comma ("7,5") in some locales.
 */
export function TypedSetupField({
  id,
  field,
  numeric,
  draft,
  notes,
  className = 'vuo-setup-input',
  trailing,
}: TypedSetupFieldProps) {
  const noteId = `${id}-note`;
  const onKeyDown = (event: KeyboardEvent<HTMLInputElement>) => {
    if (event.key !== 'Enter' || event.nativeEvent.isComposing) return;
    event.preventDefault();
    draft.commit(field);
  };
  const input = (
    <input
      id={id}
      className={className}
      type="text"
      inputMode={numeric ? 'decimal' : 'text'}
      autoComplete="off"
      spellCheck={false}
      value={draft.text(field)}
      aria-invalid={notes.length === 0 ? undefined : true}
      aria-describedby={notes.length === 0 ? hintId(id) : `${hintId(id)} ${noteId}`}
      onChange={(event) => draft.type(field, event.target.value)}
      onKeyDown={onKeyDown}
      onBlur={() => draft.commit(field)}
    />
  );
  return (
    <>
      {trailing === undefined ? (
        input
      ) : (
        <div className="vuo-setup-field-row">
          {input}
          {trailing}
        </div>
      )}
      <SetupNotes id={noteId} notes={notes} />
    </>
  );
}
