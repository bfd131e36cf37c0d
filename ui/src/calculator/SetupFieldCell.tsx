import type { Core, SetupFieldInfo } from '../core/types';
import { useStrings } from '../i18n/StringsContext';
import { helpWithPublisher } from '../publisher/liquidVolumeHelp';
import { InfoTooltip } from '../shell/InfoTooltip';
import { JumpDoseField } from './JumpDoseField';
import { hintId, SetupCell } from './SetupCell';
import { SetupDateInput } from './SetupDateInput';
import { setupFieldLabel } from './setupFieldLabel';
import { TypedSetupField } from './TypedSetupField';
import type { SetupDraft, TypedField } from './useSetupDraft';

interface SetupFieldCellProps {
  id: string;
  info: SetupFieldInfo;
  core: Core;
  draft: SetupDraft;
  /** What is said under the field: the entry's fallback, what looks wrong in the value. */
  notes: readonly string[];
  /** The open plan has rows (Apply on the jump dose is offered). */
  hasRows: boolean;
  /** A value for the field, by the core's rule for it; what the core says of it. */
  onWrite: (entry: string) => string;
}

/**
 * One field of the setup panel as the core's field table describes it: its
 * label (from the string table where it has one), help, hint and the
 * control its kind takes.
 */
export function SetupFieldCell({ id, info, core, draft, notes, hasRows, onWrite }: SetupFieldCellProps) {
  const t = useStrings();
  const setup = core.setup();
  const label = setupFieldLabel(info, t);
  const help = helpWithPublisher(info.field, info.help);
  if (info.kind === 'flag') {
    return (
      <div className="vuo-setup-cell vuo-setup-cell--tick">
        <div className="vuo-setup-cell__label-row">
          <label className="vuo-setup-tick">
            <input
              type="checkbox"
              checked={setup[info.field] === true}
              aria-describedby={info.hint === '' ? undefined : hintId(id)}
              onChange={(event) => onWrite(String(event.target.checked))}
            />
            {label}
          </label>
          {help !== '' && <InfoTooltip text={help} topic={label} />}
        </div>
        {info.hint !== '' && (
          <p id={hintId(id)} className="vuo-setup-hint">
            {info.hint}
          </p>
        )}
      </div>
    );
  }
  return (
    <SetupCell label={label} htmlFor={id} help={help === '' ? undefined : help} hint={info.hint}>
      {control(info, id, core, draft, notes, hasRows, onWrite)}
    </SetupCell>
  );
}

function control(
  info: SetupFieldInfo,
  id: string,
  core: Core,
  draft: SetupDraft,
  notes: readonly string[],
  hasRows: boolean,
  onWrite: (entry: string) => string,
) {
  const setup = core.setup();
  if (info.withApply) return <JumpDoseField id={id} draft={draft} notes={notes} showApply={hasRows} />;
  if (info.typedText) {
    const numeric = info.kind !== 'strengths' && info.kind !== 'times';
    return <TypedSetupField id={id} field={info.field as TypedField} numeric={numeric} draft={draft} notes={notes} />;
  }
  if (info.kind === 'isoDate') {
    return (
      <SetupDateInput
        id={id}
        value={setup.startDate}
        displayText={core.longOrdinal(setup.startDate)}
        describedBy={hintId(id)}
        notes={notes}
        onCommit={onWrite}
      />
    );
  }
  return (
    <select
      id={id}
      className="vuo-setup-input"
      aria-describedby={hintId(id)}
      value={String(setup[info.field])}
      onChange={(event) => onWrite(event.target.value)}
    >
      {core.setupChoices(info.field).map((choice) => (
        <option key={choice.key} value={choice.key}>
          {choice.label}
        </option>
      ))}
    </select>
  );
}
