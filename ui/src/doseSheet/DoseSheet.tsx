import type { Core, SheetDay } from '../core/types';
import { usePrintMode } from '../print/printMode';
import './DoseSheet.css';

interface DoseSheetProps {
  core: Core;
  /** The sheet's first day (YYYY-MM-DD), as chosen before printing; null before any. */
  fromIso: string | null;
}

function Day({ day, mostDoses, symptoms }: { day: SheetDay; mostDoses: number; symptoms: readonly string[] }) {
  const changed = day.changeText !== '';
  return (
    <tr className={changed ? 'vuo-dose-sheet__day vuo-dose-sheet__day--change' : 'vuo-dose-sheet__day'}>
      <td className="vuo-dose-sheet__date">
        <b>{day.dayName}</b> {day.dateText}
        <span className="vuo-dose-sheet__step">{day.stepText}</span>
      </td>
      <td className="vuo-dose-sheet__daily">
        {changed && <span className="vuo-dose-sheet__change">▶ {day.changeText}</span>}
        {day.dailyText}
        {day.doseFormsText !== '' && <span className="vuo-dose-sheet__forms">{day.doseFormsText}</span>}
      </td>
      {Array.from({ length: mostDoses }, (_, index) => {
        const dose = day.doses[index];
        return (
          <td key={index} className="vuo-dose-sheet__dose">
            {dose && (
              <>
                <span className="vuo-dose-sheet__box" aria-hidden="true" />
                <span className="vuo-dose-sheet__time">{dose.timeText}</span> <b>{dose.amountText}</b>
              </>
            )}
          </td>
        );
      })}
      {symptoms.map((symptom) => (
        <td key={symptom} className="vuo-dose-sheet__rating">
          <span className="vuo-dose-sheet__box vuo-dose-sheet__box--wide" aria-hidden="true" />
        </td>
      ))}
      <td className="vuo-dose-sheet__note" />
    </tr>
  );
}

/**
 * The dose sheet: 28 days of the plan on one page, upright as the print
 * dialog says, to tick off on paper. Only print shows it, in place of the
 * calculator.
 */
export function DoseSheet({ core, fromIso }: DoseSheetProps) {
  const { subject } = usePrintMode();
  if (subject !== 'doseSheet' || fromIso === null) return null;
  const sheet = core.doseSheet(fromIso);
  return (
    <article className="vuo-dose-sheet" aria-label="Dose sheet">
      {/* Upright or across, as the print dialog says. */}
      <style>{'@page { size: auto; }'}</style>
      <header className="vuo-dose-sheet__head">
        <h1>{sheet.title}</h1>
        <span>{sheet.rangeText}</span>
      </header>
      <table className="vuo-dose-sheet__table">
        <thead>
          <tr>
            <th>Day</th>
            <th>The day's amount</th>
            {Array.from({ length: sheet.mostDoses }, (_, index) => (
              <th key={index}>Dose {index + 1} ✓</th>
            ))}
            {sheet.symptoms.map((symptom) => (
              <th key={symptom}>{symptom} 0–10</th>
            ))}
            <th>Note</th>
          </tr>
        </thead>
        <tbody>
          {sheet.days.map((day) => (
            <Day key={day.dateText} day={day} mostDoses={sheet.mostDoses} symptoms={sheet.symptoms} />
          ))}
        </tbody>
      </table>
    </article>
  );
}
