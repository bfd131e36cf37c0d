import './MeasuringLegend.css';

/**
 * What the marks on the weighed and drawn amounts mean, while a scale or
 * syringe is set; the printed report adds the core's counts and what would
 * measure every step, since a printout has no pointer to ask a cell why.
 */
export function MeasuringLegend({ notes }: { notes: readonly string[] }) {
  if (notes.length === 0) return null;
  return (
    <div className="vuo-measuring-legend">
      <p className="vuo-measuring-legend__signs">
        <span className="vuo-measuring-legend__item vuo-step-check--coarse">
          <span className="vuo-step-check__sign" aria-hidden="true">
            ⚠
          </span>
          hard to measure with your tool
        </span>
        <span className="vuo-measuring-legend__item vuo-step-check--none">
          <span className="vuo-step-check__sign" aria-hidden="true">
            ✖
          </span>
          your tool cannot show this step
        </span>
        <span className="vuo-measuring-legend__item">≈ what you will really weigh or draw</span>
        <span className="vuo-measuring-legend__hint no-print">Point at a marked amount to see why.</span>
      </p>
      <ul className="vuo-measuring-legend__notes">
        {notes.map((note) => (
          <li key={note}>{note}</li>
        ))}
      </ul>
    </div>
  );
}
