/** The calendar button at the end of a date's box: its own Tab stop after the box. */
export function CalendarButton({ label, open, onOpen }: { label: string; open: boolean; onOpen: () => void }) {
  return (
    <button
      type="button"
      className="vuo-date-box__button"
      aria-label={label}
      aria-haspopup="dialog"
      aria-expanded={open}
      title="Choose in a calendar (Alt+Down)"
      onClick={onOpen}
    />
  );
}
