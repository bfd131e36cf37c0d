import { useState } from 'react';
import type { DayEntry } from '../core/types';
import { DayField } from '../dates/DayField';
import { CutNote } from '../entry/CutNote';
import { useBoundedEntry } from '../entry/useBoundedEntry';
import { PrintChoiceDialog } from '../print/PrintChoiceDialog';

/** What the visit pack covers and the user's own questions, as chosen before printing. */
export interface VisitPackChoice {
  fromIso: string;
  toIso: string;
  questions: string;
}

interface VisitPackDialogProps {
  /** The last 8 weeks up to today, as the core counts them. */
  defaults: { fromIso: string; toIso: string };
  /** The core's reading of a typed day, and its text in the plan's format. */
  readDay: (text: string) => DayEntry;
  /** The most the questions keep (the core's limit: what the page has room for). */
  questionsMost: number;
  onCancel: () => void;
  onPrint: (choice: VisitPackChoice) => void;
}

/** Before the summary prints: the days its check-ins cover, and the questions to bring. */
export function VisitPackDialog({ defaults, readDay, questionsMost, onCancel, onPrint }: VisitPackDialogProps) {
  const [fromIso, setFrom] = useState(defaults.fromIso);
  const [toIso, setTo] = useState(defaults.toIso);
  const [questions, setQuestions] = useState('');
  const questionsEntry = useBoundedEntry(questionsMost, 'the questions', questions);
  const print = () => onPrint({ fromIso, toIso, questions });
  return (
    <PrintChoiceDialog title="Print summary" onCancel={onCancel} onPrint={print}>
      <p className="vuo-dialog__message">
        The plan at a glance for your prescriber, with how the days you choose went: the amounts taken, the symptoms'
        weekly averages, holds and skipped or changed doses.
      </p>
      <div className="vuo-visit-pack__range">
        <DayField label="From" value={fromIso} dateText={readDay(fromIso).dateText} read={readDay} onChange={setFrom} />
        <DayField label="To" value={toIso} dateText={readDay(toIso).dateText} read={readDay} onChange={setTo} />
      </div>
      <label className="vuo-visit-pack__questions">
        Questions for my prescriber
        <textarea
          rows={4}
          value={questions}
          aria-describedby={questionsEntry.noteId}
          onChange={(event) => setQuestions(questionsEntry.take(event.currentTarget))}
        />
      </label>
      <CutNote entry={questionsEntry} />
    </PrintChoiceDialog>
  );
}
