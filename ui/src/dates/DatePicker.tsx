import { useId, useLayoutEffect, useRef, useState, type KeyboardEvent } from 'react';
import { DialogLayer } from '../shell/DialogLayer';
import {
  addDays,
  addMonths,
  dayLabel,
  isoText,
  monthTitle,
  monthWeeks,
  readIso,
  sameDay,
  today,
  weekdayIndex,
  WEEKDAYS,
  type PickerDay,
} from './calendarMonth';
import './DatePicker.css';

interface DatePickerProps {
  /** What the picker chooses, for its title: "Start date", "Date of step 4". */
  label: string;
  /** The date now: YYYY-MM-DD, or '' for none (the picker then opens on today). */
  value: string;
  /** The control the picker belongs to, where it is shown. */
  anchor: DOMRect;
  /** A day was chosen (a click, Enter or Space): YYYY-MM-DD. */
  onChoose: (iso: string) => void;
  /** Closed without a choice (Escape, a click beside it). */
  onClose: () => void;
}

/**
 * A month of days to choose one from. Moving through days and months
 * changes nothing; only a day chosen with a click, Enter or Space is handed
 * on. Keys: the arrows move by a day or a week, Home and End to the week's
 * ends, Page Up and Page Down by a month (with Shift, a year).
 */
export function DatePicker({ label, value, anchor, onChoose, onClose }: DatePickerProps) {
  const titleId = useId();
  const labelId = useId();
  const chosen = readIso(value);
  const todayDay = today();
  const [focused, setFocused] = useState<PickerDay>(() => chosen ?? todayDay);
  const grid = useRef<HTMLTableElement>(null);
  // The keys move the focus with the day; a click on the month buttons leaves it there.
  const moveFocus = useRef(false);

  useLayoutEffect(() => {
    if (!moveFocus.current) return;
    moveFocus.current = false;
    grid.current?.querySelector<HTMLElement>('[tabindex="0"]')?.focus();
  }, [focused]);

  const go = (day: PickerDay) => {
    moveFocus.current = true;
    setFocused(day);
  };

  const onGridKey = (event: KeyboardEvent) => {
    const week = weekdayIndex(focused);
    const moves: Record<string, () => PickerDay> = {
      ArrowLeft: () => addDays(focused, -1),
      ArrowRight: () => addDays(focused, 1),
      ArrowUp: () => addDays(focused, -7),
      ArrowDown: () => addDays(focused, 7),
      Home: () => addDays(focused, -week),
      End: () => addDays(focused, 6 - week),
      PageUp: () => addMonths(focused, event.shiftKey ? -12 : -1),
      PageDown: () => addMonths(focused, event.shiftKey ? 12 : 1),
    };
    if (event.key in moves) {
      event.preventDefault();
      go(moves[event.key]());
    } else if (event.key === 'Enter' || event.key === ' ') {
      event.preventDefault();
      onChoose(isoText(focused));
    }
  };

  return (
    <DialogLayer
      labelledBy={`${labelId} ${titleId}`}
      cardClassName="vuo-date-picker"
      onDismiss={onClose}
      anchor={anchor}
    >
      <p id={labelId} className="vuo-date-picker__label">
        {label}
      </p>
      <div className="vuo-date-picker__bar">
        <button
          type="button"
          className="vuo-date-picker__month-button"
          aria-label="Previous month"
          onClick={() => setFocused(addMonths(focused, -1))}
        >
          ‹
        </button>
        <h2 id={titleId} className="vuo-date-picker__title" aria-live="polite">
          {monthTitle(focused)}
        </h2>
        <button
          type="button"
          className="vuo-date-picker__month-button"
          aria-label="Next month"
          onClick={() => setFocused(addMonths(focused, 1))}
        >
          ›
        </button>
      </div>
      <table ref={grid} className="vuo-date-picker__grid" role="grid" aria-labelledby={titleId} onKeyDown={onGridKey}>
        <thead>
          <tr>
            {WEEKDAYS.map((name) => (
              <th key={name} scope="col" abbr={name}>
                {name.slice(0, 2)}
              </th>
            ))}
          </tr>
        </thead>
        <tbody>
          {monthWeeks(focused).map((week, row) => (
            <tr key={row}>
              {week.map((day, column) =>
                day === null ? (
                  <td key={column} />
                ) : (
                  <td
                    key={column}
                    role="gridcell"
                    className={[
                      'vuo-date-picker__day',
                      sameDay(day, chosen) ? 'vuo-date-picker__day--chosen' : '',
                      sameDay(day, todayDay) ? 'vuo-date-picker__day--today' : '',
                    ].join(' ')}
                    tabIndex={sameDay(day, focused) ? 0 : -1}
                    data-autofocus={sameDay(day, focused) || undefined}
                    aria-selected={sameDay(day, chosen)}
                    aria-current={sameDay(day, todayDay) ? 'date' : undefined}
                    aria-label={dayLabel(day)}
                    onClick={() => onChoose(isoText(day))}
                  >
                    {day.day}
                  </td>
                ),
              )}
            </tr>
          ))}
        </tbody>
      </table>
      <p className="vuo-date-picker__help">Arrow keys move the day, Page Up and Page Down the month; Enter chooses.</p>
    </DialogLayer>
  );
}
