import { useId, type MouseEvent } from 'react';
import type { Core, SetupField, Summary } from '../core/types';
import { useStrings } from '../i18n/StringsContext';
import type { CoreCalls } from '../session/useCoreCalls';
import { JumpDoseField } from './JumpDoseField';
import { SetupNumberField } from './NumberFields';
import { hintId, SetupCell } from './SetupCell';
import { SetupDateInput } from './SetupDateInput';
import { SETUP_HELP } from './setupHelpTexts';
import { setupLabel } from './setupLabels';
import { SETUP_HINTS } from './setupHints';
import { SummaryBar } from './SummaryBar';
import { useSetupDraft } from './useSetupDraft';
import './SetupPanel.css';

interface SetupPanelProps {
  core: Core;
  calls: CoreCalls;
  /** The open plan has rows (Apply on the jump dose is offered). */
  hasRows: boolean;
  summary: Summary | null;
  onGenerate: () => void;
  /** A summary chip asks for a step of the table (by position) to be shown. */
  onShowStep: (position: number) => void;
}

/**
 * A press on a button or tick box of the panel leaves the focus in the field
 * being typed. Leaving the field commits it and draws its note at once,
 * which would move the pressed control from under the pointer before the
 * release, and the click would be lost; the control's own click commits
 * what it needs.
 */
function keepTypingFocus(event: MouseEvent) {
  const pressed = event.target instanceof Element ? event.target.closest('button, label') : null;
  const typing = document.activeElement instanceof HTMLInputElement && document.activeElement.type === 'text';
  if (pressed !== null && typing) event.preventDefault();
}

/** "Initial Values": the plan's Setup, Generate, and the summary under them. */
export function SetupPanel({ core, calls, hasRows, summary, onGenerate, onShowStep }: SetupPanelProps) {
  const t = useStrings();
  const ids = useId();
  const id = (field: SetupField) => `${ids}-${field}`;
  const draft = useSetupDraft(core, calls);
  const setup = core.setup();
  const write = (field: SetupField, entry: string) => calls.call((c) => c.setSetupField(field, entry));
  // Under each field: that its entry gave the fallback, and what looks wrong
  // in its value (the core's notes, whichever way the value came). While a
  // new text is typed they would speak of the earlier one: none is shown.
  const coreNotes = core.setupNotes();
  const notes = (field: SetupField): readonly string[] =>
    draft.typing(field)
      ? []
      : [draft.noteOf(field), coreNotes.find((note) => note.field === field)?.text ?? ''].filter((note) => note !== '');

  return (
    <section
      className="vuo-setup-panel vuo-card no-print"
      aria-labelledby={`${ids}-heading`}
      onMouseDown={keepTypingFocus}
    >
      <h2 id={`${ids}-heading`} className="vuo-setup-panel__heading">
        {t('ui.initial_values')}
      </h2>
      <div className="vuo-setup-panel__grid">
        <SetupCell
          label={setupLabel('initialActiveDose', t)}
          htmlFor={id('initialActiveDose')}
          help={SETUP_HELP.initialActiveDose}
          hint={SETUP_HINTS.initialActiveDose}
        >
          <SetupNumberField
            id={id('initialActiveDose')}
            field="initialActiveDose"
            draft={draft}
            notes={notes('initialActiveDose')}
          />
        </SetupCell>
        <SetupCell
          label={setupLabel('initialPillWeight', t)}
          htmlFor={id('initialPillWeight')}
          help={SETUP_HELP.initialPillWeight}
          hint={SETUP_HINTS.initialPillWeight}
        >
          <SetupNumberField
            id={id('initialPillWeight')}
            field="initialPillWeight"
            draft={draft}
            notes={notes('initialPillWeight')}
          />
        </SetupCell>
        <SetupCell
          label={setupLabel('initialLiquidMl', t)}
          htmlFor={id('initialLiquidMl')}
          help={SETUP_HELP.initialLiquidMl}
          hint={SETUP_HINTS.initialLiquidMl}
        >
          <SetupNumberField
            id={id('initialLiquidMl')}
            field="initialLiquidMl"
            draft={draft}
            notes={notes('initialLiquidMl')}
          />
        </SetupCell>
        <SetupCell
          label={setupLabel('initialDosesPerDay', t)}
          htmlFor={id('initialDosesPerDay')}
          help={SETUP_HELP.initialDosesPerDay}
          hint={SETUP_HINTS.initialDosesPerDay}
        >
          <SetupNumberField
            id={id('initialDosesPerDay')}
            field="initialDosesPerDay"
            draft={draft}
            notes={notes('initialDosesPerDay')}
          />
        </SetupCell>
        <SetupCell
          label={setupLabel('startDate', t)}
          htmlFor={id('startDate')}
          help={SETUP_HELP.startDate}
          hint={SETUP_HINTS.startDate}
        >
          <SetupDateInput
            id={id('startDate')}
            value={setup.startDate}
            displayText={core.longOrdinal(setup.startDate)}
            describedBy={hintId(id('startDate'))}
            notes={notes('startDate')}
            onCommit={(text) => write('startDate', text) ?? ''}
          />
        </SetupCell>
        <SetupCell
          label={setupLabel('defaultInterval', t)}
          htmlFor={id('defaultInterval')}
          help={SETUP_HELP.defaultInterval}
          hint={SETUP_HINTS.defaultInterval}
        >
          <SetupNumberField
            id={id('defaultInterval')}
            field="defaultInterval"
            draft={draft}
            notes={notes('defaultInterval')}
          />
        </SetupCell>
        <SetupCell
          label={setupLabel('defaultRate', t)}
          htmlFor={id('defaultRate')}
          help={SETUP_HELP.defaultRate}
          hint={SETUP_HINTS.defaultRate}
        >
          <SetupNumberField id={id('defaultRate')} field="defaultRate" draft={draft} notes={notes('defaultRate')} />
        </SetupCell>
        <SetupCell
          label={setupLabel('jumpDose', t)}
          htmlFor={id('jumpDose')}
          help={SETUP_HELP.jumpDose}
          hint={SETUP_HINTS.jumpDose}
        >
          <JumpDoseField id={id('jumpDose')} draft={draft} notes={notes('jumpDose')} showApply={hasRows} />
        </SetupCell>
        <div className="vuo-setup-cell vuo-setup-cell--tick">
          <label className="vuo-setup-tick">
            <input
              type="checkbox"
              checked={setup.useLiquidMethod}
              onChange={(event) => write('useLiquidMethod', String(event.target.checked))}
            />
            {setupLabel('useLiquidMethod', t)}
          </label>
        </div>
        <div className="vuo-setup-cell vuo-setup-cell--tick">
          <label className="vuo-setup-tick">
            <input
              type="checkbox"
              checked={setup.showDryTaper}
              onChange={(event) => write('showDryTaper', String(event.target.checked))}
            />
            {setupLabel('showDryTaper', t)}
          </label>
        </div>
        {setup.showDryTaper && (
          <SetupCell
            label={setupLabel('scaleResolutionMg', t)}
            htmlFor={id('scaleResolutionMg')}
            help={SETUP_HELP.scaleResolutionMg}
            hint={SETUP_HINTS.scaleResolutionMg}
          >
            <SetupNumberField
              id={id('scaleResolutionMg')}
              field="scaleResolutionMg"
              draft={draft}
              notes={notes('scaleResolutionMg')}
            />
          </SetupCell>
        )}
        {setup.useLiquidMethod && (
          <SetupCell
            label={setupLabel('liquidResolutionMl', t)}
            htmlFor={id('liquidResolutionMl')}
            help={SETUP_HELP.liquidResolutionMl}
            hint={SETUP_HINTS.liquidResolutionMl}
          >
            <SetupNumberField
              id={id('liquidResolutionMl')}
              field="liquidResolutionMl"
              draft={draft}
              notes={notes('liquidResolutionMl')}
            />
          </SetupCell>
        )}
        {setup.useLiquidMethod && (
          <SetupCell
            label={setupLabel('syringeSizeMl', t)}
            htmlFor={id('syringeSizeMl')}
            help={SETUP_HELP.syringeSizeMl}
            hint={SETUP_HINTS.syringeSizeMl}
          >
            <SetupNumberField
              id={id('syringeSizeMl')}
              field="syringeSizeMl"
              draft={draft}
              notes={notes('syringeSizeMl')}
            />
          </SetupCell>
        )}
        <SetupCell
          label={setupLabel('dateFormat', t)}
          htmlFor={id('dateFormat')}
          help={SETUP_HELP.dateFormat}
          hint={SETUP_HINTS.dateFormat}
        >
          <select
            id={id('dateFormat')}
            className="vuo-setup-input"
            aria-describedby={hintId(id('dateFormat'))}
            value={setup.dateFormat}
            onChange={(event) => write('dateFormat', event.target.value)}
          >
            {core.dateFormats().map((option) => (
              <option key={option.key} value={option.key}>
                {option.label}
              </option>
            ))}
          </select>
        </SetupCell>
      </div>
      <div className="vuo-setup-panel__actions">
        <button
          type="button"
          className="vuo-generate-button"
          onClick={(event) => {
            // Generate works from committed values: the field being typed is
            // left (and so committed) first, as a press elsewhere leaves it.
            event.currentTarget.focus();
            onGenerate();
          }}
        >
          Generate
        </button>
      </div>
      {summary && <SummaryBar summary={summary} onShowStep={onShowStep} />}
    </section>
  );
}
