import { TypedDateBox } from '../dates/TypedDateBox';
import { SetupNotes } from './SetupNotes';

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

/** The start date: typed in the long form it shows, the plan's format or YYYY-MM-DD, or chosen in the calendar. */
export function SetupDateInput({ id, value, displayText, describedBy, notes, onCommit }: SetupDateInputProps) {
  return (
    <TypedDateBox
      id={id}
      className="vuo-setup-input"
      value={value}
      displayText={displayText}
      pickerLabel="Start date"
      buttonLabel="Choose the start date in a calendar"
      describedBy={describedBy}
      notes={notes}
      Notes={SetupNotes}
      onCommit={onCommit}
    />
  );
}
