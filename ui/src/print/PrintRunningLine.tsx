import './PrintRunningLine.css';

/**
 * At the top of each printed page of the report: the plan's name and where
 * the reader is ("Page 2 of 3"), so that a loose page still says whose plan
 * it is and where it belongs.
 */
export function PrintRunningLine({ planName, page, pages }: { planName: string; page: number; pages: number }) {
  return (
    <p className="vuo-print-running">
      <span className="vuo-print-running__plan">{planName}</span>
      <span className="vuo-print-running__page">
        Page {page} of {pages}
      </span>
    </p>
  );
}

/** A text as a CSS string: every character but letters, digits and spaces escaped, so no name can end the rule. */
function cssString(text: string): string {
  const escaped = [...text].map((char) =>
    /^[A-Za-z0-9 ]$/.test(char) ? char : `\\${(char.codePointAt(0) ?? 0).toString(16)} `,
  );
  return `"${escaped.join('')}"`;
}

/**
 * The same line where the browser cuts the pages itself (a print without the
 * desktop host): in the page's top margin, which the browser repeats.
 */
export function PrintPageMargins({ planName }: { planName: string }) {
  const font = 'font-family: Arial, sans-serif; font-size: 9px; color: #334155;';
  return (
    <style>
      {`@page {
  @top-left { content: ${cssString(planName)}; font-weight: 700; ${font} }
  @top-right { content: "Page " counter(page) " of " counter(pages); ${font} }
}`}
    </style>
  );
}
