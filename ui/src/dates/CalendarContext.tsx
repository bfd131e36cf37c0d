import { createContext, useContext, type ReactNode } from 'react';
import type { Core, PickerMonth } from '../core/types';

type MonthOf = Core['calendarMonth'];

const CalendarContext = createContext<MonthOf | null>(null);

/** The core's calendar for every date picker below: the month of a day, with today marked. */
export function CalendarProvider({ core, children }: { core: Core | null; children: ReactNode }) {
  return <CalendarContext.Provider value={core ? core.calendarMonth : null}>{children}</CalendarContext.Provider>;
}

/** The month a picker on `isoDay` shows (today's when it names no day), as the core lays it out. */
export function usePickerMonth(isoDay: string): PickerMonth {
  const monthOf = useContext(CalendarContext);
  if (monthOf === null) throw new Error('A date picker needs the core: it is drawn inside CalendarProvider');
  return monthOf(isoDay);
}
