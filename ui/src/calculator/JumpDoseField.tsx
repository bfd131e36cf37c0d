import type { MouseEvent } from 'react';
import { TypedSetupField } from './TypedSetupField';
import type { SetupDraft } from './useSetupDraft';

interface JumpDoseFieldProps {
  id: string;
  draft: SetupDraft;
  notes: readonly string[];
  /** Apply is offered only while the plan has rows to cut or extend. */
  showApply: boolean;
}

/** The jump dose, in amber, with Apply at its right. */
export function JumpDoseField({ id, draft, notes, showApply }: JumpDoseFieldProps) {
  // Apply acts on the press itself and keeps the press from moving the focus:
  // the jump field must not lose it, or its blur would commit the typed text
  // before Apply reads it.
  const onPress = (event: MouseEvent<HTMLButtonElement>) => {
    if (event.button !== 0) return;
    event.preventDefault();
    event.stopPropagation();
    draft.applyJumpDose();
  };
  // Enter or Space on the focused button (detail 0): the keyboard's way to the same action.
  const onKeyboardClick = (event: MouseEvent<HTMLButtonElement>) => {
    if (event.detail === 0) draft.applyJumpDose();
  };
  return (
    <TypedSetupField
      id={id}
      field="jumpDose"
      numeric
      draft={draft}
      notes={notes}
      className="vuo-setup-input vuo-setup-input--jump"
      trailing={
        showApply && (
          <button type="button" className="vuo-apply-button" onMouseDown={onPress} onClick={onKeyboardClick}>
            Apply
          </button>
        )
      }
    />
  );
}
