import { useEffect, useState } from 'react';
import type { HostStore } from '../adapters/hostStore';
import type { BackupListing, PlanCard } from '../core/types';
import { Dialog, PrimaryButton, SecondaryButton } from '../shell/Dialog';
import './RestoreDialog.css';

interface RestoreDialogProps {
  store: HostStore;
  /** The plans as they are now: what restoring a whole copy replaces. */
  plans: readonly PlanCard[];
  /** Adds one plan of a copy (its record's JSON text) as a new plan; false when it is no plan. */
  onRestorePlan: (record: string) => boolean;
  onClose: () => void;
}

type Step = { kind: 'choose' } | { kind: 'all' } | { kind: 'plan'; id: string; name: string };

const WHY: Record<BackupListing['kind'], string> = {
  daily: 'Made at the first change of the day',
  hourly: 'Your work of the day, copied while you changed your plans',
  'on-close': 'Your work of the day, copied when Vuoplan closed',
  'before-import': 'Made before an import',
  'before-delete': 'Made before a plan was deleted',
  'before-restore': 'Made before a restore',
  'moved-in': 'Your plans as they came from the previous version of Vuoplan',
  recovered: 'Read back from the damaged file',
  'at-start': 'Your work as Vuoplan last closed, copied when it started again',
};

function when(copy: BackupListing): string {
  return new Date(copy.made).toLocaleString(undefined, { dateStyle: 'full', timeStyle: 'short' });
}

function planCount(count: number): string {
  return count === 1 ? '1 plan' : `${count} plans`;
}

function namesOf(plans: readonly { name: string }[]): string {
  return plans.map((plan) => `“${plan.name}”`).join(', ');
}

/**
 * "Restore…" in the plan list: the copies the program keeps of the plans,
 * and for one of them either every plan (replacing the plans there are now,
 * after a copy of those) or one plan added as a new plan. Each asks first,
 * saying what it replaces.
 */
export function RestoreDialog({ store, plans, onRestorePlan, onClose }: RestoreDialogProps) {
  const [copies, setCopies] = useState<BackupListing[] | null>(null);
  const [chosen, setChosen] = useState<BackupListing | null>(null);
  const [step, setStep] = useState<Step>({ kind: 'choose' });
  const [problem, setProblem] = useState<string | null>(null);
  const [busy, setBusy] = useState(false);

  useEffect(() => {
    let current = true;
    store.backups().then(
      (list) => current && setCopies(list),
      (error: unknown) => current && setProblem(`The copies could not be read: ${String(error)}.`),
    );
    return () => {
      current = false;
    };
  }, [store]);

  const back = () => {
    setProblem(null);
    setStep({ kind: 'choose' });
  };

  const restoreAll = async (copy: BackupListing) => {
    setBusy(true);
    try {
      await store.restore(copy.name);
      // The plans were replaced under the document: it reads them again.
      window.location.reload();
    } catch (error) {
      setBusy(false);
      setProblem(
        `The copy could not be restored: ${error instanceof Error ? error.message : String(error)}. ` +
          'Your plans are as they were.',
      );
    }
  };

  const restorePlan = async (copy: BackupListing, id: string) => {
    setBusy(true);
    try {
      const plan = await store.backupPlan(copy.name, id);
      if (!plan || !onRestorePlan(plan.record)) throw new Error('that plan cannot be read');
      onClose();
    } catch (error) {
      setBusy(false);
      setProblem(`The plan could not be restored: ${error instanceof Error ? error.message : String(error)}.`);
    }
  };

  if (chosen && step.kind === 'all') {
    const kept = chosen.plans ?? [];
    return (
      <Dialog
        title="Replace all your plans?"
        role="alertdialog"
        onCancel={back}
        buttons={
          <>
            <SecondaryButton onClick={back}>Cancel</SecondaryButton>
            {!busy && <PrimaryButton onClick={() => void restoreAll(chosen)}>Replace all plans</PrimaryButton>}
          </>
        }
      >
        <p>
          Your {planCount(plans.length)}
          {plans.length > 0 && <> ({namesOf(plans)})</>} will be replaced by the {planCount(kept.length)} of the copy
          made on {when(chosen)}
          {kept.length > 0 && <>: {namesOf(kept)}</>}.
        </p>
        <p>Vuoplan first keeps a copy of your plans as they are now, so you can go back to them with Restore… again.</p>
        {problem && (
          <p className="vuo-restore__problem" role="alert">
            {problem}
          </p>
        )}
      </Dialog>
    );
  }

  if (chosen && step.kind === 'plan') {
    return (
      <Dialog
        title="Restore this plan?"
        role="alertdialog"
        onCancel={back}
        buttons={
          <>
            <SecondaryButton onClick={back}>Cancel</SecondaryButton>
            {!busy && <PrimaryButton onClick={() => void restorePlan(chosen, step.id)}>Restore plan</PrimaryButton>}
          </>
        }
      >
        <p>
          “{step.name}” as it was in the copy made on {when(chosen)} is added to your plans as a new plan, “{step.name}{' '}
          (Restored)”. Your other plans are not changed.
        </p>
        {problem && (
          <p className="vuo-restore__problem" role="alert">
            {problem}
          </p>
        )}
      </Dialog>
    );
  }

  return (
    <Dialog
      title="Restore plans from a copy"
      className="vuo-restore"
      onCancel={onClose}
      buttons={<SecondaryButton onClick={onClose}>Close</SecondaryButton>}
    >
      <p className="vuo-restore__intro">
        Vuoplan keeps a copy of your plans on each day you change them, every hour while you change them and when it
        closes after changes, and before every import, delete and restore.
      </p>
      {problem && (
        <p className="vuo-restore__problem" role="alert">
          {problem}
        </p>
      )}
      {copies === null && !problem && <p>Reading the copies…</p>}
      {copies?.length === 0 && <p>There are no copies yet: the first is made when you next change a plan.</p>}
      {copies && copies.length > 0 && (
        <fieldset className="vuo-restore__copies">
          <legend className="vuo-dialog__field-label">Copies, newest first</legend>
          {copies.map((copy) => (
            <label key={copy.name} className="vuo-restore__copy">
              <input
                type="radio"
                name="vuo-restore-copy"
                checked={chosen?.name === copy.name}
                disabled={copy.plans === null}
                onChange={() => setChosen(copy)}
              />
              <span>
                <strong>{when(copy)}</strong>
                <span className="vuo-restore__why">{WHY[copy.kind]}</span>
                <span className="vuo-restore__names">
                  {copy.plans === null
                    ? 'This copy cannot be read.'
                    : `${planCount(copy.plans.length)}${copy.plans.length > 0 ? `: ${namesOf(copy.plans)}` : ''}`}
                </span>
              </span>
            </label>
          ))}
        </fieldset>
      )}
      {chosen?.plans && (
        <div className="vuo-restore__chosen">
          {chosen.plans.map((plan) => (
            <div key={plan.id} className="vuo-restore__plan">
              <span>{plan.name}</span>
              <button
                type="button"
                className="vuo-button vuo-button--secondary"
                onClick={() => setStep({ kind: 'plan', id: plan.id, name: plan.name })}
              >
                Restore as a new plan
              </button>
            </div>
          ))}
          <button type="button" className="vuo-button vuo-button--primary" onClick={() => setStep({ kind: 'all' })}>
            Restore all plans of this copy…
          </button>
        </div>
      )}
    </Dialog>
  );
}
