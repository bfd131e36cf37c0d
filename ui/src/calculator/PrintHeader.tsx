import type { SetupLine } from './reportSetupLines';
import './PrintHeader.css';

interface PrintHeaderProps {
  planName: string;
  /** The core's date and time of this drawing, so a print shows when the report was last drawn. */
  generated: string;
  setupLines: readonly SetupLine[];
  /** Where the schedule stops above the jump dose, as the summary says; else empty. */
  endNote: string;
}

/** The report's heading, with the values the plan was made from: only the printed page shows it. */
export function PrintHeader({ planName, generated, setupLines, endNote }: PrintHeaderProps) {
  return (
    <div className="print-only-header">
      <div className="print-only-header__title-row">
        <img className="print-only-header__logo" src="vuo-logo.png" alt="VUO" width={58} height={58} />
        <span className="print-only-header__title">Vuoplan</span>
      </div>
      <div className="print-only-header__plan-row">
        <span className="print-only-header__plan">{planName}</span>
        <span className="print-only-header__time">Report Generated: {generated}</span>
      </div>
      <dl className="print-only-header__setup">
        {setupLines.map(({ label, value }) => (
          <div key={label} className="print-only-header__setup-item">
            <dt>{label}</dt>
            <dd>{value}</dd>
          </div>
        ))}
      </dl>
      {endNote !== '' && <p className="print-only-header__end-note">{endNote}</p>}
    </div>
  );
}
