import type { Setup } from '../core/types';
import type { DeferredField, SetupDraft } from './useSetupDraft';

interface DeferredNumberFieldProps {
  id: string;
  field: DeferredField;
  step: number;
  draft: SetupDraft;
  className?: string;
}

/** A number whose typing stays in the field until it is left; the core then coerces it. */
export function DeferredNumberField({
  id,
  field,
  step,
  draft,
  className = 'vuo-setup-input',
}: DeferredNumberFieldProps) {
  return (
    <input
      id={id}
      className={className}
      type="number"
      step={step}
      value={draft.text(field)}
      onChange={(event) => draft.type(field, event.target.value)}
      onBlur={() => draft.commit(field)}
    />
  );
}

type DirectField = 'defaultInterval' | 'defaultRate';

interface DirectNumberFieldProps {
  id: string;
  field: DirectField;
  step: number;
  setup: Setup;
  onEntry: (field: DirectField, entry: string) => void;
}

/** A number written to the Setup at every change; the field always shows the Setup's value. */
export function DirectNumberField({ id, field, step, setup, onEntry }: DirectNumberFieldProps) {
  return (
    <input
      id={id}
      className="vuo-setup-input"
      type="number"
      step={step}
      // A number, not its text: React then leaves a half-typed "0." in place instead of rewriting it to "0".
      value={setup[field]}
      onChange={(event) => onEntry(field, event.target.value)}
    />
  );
}
