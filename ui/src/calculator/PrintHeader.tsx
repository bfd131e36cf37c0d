import './PrintHeader.css';

/** The report's heading: only the printed page shows it. */
export function PrintHeader({ planName }: { planName: string }) {
  // Taken at every drawing of the view, so a print shows when the report was last drawn.
  const generated = new Date().toLocaleString();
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
    </div>
  );
}
