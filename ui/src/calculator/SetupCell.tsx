import type { ReactNode } from 'react';
import { InfoTooltip } from '../shell/InfoTooltip';

interface SetupCellProps {
  label: string;
  /** The field the label names. */
  htmlFor: string;
  help?: string;
  children: ReactNode;
}

/** One cell of the setup grid: the label, its "?" help, and the control under them. */
export function SetupCell({ label, htmlFor, help, children }: SetupCellProps) {
  return (
    <div className="vuo-setup-cell">
      <div className="vuo-setup-cell__label-row">
        <label className="vuo-setup-cell__label" htmlFor={htmlFor}>
          {label}
        </label>
        {help !== undefined && <InfoTooltip text={help} />}
      </div>
      {children}
    </div>
  );
}
