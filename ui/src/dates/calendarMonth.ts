// The days a date picker shows: months laid out in weeks from Monday, and
// the moves of its keys. Calendar days only, counted in UTC so that no time
// zone moves them; which day a plan takes is the core's to decide.

export interface PickerDay {
  year: number;
  /** 1 to 12. */
  month: number;
  day: number;
}

const MONTHS = [
  'January',
  'February',
  'March',
  'April',
  'May',
  'June',
  'July',
  'August',
  'September',
  'October',
  'November',
  'December',
];
export const WEEKDAYS = ['Monday', 'Tuesday', 'Wednesday', 'Thursday', 'Friday', 'Saturday', 'Sunday'];

const time = ({ year, month, day }: PickerDay) => Date.UTC(year, month - 1, day);

function fromTime(ms: number): PickerDay {
  const date = new Date(ms);
  return { year: date.getUTCFullYear(), month: date.getUTCMonth() + 1, day: date.getUTCDate() };
}

/** YYYY-MM-DD naming a real day, else null. */
export function readIso(text: string): PickerDay | null {
  const match = /^(\d{4})-(\d{2})-(\d{2})$/.exec(text);
  if (!match) return null;
  const day = { year: Number(match[1]), month: Number(match[2]), day: Number(match[3]) };
  return sameDay(fromTime(time(day)), day) ? day : null;
}

export function isoText({ year, month, day }: PickerDay): string {
  return `${String(year).padStart(4, '0')}-${String(month).padStart(2, '0')}-${String(day).padStart(2, '0')}`;
}

export function sameDay(a: PickerDay | null, b: PickerDay | null): boolean {
  return a !== null && b !== null && a.year === b.year && a.month === b.month && a.day === b.day;
}

export function addDays(day: PickerDay, days: number): PickerDay {
  return fromTime(time(day) + days * 86_400_000);
}

/** The same day of the month `months` later, or the month's last day where it has no such day. */
export function addMonths(day: PickerDay, months: number): PickerDay {
  const first = fromTime(Date.UTC(day.year, day.month - 1 + months, 1));
  const length = fromTime(Date.UTC(first.year, first.month, 0)).day;
  return { ...first, day: Math.min(day.day, length) };
}

/** 0 for Monday to 6 for Sunday. */
export function weekdayIndex(day: PickerDay): number {
  return (new Date(time(day)).getUTCDay() + 6) % 7;
}

/** The weeks of the month of `day`, Monday first; days of other months are null. */
export function monthWeeks(day: PickerDay): (PickerDay | null)[][] {
  const first = { year: day.year, month: day.month, day: 1 };
  const length = addDays(addMonths(first, 1), -1).day;
  const cells: (PickerDay | null)[] = Array.from({ length: weekdayIndex(first) }, () => null);
  for (let d = 1; d <= length; d++) cells.push({ ...first, day: d });
  while (cells.length % 7 !== 0) cells.push(null);
  return Array.from({ length: cells.length / 7 }, (_, week) => cells.slice(week * 7, week * 7 + 7));
}

export function monthTitle(day: PickerDay): string {
  return `${MONTHS[day.month - 1]} ${day.year}`;
}

/** "Monday 4 January 2027": what a screen reader says of a day. */
export function dayLabel(day: PickerDay): string {
  return `${WEEKDAYS[weekdayIndex(day)]} ${day.day} ${MONTHS[day.month - 1]} ${day.year}`;
}

/** Today on this computer's calendar: the day the picker marks. */
export function today(): PickerDay {
  const now = new Date();
  return { year: now.getFullYear(), month: now.getMonth() + 1, day: now.getDate() };
}
