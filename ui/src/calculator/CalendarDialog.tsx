import { useState } from 'react';
import { useStrings } from '../i18n/StringsContext';
import { Dialog, PrimaryButton, SecondaryButton } from '../shell/Dialog';
import './CalendarDialog.css';

const HOURS = Array.from({ length: 24 }, (_, hour) => String(hour).padStart(2, '0'));
const MINUTES = Array.from({ length: 12 }, (_, step) => String(step * 5).padStart(2, '0'));

interface CalendarDialogProps {
  /** The plan's dose times as written ("08:00, 20:00"), or empty for none. */
  doseTimes: string;
  onCancel: () => void;
  /** The reminder's time of day as "HH:MM", or empty for none; whether each dose gets its events. */
  onSave: (reminder: string, doses: boolean) => void;
}

/** Before the calendar file is saved: whether each step's event reminds, and when; and the doses' events. */
export function CalendarDialog({ doseTimes, onCancel, onSave }: CalendarDialogProps) {
  const t = useStrings();
  const [reminds, setReminds] = useState(true);
  const [hour, setHour] = useState('08');
  const [minute, setMinute] = useState('00');
  const [doses, setDoses] = useState(doseTimes !== '');
  const save = () => onSave(reminds ? `${hour}:${minute}` : '', doses && doseTimes !== '');
  return (
    <Dialog
      title="Calendar"
      onCancel={onCancel}
      onConfirm={save}
      buttons={
        <>
          <SecondaryButton onClick={onCancel}>{t('ui.cancel')}</SecondaryButton>
          <PrimaryButton onClick={save}>{t('ui.save')}</PrimaryButton>
        </>
      }
    >
      <p className="vuo-dialog__message">
        A calendar file with an all-day event on the day each step begins, for the calendar of your phone or computer.
        Importing a newer file of this plan updates its events.
      </p>
      <div className="vuo-calendar-reminder">
        <label className="vuo-calendar-reminder__switch">
          <input type="checkbox" checked={reminds} onChange={(event) => setReminds(event.target.checked)} />
          Remind me on the day at
        </label>
        <select aria-label="Hour" value={hour} disabled={!reminds} onChange={(event) => setHour(event.target.value)}>
          {HOURS.map((value) => (
            <option key={value}>{value}</option>
          ))}
        </select>
        <span aria-hidden="true">:</span>
        <select
          aria-label="Minute"
          value={minute}
          disabled={!reminds}
          onChange={(event) => setMinute(event.target.value)}
        >
          {MINUTES.map((value) => (
            <option key={value}>{value}</option>
          ))}
        </select>
      </div>
      {doseTimes !== '' && (
        <label className="vuo-calendar-reminder__switch">
          <input type="checkbox" checked={doses} onChange={(event) => setDoses(event.target.checked)} />
          An event for each dose, every day at {doseTimes}, with a reminder
        </label>
      )}
    </Dialog>
  );
}
