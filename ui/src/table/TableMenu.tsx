import { useEffect, useId, useLayoutEffect, useRef, type KeyboardEvent, type ReactNode } from 'react';
import { createPortal } from 'react-dom';
import { askConfirmation } from '../adapters/messageBoxes';
import { useStrings } from '../i18n/StringsContext';
import type { CoreCalls } from '../session/useCoreCalls';
import { restoreFocus } from '../shell/viewFocus';
import type { MenuKind } from './rowActions';
import './TableMenu.css';

/** An open right-click menu; its title's value was read when it opened. */
export interface OpenMenu {
  kind: MenuKind;
  /** The pointer in window coordinates. */
  x: number;
  y: number;
  /** Items act on the row's place in the table, whatever its id. */
  position: number;
  title: string;
  /** The cut for 'percent', the doses per day for 'dosesPerDay': shown in the title and the question. */
  value: number;
}

interface TableMenuProps {
  menu: OpenMenu;
  calls: CoreCalls;
  onClose: () => void;
}

/** Room kept between the menu and the window's edges. */
const EDGE = 4;

/** The menu's top-left corner at the pointer, moved left or above it as far as the window needs. */
function keepInWindow(card: HTMLElement, x: number, y: number): void {
  const { width, height } = card.getBoundingClientRect();
  const left = Math.max(EDGE, Math.min(x, window.innerWidth - width - EDGE));
  const top = y + height + EDGE <= window.innerHeight ? y : Math.max(EDGE, y - height);
  card.style.left = `${left}px`;
  card.style.top = `${top}px`;
}

/**
 * The table's right-click menu, at the pointer (or under the box whose Menu
 * key opened it), above the pointer where it does not fit below, always
 * inside the window, and above any dialog; a click outside closes it. The focus
 * starts on its first item; the arrows, Home and End move it, Escape and Tab
 * close the menu, and the focus goes back to the cell.
 */
export function TableMenu({ menu, calls, onClose }: TableMenuProps) {
  const t = useStrings();
  const card = useRef<HTMLDivElement>(null);
  const titleId = useId();

  useLayoutEffect(() => {
    if (card.current) keepInWindow(card.current, menu.x, menu.y);
  }, [menu.x, menu.y]);

  useEffect(() => {
    const opener = document.activeElement;
    card.current?.querySelector<HTMLElement>('[role="menuitem"]')?.focus({ preventScroll: true });
    return () => {
      // Closed by a click on another control, the focus stays where that click put it.
      if (document.activeElement === null || document.activeElement === document.body) restoreFocus(opener);
    };
  }, []);

  const onKeyDown = (event: KeyboardEvent) => {
    const items = [...(card.current?.querySelectorAll<HTMLElement>('[role="menuitem"]') ?? [])];
    const at = items.indexOf(document.activeElement as HTMLElement);
    const to: Record<string, number> = {
      ArrowDown: (at + 1) % items.length,
      ArrowUp: (at - 1 + items.length) % items.length,
      Home: 0,
      End: items.length - 1,
    };
    if (event.key in to) {
      event.preventDefault();
      items[to[event.key]]?.focus();
    } else if (event.key === 'Escape' || event.key === 'Tab') {
      event.preventDefault();
      onClose();
    }
  };

  useEffect(() => {
    const onClick = (event: MouseEvent) => {
      if (!(event.target instanceof Node && card.current?.contains(event.target))) onClose();
    };
    // Capture: a click that something else stops still closes the menu.
    document.addEventListener('click', onClick, true);
    return () => document.removeEventListener('click', onClick, true);
  }, [onClose]);

  const choose = (action: () => void) => () => {
    onClose();
    action();
  };
  const { position, value } = menu;

  let items;
  if (menu.kind === 'date') {
    const core = calls.core;
    // A step with a later one can be held: every later step moves with it.
    const holds = core !== null && position + 1 < core.tableRowCount() ? core.holdDays() : [];
    items = (
      <>
        {(core?.fillDateIntervals() ?? []).map((days) => (
          <MenuItem key={days} onClick={choose(() => calls.call((c) => c.fillDateIntervalBelow(position, days)))}>
            Fill: {days} day interval
          </MenuItem>
        ))}
        {holds.length > 0 && <div className="vuo-table-menu__line" role="separator" />}
        {holds.map((days) => (
          <MenuItem key={`hold-${days}`} onClick={choose(() => calls.call((c) => c.holdRow(position, days)))}>
            Hold this step {days} more days
          </MenuItem>
        ))}
      </>
    );
  } else if (menu.kind === 'dosesPerDay') {
    const fill = () => {
      if (askConfirmation(`Fill Doses/Day downward with ${value} for all rows below this step?`)) {
        calls.call((core) => core.applyDosesPerDayToAllBelow(position));
      }
    };
    items = <MenuItem onClick={choose(fill)}>Fill to all below</MenuItem>;
  } else {
    items = (
      <MenuItem onClick={choose(() => calls.call((core) => core.applyPercentToAllBelow(position)))}>
        {t('ui.apply_to_all_below')}
      </MenuItem>
    );
  }

  return createPortal(
    <div
      ref={card}
      className="vuo-table-menu no-print"
      role="menu"
      aria-labelledby={titleId}
      style={{ left: menu.x, top: menu.y }}
      onKeyDown={onKeyDown}
    >
      <div id={titleId} className="vuo-table-menu__title">
        {menu.title}
      </div>
      {items}
      <div className="vuo-table-menu__line" role="separator" />
      <MenuItem className="vuo-table-menu__cancel" onClick={onClose}>
        {t('ui.cancel')}
      </MenuItem>
    </div>,
    document.body,
  );
}

function MenuItem({ className, onClick, children }: { className?: string; onClick: () => void; children: ReactNode }) {
  return (
    <button
      type="button"
      role="menuitem"
      tabIndex={-1}
      className={className ? `vuo-table-menu__item ${className}` : 'vuo-table-menu__item'}
      onClick={onClick}
    >
      {children}
    </button>
  );
}
