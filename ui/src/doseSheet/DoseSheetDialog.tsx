import { useState } from 'react';
import type { DayEntry } from '../core/types';
import { DayField } from '../dates/DayField';
import { PrintChoiceDialog } from '../print/PrintChoiceDialog';

interface DoseSheetDialogProps {
  /** YYYY-MM-DD of today: the sheet's first day at first. */
  today: string;
  /** The core's reading of a typed day, and its text in the plan's format. */
  readDay: (text: string) => DayEntry;
  onCancel: () => void;
  onPrint: (fromIso: string) => void;
}

/** Before the dose sheet prints: the first of its 28 days. */
export function DoseSheetDialog({ today, readDay, onCancel, onPrint }: DoseSheetDialogProps) {
  const [fromIso, setFrom] = useState(today);
  const print = () => onPrint(fromIso);
  return (
    <PrintChoiceDialog title="Print dose sheet" onCancel={onCancel} onPrint={print}>
      <p className="vuo-dialog__message">
        Four weeks on one page: a row a day with each dose's time and amount and a box to tick it, a box for each
        symptom's rating and a line for a note.
      </p>
      <DayField
        label="First day"
        value={fromIso}
        dateText={readDay(fromIso).dateText}
        read={readDay}
        onChange={setFrom}
      />
    </PrintChoiceDialog>
  );
}
