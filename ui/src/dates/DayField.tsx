import { useId } from 'react';
import type { DayEntry } from '../core/types';
import { TypedDateBox } from './TypedDateBox';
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

/** Why a typed text is no day, under the box. */
function DayNote({ id, notes }: { id: string; notes: readonly string[] }) {
  if (notes.length === 0) return null;
  return (
    <p id={id} className="vuo-day-field__note" role="status">
      {notes.join(' ')}
    </p>
  );
}

/** A day with its label, typed as a step's date is typed or chosen in the calendar: the check-in's, the visit pack's range. */
export function DayField({ label, value, dateText, read, onChange }: DayFieldProps) {
  const id = useId();
  const commit = (text: string) => {
    const entry = read(text);
    if (entry.message === '') onChange(entry.isoDate);
    return entry.message;
  };
  return (
    <div className="vuo-day-field">
      <label htmlFor={id}>{label}</label>
      <TypedDateBox
        id={id}
        className="vuo-day-field__box"
        value={value}
        displayText={dateText}
        pickerLabel={label}
        buttonLabel={`Choose the ${label.toLowerCase()} in a calendar`}
        notes={[]}
        Notes={DayNote}
        onCommit={commit}
      />
    </div>
  );
}
