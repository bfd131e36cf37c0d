import { useId } from 'react';
import type { Core, SetupField, Summary } from '../core/types';
import { useStrings } from '../i18n/StringsContext';
import type { CoreCalls } from '../session/useCoreCalls';
import { JumpDoseField } from './JumpDoseField';
import { SetupNumberField } from './NumberFields';
import { SetupCell } from './SetupCell';
import { SetupDateInput } from './SetupDateInput';
import { SETUP_HELP } from './setupHelpTexts';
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

/** "Initial Values": the plan's Setup, Generate, and the summary under them. */
export function SetupPanel({ core, calls, hasRows, summary, onGenerate, onShowStep }: SetupPanelProps) {
  const t = useStrings();
  const ids = useId();
  const id = (field: SetupField) => `${ids}-${field}`;
  const draft = useSetupDraft(core, calls);
  const setup = core.setup();
  const write = (field: SetupField, entry: string) => calls.call((c) => c.setSetupField(field, entry));

  return (
    <section className="vuo-setup-panel vuo-card no-print" aria-labelledby={`${ids}-heading`}>
      <h2 id={`${ids}-heading`} className="vuo-setup-panel__heading">
        {t('ui.initial_values')}
      </h2>
      <div className="vuo-setup-panel__grid">
        <SetupCell
          label={t('ui.daily_active_ingredient_mg')}
          htmlFor={id('initialActiveDose')}
          help={SETUP_HELP.initialActiveDose}
        >
          <SetupNumberField id={id('initialActiveDose')} field="initialActiveDose" draft={draft} />
        </SetupCell>
        <SetupCell
          label={t('ui.pill_weight_mg_day')}
          htmlFor={id('initialPillWeight')}
          help={SETUP_HELP.initialPillWeight}
        >
          <SetupNumberField id={id('initialPillWeight')} field="initialPillWeight" draft={draft} />
        </SetupCell>
        <SetupCell label={t('ui.liquid_volume_ml')} htmlFor={id('initialLiquidMl')} help={SETUP_HELP.initialLiquidMl}>
          <SetupNumberField id={id('initialLiquidMl')} field="initialLiquidMl" draft={draft} />
        </SetupCell>
        <SetupCell
          label={t('ui.doses_per_day')}
          htmlFor={id('initialDosesPerDay')}
          help={SETUP_HELP.initialDosesPerDay}
        >
          <SetupNumberField id={id('initialDosesPerDay')} field="initialDosesPerDay" draft={draft} />
        </SetupCell>
        <SetupCell label={t('ui.start_date')} htmlFor={id('startDate')} help={SETUP_HELP.startDate}>
          <SetupDateInput
            id={id('startDate')}
            value={setup.startDate}
            displayText={core.longOrdinal(setup.startDate)}
            onPick={(value) => write('startDate', value)}
          />
        </SetupCell>
        <SetupCell
          label="Interval between cuts (days)"
          htmlFor={id('defaultInterval')}
          help={SETUP_HELP.defaultInterval}
        >
          <SetupNumberField id={id('defaultInterval')} field="defaultInterval" draft={draft} />
        </SetupCell>
        <SetupCell label="Default % cut" htmlFor={id('defaultRate')} help={SETUP_HELP.defaultRate}>
          <SetupNumberField id={id('defaultRate')} field="defaultRate" draft={draft} />
        </SetupCell>
        <SetupCell label={t('ui.jump_dose_mg')} htmlFor={id('jumpDose')} help={SETUP_HELP.jumpDose}>
          <JumpDoseField id={id('jumpDose')} draft={draft} showApply={hasRows} />
        </SetupCell>
        <div className="vuo-setup-cell vuo-setup-cell--tick">
          <label className="vuo-setup-tick">
            <input
              type="checkbox"
              checked={setup.useLiquidMethod}
              onChange={(event) => write('useLiquidMethod', String(event.target.checked))}
            />
            {t('ui.show_liquid_columns')}
          </label>
        </div>
        <div className="vuo-setup-cell vuo-setup-cell--tick">
          <label className="vuo-setup-tick">
            <input
              type="checkbox"
              checked={setup.showDryTaper}
              onChange={(event) => write('showDryTaper', String(event.target.checked))}
            />
            {t('ui.show_dry_columns')}
          </label>
        </div>
        {setup.showDryTaper && (
          <SetupCell label="Scale reads to (mg)" htmlFor={id('scaleResolutionMg')} help={SETUP_HELP.scaleResolutionMg}>
            <SetupNumberField id={id('scaleResolutionMg')} field="scaleResolutionMg" draft={draft} />
          </SetupCell>
        )}
        {setup.useLiquidMethod && (
          <SetupCell
            label="Syringe graduation (ml)"
            htmlFor={id('liquidResolutionMl')}
            help={SETUP_HELP.liquidResolutionMl}
          >
            <SetupNumberField id={id('liquidResolutionMl')} field="liquidResolutionMl" draft={draft} />
          </SetupCell>
        )}
        {setup.useLiquidMethod && (
          <SetupCell label="Syringe size (ml)" htmlFor={id('syringeSizeMl')} help={SETUP_HELP.syringeSizeMl}>
            <SetupNumberField id={id('syringeSizeMl')} field="syringeSizeMl" draft={draft} />
          </SetupCell>
        )}
        <SetupCell label={t('ui.date_format')} htmlFor={id('dateFormat')} help={SETUP_HELP.dateFormat}>
          <select
            id={id('dateFormat')}
            className="vuo-setup-input"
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
          onClick={() => {
            // Generate works from committed values: a typed entry is committed first.
            draft.commitTyped();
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
