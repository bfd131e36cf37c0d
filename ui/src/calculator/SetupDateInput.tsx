import { useRef } from 'react';
import './SetupDateInput.css';

interface SetupDateInputProps {
  id?: string;
  /** The Setup's start date: YYYY-MM-DD, or '' once the picker was cleared. */
  value: string;
  /** The same date as the box shows it (1st March 2026). */
  displayText: string;
  /** The picker's day as YYYY-MM-DD, or '' when it was cleared. */
  onPick: (value: string) => void;
}

/**
 * The start date: a read-only box in the long ordinal form, whatever the
 * plan's date format, over an invisible native date field whose picker it
 * opens. The native field itself takes no pointer and no Tab stop, so the
 * box shows one form of the date only.
 */
export function SetupDateInput({ id, value, displayText, onPick }: SetupDateInputProps) {
  const picker = useRef<HTMLInputElement>(null);

  const openPicker = () => {
    const field = picker.current;
    if (!field) return;
    try {
      if (typeof field.showPicker === 'function') {
        field.showPicker();
        return;
      }
    } catch {
      // Refused (no user gesture, or already open): the click below is the other way in.
    }
    try {
      field.click();
    } catch {
      // Nothing more to try; the box stays as it is.
    }
  };

  return (
    <div className="vuo-setup-date">
      <input
        id={id}
        className="vuo-setup-input vuo-setup-date__box"
        type="text"
        readOnly
        aria-label="Start date"
        value={displayText}
        onClick={openPicker}
        onFocus={openPicker}
      />
      <input
        ref={picker}
        className="vuo-setup-date__native"
        type="date"
        tabIndex={-1}
        aria-hidden="true"
        value={value}
        onChange={(event) => onPick(event.target.value)}
      />
      <span className="vuo-setup-date__spot" aria-hidden="true" onClick={openPicker} />
    </div>
  );
}
