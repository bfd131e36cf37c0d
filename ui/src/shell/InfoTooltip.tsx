import { useState } from 'react';
import './InfoTooltip.css';

/** A round "?" after a setup field's label; its help text shows while pointed at, a click toggles it. */
export function InfoTooltip({ text }: { text: string }) {
  const [shown, setShown] = useState(false);
  return (
    <span className="vuo-info-tooltip no-print">
      <button
        type="button"
        className="vuo-info-tooltip__button"
        aria-label={text}
        onMouseEnter={() => setShown(true)}
        onMouseLeave={() => setShown(false)}
        onClick={() => setShown((was) => !was)}
      >
        ?
      </button>
      {shown && (
        <span role="tooltip" className="vuo-info-tooltip__bubble">
          {text}
        </span>
      )}
    </span>
  );
}
