import type { StepCheck } from '../core/types';

interface MeasuredAmountCellProps {
  column: 'pillPerDose' | 'liquidRemove' | 'tablets';
  shown: string;
  /** What the tool really measures where it reads otherwise ("≈ 9 mg"), else empty. */
  measuredText: string;
  check: StepCheck | null;
  /** The core's words on why the step is marked, else empty. */
  note: string;
  tool: 'scale' | 'syringe' | 'tablets';
}

/**
 * An amount the user weighs, draws or makes from tablets, marked when the
 * tool measures its change coarsely or not at all (or the tablets' pieces
 * lose the cut): by colour and by a sign, so the mark reads without colour
 * too (and in a printout in black and white).
 */
export function MeasuredAmountCell({ column, shown, measuredText, check, note, tool }: MeasuredAmountCellProps) {
  const marked = check === 'coarse' || check === 'none';
  const className = marked ? `vuo-col-${column} vuo-step-check vuo-step-check--${check}` : `vuo-col-${column}`;
  const signWords = markLabel(check, tool);
  // Named by what it shows, so that the explanation (its title) is read as its description, not as its name.
  const name = [shown, marked ? signWords : '', measuredText].filter((part) => part !== '').join(', ');
  return (
    <td className={className} title={note === '' ? undefined : note} aria-label={note === '' ? undefined : name}>
      <span className="vuo-amount">{shown}</span>
      {marked && (
        <span className="vuo-step-check__sign" role="img" aria-label={signWords}>
          {check === 'none' ? '✖' : '⚠'}
        </span>
      )}
      {measuredText !== '' && <span className="vuo-measured">{measuredText}</span>}
    </td>
  );
}

function markLabel(check: StepCheck | null, tool: MeasuredAmountCellProps['tool']): string {
  if (tool === 'tablets') return 'the tablets cannot make this cut';
  return check === 'none' ? `your ${tool} cannot show this step` : `hard to measure with your ${tool}`;
}
