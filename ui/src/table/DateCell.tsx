import { useRef, useState, type KeyboardEvent, type MouseEvent } from 'react';
import { showMessage } from '../adapters/messageBoxes';
import type { TableRow } from '../core/types';
import { DatePicker } from '../dates/DatePicker';
import { DateEntry } from './DateEntry';
import { isMenuKey, menuPlace } from './menuKeys';
import type { RowActions } from './rowActions';

/** A key that types a character (not a shortcut): it starts typing a date over the box. */
function typesCharacter(event: KeyboardEvent): boolean {
  return event.key.length === 1 && event.key !== ' ' && !event.ctrlKey && !event.altKey && !event.metaKey;
}

/**
 * A row's date box (the Initial row's greyed and never changed) and the days
 * since the step before. A step's date is chosen in the calendar (a click,
 * Enter, Space or Alt+Down on the box) or typed: any character typed on the
 * box, or F2, opens an entry for it (DateEntry).
 */
export function DateCell({ row, actions }: { row: TableRow; actions: RowActions }) {
  const [typing, setTyping] = useState<string | null>(null);
  const [picking, setPicking] = useState<DOMRect | null>(null);
  const box = useRef<HTMLDivElement | null>(null);
  // An entry ended by a key hands the focus back to the box drawn in its place.
  const focusBox = useRef(false);
  const boxDrawn = (element: HTMLDivElement | null) => {
    box.current = element;
    if (element && focusBox.current) {
      focusBox.current = false;
      element.focus();
    }
  };

  const onContextMenu = (event: MouseEvent) => {
    event.preventDefault();
    actions.openMenu('date', row, event.clientX, event.clientY);
  };
  /** The core's word on a date: shown, and false, when it was not taken. */
  const taken = (text: string) => {
    const message = actions.setRowDate(row, text);
    if (message !== null) showMessage(message);
    return message === null;
  };
  const openPicker = () => {
    if (box.current) setPicking(box.current.getBoundingClientRect());
  };

  const onBoxKey = (event: KeyboardEvent) => {
    const opensMenu = isMenuKey(event) || (row.isInitial && (event.key === 'Enter' || event.key === ' '));
    if (opensMenu) {
      // The Initial row's only action is its menu.
      event.preventDefault();
      const { x, y } = menuPlace(event);
      actions.openMenu('date', row, x, y);
    } else if (row.isInitial) {
      return;
    } else if (event.key === 'Enter' || event.key === ' ' || (event.key === 'ArrowDown' && event.altKey)) {
      event.preventDefault();
      openPicker();
    } else if (event.key === 'F2') {
      event.preventDefault();
      setTyping(row.dateText);
    } else if (typesCharacter(event)) {
      event.preventDefault();
      setTyping(event.key);
    }
  };
  const label = row.isInitial ? `Baseline date ${row.dateText}` : `Date of step ${row.id}: ${row.dateText}`;
  return (
    <td className="vuo-col-date" onContextMenu={onContextMenu}>
      {typing !== null ? (
        <DateEntry
          initialText={typing}
          label={`Date of step ${row.id}`}
          commit={taken}
          close={(byKey) => {
            focusBox.current = byKey;
            setTyping(null);
          }}
        />
      ) : (
        <div
          ref={boxDrawn}
          className={
            row.isInitial
              ? 'vuo-table-box vuo-table-box--date vuo-table-box--baseline'
              : 'vuo-table-box vuo-table-box--date'
          }
          role="button"
          tabIndex={0}
          aria-label={label}
          aria-haspopup={row.isInitial ? 'menu' : 'dialog'}
          title={row.isInitial ? 'Baseline date' : 'Click to pick date, or type one'}
          onClick={row.isInitial ? undefined : openPicker}
          onKeyDown={onBoxKey}
        >
          {row.dateText}
        </div>
      )}
      {row.sinceText !== '' && <div className="vuo-table-note">{row.sinceText}</div>}
      {picking !== null && (
        <DatePicker
          label={`Date of step ${row.id}`}
          value={row.date}
          anchor={picking}
          onClose={() => setPicking(null)}
          onChoose={(iso) => {
            setPicking(null);
            taken(iso);
          }}
        />
      )}
    </td>
  );
}
