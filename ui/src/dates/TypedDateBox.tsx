import { useRef, useState, type ComponentType } from 'react';
import { CalendarButton } from './CalendarButton';
import { DatePicker } from './DatePicker';
import { typedDateKeys } from './typedDateKeys';
import './TypedDateBox.css';

interface TypedDateBoxProps {
  id: string;
  /** The box's own look beside the shared one. */
  className: string;
  /** The date: YYYY-MM-DD, or '' for none (the calendar then opens on today). */
  value: string;
  /** The same date as the box shows it, as the core writes it. */
  displayText: string;
  /** What the calendar chooses, for its title: "Start date", "Day". */
  pickerLabel: string;
  /** The calendar button's name: "Choose the start date in a calendar". */
  buttonLabel: string;
  /** Ids of the lines that describe the box (its hint). */
  describedBy?: string;
  /** What looks wrong in the date itself, shown while nothing is typed over it. */
  notes: readonly string[];
  /** Draws the notes under the box; the box names them (`id`) as its description. */
  Notes: ComponentType<{ id: string; notes: readonly string[] }>;
  /** A typed or chosen date for the core to read; what it says when the text names no day, else ''. */
  onCommit: (text: string) => string;
}

/** What was typed, or the core's note on it, for the date it was typed over. */
interface Typed {
  text: string;
  note: string;
  basis: string;
}

/**
 * A box a date is typed in (the plan's format, the long form or YYYY-MM-DD;
 * Enter or leaving the box commits it) with the calendar at its end, which
 * the button, Alt+Down in the box, or Enter and Space on the button open.
 * The focus alone opens nothing. A text that names no day is said once,
 * under the box, with how to type one.
 */
export function TypedDateBox({
  id,
  className,
  value,
  displayText,
  pickerLabel,
  buttonLabel,
  describedBy,
  notes: valueNotes,
  Notes,
  onCommit,
}: TypedDateBoxProps) {
  const [typed, setTyped] = useState<Typed | null>(null);
  const [picking, setPicking] = useState<DOMRect | null>(null);
  const field = useRef<HTMLDivElement>(null);
  // A date changed elsewhere (undo, import, another plan or day) shows as it now is.
  const current = typed !== null && typed.basis === value ? typed : null;
  // While a date is typed, what the date itself looks like is no verdict on it.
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
      <div ref={field} className="vuo-date-box">
        <input
          id={id}
          className={`${className} vuo-date-box__input`}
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
        <CalendarButton label={buttonLabel} open={picking !== null} onOpen={openPicker} />
      </div>
      <Notes id={noteId} notes={notes} />
      {picking !== null && (
        <DatePicker
          label={pickerLabel}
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
