import { useId, useRef, useState, type MouseEvent } from 'react';
import type { CheckInView } from '../core/types';
import { useStrings } from '../i18n/StringsContext';
import '../shell/Dialog.css';
import './DiaryDialog.css';

interface DiaryDialogProps {
  /** The step's interval, such as "Diary from 1st Mar 2026 until 15th Mar 2026". */
  label: string;
  initialText: string;
  /** The check-ins of the step's days, shown beside the notes. */
  checkIns?: readonly CheckInView[];
  /** Save, ✕ and the backdrop all end here: notes are never thrown away. */
  onSaveAndClose: (text: string) => void;
}

/** A step's free-text diary on the dialog backdrop. No key closes it. */
export function DiaryDialog({ label, initialText, checkIns = [], onSaveAndClose }: DiaryDialogProps) {
  const t = useStrings();
  const titleId = useId();
  const [text, setText] = useState(initialText);
  // A press that starts in the card (selecting text, say) and ends on the backdrop is no backdrop click.
  const pressedOnBackdrop = useRef(false);
  const onMouseDown = (event: MouseEvent) => {
    pressedOnBackdrop.current = event.target === event.currentTarget;
  };
  const onClick = (event: MouseEvent) => {
    if (event.target === event.currentTarget && pressedOnBackdrop.current) onSaveAndClose(text);
    pressedOnBackdrop.current = false;
  };
  return (
    <div className="vuo-dialog-backdrop" onMouseDown={onMouseDown} onClick={onClick}>
      <div className="vuo-diary-dialog" role="dialog" aria-modal="true" aria-labelledby={titleId}>
        <div className="vuo-diary-dialog__header">
          <div>
            <h2 id={titleId} className="vuo-diary-dialog__title">
              {label}
            </h2>
            <p className="vuo-diary-dialog__subtitle">Free text notes for this taper step interval.</p>
          </div>
          <button type="button" className="vuo-diary-dialog__close" title="Close" onClick={() => onSaveAndClose(text)}>
            ✕
          </button>
        </div>
        <div className="vuo-diary-dialog__body">
          <textarea
            className="vuo-diary-dialog__text"
            aria-label="Diary notes"
            placeholder="Write notes here…"
            value={text}
            onChange={(event) => setText(event.target.value)}
          />
          {checkIns.length > 0 && (
            <section className="vuo-diary-dialog__checkins" aria-label="Check-ins of these days">
              <h3>Check-ins</h3>
              <ul>
                {checkIns.map((entry) => (
                  <li key={entry.date}>
                    <b>{entry.dateText}</b>: {entry.takenText}
                    {entry.ratings.map((r) => `, ${r.symptom} ${r.value}`).join('')}
                    {entry.sleepHours !== null && `, slept ${entry.sleepHours} h`}
                    {entry.note !== '' && <div className="vuo-diary-dialog__checkin-note">{entry.note}</div>}
                  </li>
                ))}
              </ul>
            </section>
          )}
        </div>
        <div className="vuo-diary-dialog__footer">
          <button type="button" className="vuo-button vuo-button--primary" onClick={() => onSaveAndClose(text)}>
            {t('ui.save')}
          </button>
        </div>
      </div>
    </div>
  );
}
