import { useId, useRef, useState } from 'react';
import type { DayEntry } from '../core/types';
import { CalendarButton } from './CalendarButton';
import { DatePicker } from './DatePicker';
import { typedDateKeys } from './typedDateKeys';
import '../calculator/SetupDateInput.css';
import './DayField.css';

interface DayFieldProps {
  label: string;
  /** The day: YYYY-MM-DD. */
  value: string;
  /** The same day in the plan's format, as the core writes it. */
  dateText: string;
  /** The core's reading of a typed text: the plan's format, the long form or YYYY-MM-DD. */
  read: (text: string) => DayEntry;
  /** A day was typed or chosen: YYYY-MM-DD. */
  onChange: (iso: string) => void;
}

/**
 * A day typed as a step's date is typed (the plan's format, the long form or
 * YYYY-MM-DD; Enter or leaving the box commits it) or chosen in the
 * calendar (the button at the box's end, or Alt+Down). A text that names no
 * day is said once, under the box, with how to type one.
 */
export function DayField({ label, value, dateText, read, onChange }: DayFieldProps) {
  const id = useId();
  const [typed, setTyped] = useState<{ text: string; note: string } | null>(null);
  const [picking, setPicking] = useState<DOMRect | null>(null);
  const field = useRef<HTMLDivElement>(null);
  const noteId = `${id}-note`;

  const commit = () => {
    if (typed === null || typed.note !== '') return;
    const entry = read(typed.text);
    if (entry.message !== '') {
      setTyped({ ...typed, note: entry.message });
      return;
    }
    setTyped(null);
    onChange(entry.isoDate);
  };
  const openPicker = () => {
    if (field.current) setPicking(field.current.getBoundingClientRect());
  };
  const onKeyDown = typedDateKeys({ commit, openPicker, drop: typed === null ? null : () => setTyped(null) });
  const note = typed?.note ?? '';

  return (
    <div className="vuo-day-field">
      <label htmlFor={id}>{label}</label>
      <div ref={field} className="vuo-setup-date">
        <input
          id={id}
          className="vuo-day-field__box"
          type="text"
          autoComplete="off"
          spellCheck={false}
          value={typed?.text ?? dateText}
          aria-invalid={note === '' ? undefined : true}
          aria-describedby={note === '' ? undefined : noteId}
          onChange={(event) => setTyped({ text: event.target.value, note: '' })}
          onKeyDown={onKeyDown}
          onBlur={commit}
        />
        <CalendarButton
          label={`Choose the ${label.toLowerCase()} in a calendar`}
          open={picking !== null}
          onOpen={openPicker}
        />
      </div>
      {note !== '' && (
        <p id={noteId} className="vuo-day-field__note" role="status">
          {note}
        </p>
      )}
      {picking !== null && (
        <DatePicker
          label={label}
          value={value}
          anchor={picking}
          onClose={() => setPicking(null)}
          onChoose={(iso) => {
            setPicking(null);
            setTyped(null);
            onChange(iso);
          }}
        />
      )}
    </div>
  );
}
