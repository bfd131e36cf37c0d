import { useState } from 'react';
import './HeaderTooltip.css';

/** A small blue "?" after a table heading's last word; its text shows while pointed at, a click toggles it. */
export function HeaderTooltip({ text }: { text: string }) {
  const [shown, setShown] = useState(false);
  return (
    <span
      className="vuo-header-tooltip no-print"
      aria-label={text}
      onMouseEnter={() => setShown(true)}
      onMouseLeave={() => setShown(false)}
      onClick={() => setShown((was) => !was)}
    >
      ?
      {shown && (
        <span role="tooltip" className="vuo-header-tooltip__bubble">
          {text}
        </span>
      )}
    </span>
  );
}

/**
 * A heading label with its tooltip: the last word and the mark cannot be
 * broken apart, so the mark stays on the heading's last line.
 */
export function LabelWithHeaderTooltip({ label, text }: { label: string; text: string }) {
  const cut = label.lastIndexOf(' ');
  const head = cut < 0 ? '' : label.slice(0, cut + 1);
  const lastWord = label.slice(cut + 1);
  return (
    <>
      {head}
      <span className="vuo-header-tooltip__last-word">
        {lastWord}
        <HeaderTooltip text={text} />
      </span>
    </>
  );
}
