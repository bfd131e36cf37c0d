import type { ReactNode } from 'react';
import { InfoTooltip } from '../shell/InfoTooltip';

interface SetupCellProps {
  label: string;
  /** The field the label names. */
  htmlFor: string;
  help?: string;
  /** One line under the field: what to type, with an example. Its id is the field's id and "-hint". */
  hint: string;
  children: ReactNode;
}

/** The id of a setup field's hint line, for the field's description. */
export const hintId = (fieldId: string) => `${fieldId}-hint`;

/** One cell of the setup grid: the label, its "?" help, the control, and the hint under it. */
export function SetupCell({ label, htmlFor, help, hint, children }: SetupCellProps) {
  return (
    <div className="vuo-setup-cell">
      <div className="vuo-setup-cell__label-row">
        <label className="vuo-setup-cell__label" htmlFor={htmlFor}>
          {label}
        </label>
        {help !== undefined && <InfoTooltip text={help} topic={label} />}
      </div>
      {children}
      <p id={hintId(htmlFor)} className="vuo-setup-hint">
        {hint}
      </p>
    </div>
  );
}
