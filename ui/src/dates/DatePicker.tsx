import { useId, useLayoutEffect, useRef, useState, type KeyboardEvent } from 'react';
import type { PickerMoves } from '../core/types';
import { DialogLayer } from '../shell/DialogLayer';
import { usePickerMonth } from './CalendarContext';
import './DatePicker.css';

interface DatePickerProps {
  /** What the picker chooses, for its title: "Start date", "Date of step 4". */
  label: string;
  /** The date now: YYYY-MM-DD, or '' for none (the picker then opens on today, as the core's clock has it). */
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
  // The day the keys are on, as the core reads it: the chosen one at first, else today.
  const [focused, setFocused] = useState(value);
  const month = usePickerMonth(focused);
  const grid = useRef<HTMLTableElement>(null);
  // The keys move the focus with the day; a click on the month buttons leaves it there.
  const moveFocus = useRef(false);

  useLayoutEffect(() => {
    if (!moveFocus.current) return;
    moveFocus.current = false;
    grid.current?.querySelector<HTMLElement>('[tabindex="0"]')?.focus();
  }, [focused]);

  const go = (day: string) => {
    // At the calendar's ends a key stays on its day.
    if (day === month.focusedIso) return;
    moveFocus.current = true;
    setFocused(day);
  };

  const onGridKey = (event: KeyboardEvent) => {
    const year = event.shiftKey;
    const moves: Record<string, keyof PickerMoves> = {
      ArrowLeft: 'previousDay',
      ArrowRight: 'nextDay',
      ArrowUp: 'previousWeek',
      ArrowDown: 'nextWeek',
      Home: 'weekStart',
      End: 'weekEnd',
      PageUp: year ? 'previousYear' : 'previousMonth',
      PageDown: year ? 'nextYear' : 'nextMonth',
    };
    if (event.key in moves) {
      event.preventDefault();
      go(month.moves[moves[event.key]]);
    } else if (event.key === 'Enter' || event.key === ' ') {
      event.preventDefault();
      onChoose(month.focusedIso);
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
          onClick={() => setFocused(month.moves.previousMonth)}
        >
          ‹
        </button>
        <h2 id={titleId} className="vuo-date-picker__title" aria-live="polite">
          {month.title}
        </h2>
        <button
          type="button"
          className="vuo-date-picker__month-button"
          aria-label="Next month"
          onClick={() => setFocused(month.moves.nextMonth)}
        >
          ›
        </button>
      </div>
      <table ref={grid} className="vuo-date-picker__grid" role="grid" aria-labelledby={titleId} onKeyDown={onGridKey}>
        <thead>
          <tr>
            {month.weekdays.map((weekday) => (
              <th key={weekday.name} scope="col" abbr={weekday.name}>
                {weekday.shortName}
              </th>
            ))}
          </tr>
        </thead>
        <tbody>
          {month.weeks.map((week, row) => (
            <tr key={row}>
              {week.map((day, column) => {
                if (day.isoDate === '') return <td key={column} />;
                const chosen = day.isoDate === value;
                const keysOn = day.isoDate === month.focusedIso;
                return (
                  <td
                    key={column}
                    role="gridcell"
                    className={[
                      'vuo-date-picker__day',
                      chosen ? 'vuo-date-picker__day--chosen' : '',
                      day.isToday ? 'vuo-date-picker__day--today' : '',
                    ].join(' ')}
                    tabIndex={keysOn ? 0 : -1}
                    data-autofocus={keysOn || undefined}
                    aria-selected={chosen}
                    aria-current={day.isToday ? 'date' : undefined}
                    aria-label={day.label}
                    onClick={() => onChoose(day.isoDate)}
                  >
                    {day.dayText}
                  </td>
                );
              })}
            </tr>
          ))}
        </tbody>
      </table>
      <p className="vuo-date-picker__help">Arrow keys move the day, Page Up and Page Down the month; Enter chooses.</p>
    </DialogLayer>
  );
}
