import { useId, useState } from 'react';
import type { CheckInView } from '../core/types';
import { CutNote } from '../entry/CutNote';
import { useBoundedEntry } from '../entry/useBoundedEntry';
import { useStrings } from '../i18n/StringsContext';
import type { TypedDraft } from '../session/typedText';
import { useHeldText } from '../session/TypedTextContext';
import { DialogLayer } from '../shell/DialogLayer';
import './DiaryDialog.css';

interface DiaryDialogProps {
  /** The step's interval, such as "Diary from 1st Mar 2026 until 15th Mar 2026". */
  label: string;
  initialText: string;
  /** The check-ins of the step's days, shown beside the notes. */
  checkIns?: readonly CheckInView[];
  /** Save, ✕, Escape and the backdrop all end here: notes are never thrown away. */
  onSaveAndClose: (text: string) => void;
  /** The most the text keeps (the core's limit): no more is taken, and what a paste loses is said. */
  maxLength?: number;
  /** Where the text being written is held as a draft (saved too when the window closes), and its draft. */
  draftKey?: string | null;
  draftOf?: (text: string) => TypedDraft | null;
}

/** A step's free-text diary on the dialog backdrop; the focus starts in its text. */
export function DiaryDialog({
  label,
  initialText,
  checkIns = [],
  onSaveAndClose,
  maxLength,
  draftKey = null,
  draftOf = () => null,
}: DiaryDialogProps) {
  const t = useStrings();
  const titleId = useId();
  const [text, setText] = useState(initialText);
  const entry = useBoundedEntry(maxLength, 'a diary', text);
  const close = () => onSaveAndClose(text);
  useHeldText(draftKey, draftOf(text), close);
  return (
    <DialogLayer labelledBy={titleId} cardClassName="vuo-diary-dialog" onDismiss={close}>
      <div className="vuo-diary-dialog__header">
        <div>
          <h2 id={titleId} className="vuo-diary-dialog__title">
            {label}
          </h2>
          <p className="vuo-diary-dialog__subtitle">Free text notes for this taper step interval.</p>
        </div>
        <button type="button" className="vuo-diary-dialog__close" title="Close" aria-label="Close" onClick={close}>
          ✕
        </button>
      </div>
      <div className="vuo-diary-dialog__body">
        <textarea
          className="vuo-diary-dialog__text"
          aria-label="Diary notes"
          aria-describedby={entry.noteId}
          placeholder="Write notes here…"
          value={text}
          onChange={(event) => setText(entry.take(event.currentTarget))}
        />
        <CutNote entry={entry} />
        {checkIns.length > 0 && (
          <section className="vuo-diary-dialog__checkins" aria-label="Check-ins of these days">
            <h3>Check-ins</h3>
            <ul>
              {checkIns.map((entry) => (
                <li key={entry.date}>
                  <b>{entry.dateText}</b>: {entry.summaryText}
                  {entry.note !== '' && <div className="vuo-diary-dialog__checkin-note">{entry.note}</div>}
                </li>
              ))}
            </ul>
          </section>
        )}
      </div>
      <div className="vuo-diary-dialog__footer">
        <button type="button" className="vuo-button vuo-button--primary" onClick={close}>
          {t('ui.save')}
        </button>
      </div>
    </DialogLayer>
  );
}
