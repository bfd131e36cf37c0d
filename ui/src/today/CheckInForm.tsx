import { useEffect, useId, useRef, useState, type FormEvent } from 'react';
import { Dialog, SecondaryButton } from '../shell/Dialog';
import type { CheckInDay, CheckInsView, DayEntry } from '../core/types';
import { DayField } from '../dates/DayField';
import { CutNote } from '../entry/CutNote';
import { useBoundedEntry } from '../entry/useBoundedEntry';
import { checkInKey, type CheckInEntry } from '../session/typedText';
import { useHeldText, useTypedText } from '../session/TypedTextContext';

interface CheckInFormProps {
  /** The open plan's id: a form filled in and not yet saved is kept as its draft. */
  planId: string;
  /** YYYY-MM-DD of today: the form's day at first, and the latest day it takes. */
  today: string;
  checkIns: CheckInsView;
  /** What the plan has for a day, in the core's words. */
  dayOf: (isoDay: string) => CheckInDay;
  /** The core's reading of a typed day. */
  readDay: (text: string) => DayEntry;
  /** What to ask before an amount that looks like a slip of the keys is kept; else empty. */
  questionOf: (entry: CheckInEntry) => string;
  /** Saves the day's check-in; the message to show when an entry cannot be read, else empty. */
  onSave: (entry: CheckInEntry) => string;
  onRemove: (isoDay: string) => void;
  /** The most a note keeps (the core's limit): no more is taken, and what a paste loses is said. */
  noteMaxLength: number;
}

function sameEntry(a: CheckInEntry, b: CheckInEntry): boolean {
  const ratings = (entry: CheckInEntry) => JSON.stringify(Object.entries(entry.ratings).sort());
  return (
    a.date === b.date &&
    a.taken === b.taken &&
    a.amount === b.amount &&
    ratings(a) === ratings(b) &&
    a.sleep === b.sleep &&
    a.note === b.note &&
    JSON.stringify(a.ticked ?? []) === JSON.stringify(b.ticked ?? [])
  );
}

function entryOf(checkIns: CheckInsView, date: string): CheckInEntry {
  const saved = checkIns.entries.find((entry) => entry.date === date);
  if (!saved) return { date, taken: 'asPlanned', amount: '', ratings: {}, sleep: '', note: '', ticked: [] };
  return {
    date,
    taken: saved.taken,
    amount: saved.amountEntry,
    ratings: Object.fromEntries(saved.ratings.map((r) => [r.symptom, r.value])),
    sleep: saved.sleepHours === null ? '' : String(saved.sleepHours),
    note: saved.note,
    ticked: [...saved.dosesTicked],
  };
}

/**
 * The doses ticked make the day's dose: all of them as planned, some the
 * amount of those (the core's figure for that many), none skipped.
 */
function withTicks(day: CheckInDay, ticked: number[]): Partial<CheckInEntry> {
  const all = day.doses.length;
  if (ticked.length === all) return { ticked, taken: 'asPlanned', amount: '' };
  if (ticked.length === 0) return { ticked, taken: 'skipped', amount: '' };
  return { ticked, taken: 'amount', amount: day.amountForDoses[ticked.length] };
}

/**
 * The check-in of a day: the day's doses ticked off as they are taken (which
 * makes the dose taken), or the dose taken said at once, the chosen symptoms
 * rated 0 to 10, the hours slept and a note. The fields follow one another
 * in Tab order and Enter saves, so a day is checked in by keyboard alone in
 * a few seconds.
 */
export function CheckInForm({
  planId,
  today,
  checkIns,
  dayOf,
  readDay,
  questionOf,
  onSave,
  onRemove,
  noteMaxLength,
}: CheckInFormProps) {
  const id = useId();
  // A form left filled in (another view, a close, a crash) comes back as it was.
  const typed = useTypedText();
  const [entry, setEntry] = useState(() => typed?.held(checkInKey(planId))?.checkIn ?? entryOf(checkIns, today));
  const noteEntry = useBoundedEntry(noteMaxLength, 'a note', entry.note);
  // The form as last saved: the core keeps "6,5" hours as 6.5.
  const [savedAs, setSavedAs] = useState<CheckInEntry | null>(null);
  const unsaved = !sameEntry(entry, entryOf(checkIns, entry.date)) && !(savedAs && sameEntry(entry, savedAs));
  useHeldText(
    checkInKey(planId),
    unsaved ? { planId, place: { kind: 'checkIn' }, text: '', checkIn: entry } : null,
    undefined,
    true,
  );
  const [message, setMessage] = useState('');
  const [savedText, setSavedText] = useState('');
  const [asking, setAsking] = useState('');
  const backToAmount = useRef(false);
  const amountField = useRef<HTMLInputElement>(null);
  const saved = checkIns.entries.some((e) => e.date === entry.date);

  const set = (change: Partial<CheckInEntry>) => {
    setEntry((was) => ({ ...was, ...change }));
    setSavedText('');
  };
  const save = () => {
    setAsking('');
    const refusal = onSave(entry);
    if (refusal === '') setSavedAs(entry);
    setMessage(refusal);
    setSavedText(refusal === '' ? 'Check-in saved.' : '');
  };
  const submit = (event: FormEvent) => {
    event.preventDefault();
    const question = questionOf(entry);
    if (question === '') save();
    else setAsking(question);
  };
  const changeAmount = () => {
    setAsking('');
    backToAmount.current = true;
  };
  useEffect(() => {
    // After the question has closed and given the focus back: the amount is to be mended.
    if (asking === '' && backToAmount.current) {
      backToAmount.current = false;
      amountField.current?.focus();
      amountField.current?.select();
    }
  }, [asking]);
  const day = dayOf(entry.date);
  const ticked = entry.ticked ?? [];
  const tick = (dose: number, on: boolean) =>
    set(withTicks(day, on ? [...ticked, dose].sort((a, b) => a - b) : ticked.filter((d) => d !== dose)));

  return (
    <form className="vuo-checkin" onSubmit={submit} aria-labelledby={`${id}-title`}>
      <h3 id={`${id}-title`}>Check-in</h3>
      <div className="vuo-checkin__day">
        <DayField
          label="Day"
          value={entry.date}
          dateText={day.dateText}
          read={readDay}
          onChange={(iso) => set(entryOf(checkIns, iso))}
        />
      </div>
      {day.doses.length > 0 && (
        <fieldset className="vuo-checkin__doses">
          <legend>Doses of the day</legend>
          {day.doses.map((dose) => (
            <label key={dose.number}>
              <input
                type="checkbox"
                checked={ticked.includes(dose.number)}
                onChange={(event) => tick(dose.number, event.currentTarget.checked)}
              />
              {dose.label}
            </label>
          ))}
        </fieldset>
      )}
      <fieldset className="vuo-checkin__dose">
        <legend>Dose taken</legend>
        <label>
          <input
            type="radio"
            name={`${id}-taken`}
            checked={entry.taken === 'asPlanned'}
            onChange={() => set({ taken: 'asPlanned', ticked: day.doses.map((dose) => dose.number) })}
          />
          {day.asPlannedLabel}
        </label>
        <label>
          <input
            type="radio"
            name={`${id}-taken`}
            checked={entry.taken === 'amount'}
            onChange={() => set({ taken: 'amount', ticked: [] })}
          />
          Another amount
        </label>
        <label>
          <input
            type="radio"
            name={`${id}-taken`}
            checked={entry.taken === 'skipped'}
            onChange={() => set({ taken: 'skipped', ticked: [] })}
          />
          Skipped
        </label>
        <label className="vuo-checkin__amount">
          Amount taken (mg)
          <input
            ref={amountField}
            type="text"
            inputMode="decimal"
            autoComplete="off"
            value={entry.amount}
            onChange={(event) => set({ amount: event.currentTarget.value, taken: 'amount', ticked: [] })}
          />
        </label>
      </fieldset>
      {checkIns.symptoms.length > 0 && (
        <fieldset className="vuo-checkin__ratings">
          <legend>Symptoms, 0 (none) to 10 (worst)</legend>
          {checkIns.symptoms.map((symptom) => (
            <label key={symptom}>
              {symptom}
              <input
                type="number"
                min={0}
                max={10}
                step={1}
                value={entry.ratings[symptom] ?? ''}
                onChange={(event) => {
                  const text = event.currentTarget.value;
                  const ratings = { ...entry.ratings };
                  if (text === '') delete ratings[symptom];
                  else ratings[symptom] = Number(text);
                  set({ ratings });
                }}
              />
            </label>
          ))}
        </fieldset>
      )}
      <label className="vuo-checkin__sleep">
        Hours slept (optional)
        <input
          type="text"
          inputMode="decimal"
          autoComplete="off"
          value={entry.sleep}
          onChange={(event) => set({ sleep: event.currentTarget.value })}
        />
      </label>
      <label className="vuo-checkin__note">
        Note
        <textarea
          rows={2}
          value={entry.note}
          aria-describedby={noteEntry.noteId}
          onChange={(event) => set({ note: noteEntry.take(event.currentTarget) })}
        />
      </label>
      <CutNote entry={noteEntry} />
      {message !== '' && (
        <p className="vuo-checkin__message" role="alert">
          {message}
        </p>
      )}
      <div className="vuo-checkin__buttons">
        <button type="submit" className="vuo-button vuo-button--primary">
          Save check-in
        </button>
        {saved && (
          <button type="button" className="vuo-button" onClick={() => onRemove(entry.date)}>
            Remove this day's check-in
          </button>
        )}
        <span className="vuo-checkin__saved" role="status">
          {savedText}
        </span>
      </div>
      {asking !== '' && (
        <Dialog
          title="Check the amount"
          onCancel={changeAmount}
          onConfirm={save}
          buttons={
            <>
              <SecondaryButton onClick={changeAmount}>Change the amount</SecondaryButton>
              <button type="button" className="vuo-button vuo-button--primary" data-autofocus onClick={save}>
                Save as taken
              </button>
            </>
          }
        >
          <p className="vuo-dialog__message">{asking}</p>
        </Dialog>
      )}
    </form>
  );
}
