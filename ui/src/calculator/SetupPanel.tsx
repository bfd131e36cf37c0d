import { useId, type MouseEvent } from 'react';
import type { Core, SetupField, Summary } from '../core/types';
import { useStrings } from '../i18n/StringsContext';
import type { CoreCalls } from '../session/useCoreCalls';
import { SetupFieldCell } from './SetupFieldCell';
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
  const draft = useSetupDraft(core, calls);
  const write = (field: SetupField, entry: string) => calls.call((c) => c.setSetupField(field, entry)) ?? '';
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
        {core
          .setupFields()
          .filter((info) => info.shown)
          .map((info) => (
            <SetupFieldCell
              key={info.field}
              id={`${ids}-${info.field}`}
              info={info}
              core={core}
              draft={draft}
              notes={notes(info.field)}
              hasRows={hasRows}
              onWrite={(entry) => write(info.field, entry)}
            />
          ))}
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
