import { useEffect, useLayoutEffect, useRef, type KeyboardEvent, type MouseEvent } from 'react';
import { showMessage } from '../adapters/messageBoxes';
import type { PickerEvent } from '../core/types';
import type { RowActions } from './rowActions';

interface DateFieldProps {
  rowId: number;
  /** The row's date as YYYY-MM-DD; '' without one. */
  isoDate: string;
  pickDate: RowActions['pickDate'];
}

/**
 * The invisible native date field over a step's date box: the date can only
 * be picked, never typed. Which picked day is taken, held or refused is the
 * core's decision; a refusal is shown and the field returns to the row's date.
 */
export function DateField({ rowId, isoDate, pickDate }: DateFieldProps) {
  const field = useRef<HTMLInputElement>(null);
  const latest = useRef({ rowId, isoDate, pickDate });
  latest.current = { rowId, isoDate, pickDate };

  useLayoutEffect(() => {
    if (field.current) field.current.value = isoDate;
  }, [isoDate]);

  useEffect(() => {
    const input = field.current;
    if (!input) return;
    const pick = (event: PickerEvent) => {
      const message = latest.current.pickDate(latest.current.rowId, event, input.value);
      if (message !== null) {
        showMessage(message);
        input.value = latest.current.isoDate;
      }
    };
    // The picker's two events, apart: 'input' proposes a day, 'change' commits it.
    const onInput = () => pick('proposed');
    const onChange = () => pick('committed');
    const onBlur = () => pick('left');
    input.addEventListener('input', onInput);
    input.addEventListener('change', onChange);
    input.addEventListener('blur', onBlur);
    return () => {
      input.removeEventListener('input', onInput);
      input.removeEventListener('change', onChange);
      input.removeEventListener('blur', onBlur);
    };
  }, []);

  const onMouseDown = (event: MouseEvent<HTMLInputElement>) => {
    event.stopPropagation();
    if (event.button !== 0) {
      event.preventDefault();
      return;
    }
    const input = event.currentTarget;
    // Either step may fail (no picker on this platform, say): the date then stays as it is.
    try {
      input.focus({ preventScroll: true });
    } catch {
      /* ignored */
    }
    try {
      input.showPicker();
    } catch {
      /* ignored */
    }
  };

  const onKeyDown = (event: KeyboardEvent<HTMLInputElement>) => {
    // Tab may leave the field; no other key reaches it.
    if (event.key !== 'Tab') event.preventDefault();
  };

  return (
    <input
      ref={field}
      type="date"
      className="vuo-date-field"
      tabIndex={-1}
      aria-label="Pick date"
      defaultValue={isoDate}
      onMouseDown={onMouseDown}
      onContextMenu={(event) => event.preventDefault()}
      onKeyDown={onKeyDown}
    />
  );
}
