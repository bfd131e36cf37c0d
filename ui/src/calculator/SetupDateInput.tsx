import { useRef, useState } from 'react';
import { CalendarButton } from '../dates/CalendarButton';
import { DatePicker } from '../dates/DatePicker';
import { typedDateKeys } from '../dates/typedDateKeys';
import { SetupNotes } from './SetupNotes';
import './SetupDateInput.css';

interface SetupDateInputProps {
  id: string;
  /** The Setup's start date: YYYY-MM-DD, or '' once it was cleared. */
  value: string;
  /** The same date as the box shows it (1st March 2026). */
  displayText: string;
  /** Ids of the lines that describe the field (its hint). */
  describedBy?: string;
  /** What looks wrong in the date, as the core says it. */
  notes: readonly string[];
  /** A typed or chosen date for the core to read; what it says when the text names no day, else ''. */
  onCommit: (text: string) => string;
}

/** What was typed, or the core's note on it, for the start date it was typed over. */
interface Typed {
  text: string;
  note: string;
  basis: string;
}

/**
 * The start date: typed in the box (in the long form it shows, the plan's
 * format or YYYY-MM-DD; Enter or leaving the box commits it) or chosen in
 * the calendar, which the button at the box's end, Alt+Down in the box, or
 * Enter and Space on the button open. The focus alone opens nothing.
 */
export function SetupDateInput({
  id,
  value,
  displayText,
  describedBy,
  notes: valueNotes,
  onCommit,
}: SetupDateInputProps) {
  const [typed, setTyped] = useState<Typed | null>(null);
  const [picking, setPicking] = useState<DOMRect | null>(null);
  const field = useRef<HTMLDivElement>(null);
  // A start date changed elsewhere (undo, import, another plan) shows as it now is.
  const current = typed !== null && typed.basis === value ? typed : null;
  // While a date is typed, what the Setup's date looks like is no verdict on it.
  const notes = current === null ? valueNotes : [current.note].filter((note) => note !== '');
  const noteId = `${id}-note`;

  const commit = () => {
    if (current === null || current.note !== '') return;
    const said = onCommit(current.text);
    setTyped(said === '' ? null : { ...current, note: said });
  };
  const openPicker = () => {
    if (field.current) setPicking(field.current.getBoundingClientRect());
  };
  const onKeyDown = typedDateKeys({ commit, openPicker, drop: current === null ? null : () => setTyped(null) });

  return (
    <>
      <div ref={field} className="vuo-setup-date">
        <input
          id={id}
          className="vuo-setup-input vuo-setup-date__box"
          type="text"
          autoComplete="off"
          spellCheck={false}
          value={current?.text ?? displayText}
          aria-invalid={notes.length === 0 ? undefined : true}
          aria-describedby={[describedBy, notes.length === 0 ? '' : noteId].filter(Boolean).join(' ') || undefined}
          onChange={(event) => setTyped({ text: event.target.value, note: '', basis: value })}
          onKeyDown={onKeyDown}
          onBlur={commit}
        />
        <CalendarButton label="Choose the start date in a calendar" open={picking !== null} onOpen={openPicker} />
      </div>
      <SetupNotes id={noteId} notes={notes} />
      {picking !== null && (
        <DatePicker
          label="Start date"
          value={value}
          anchor={picking}
          onClose={() => setPicking(null)}
          onChoose={(iso) => {
            setPicking(null);
            setTyped(null);
            onCommit(iso);
          }}
        />
      )}
    </>
  );
}
