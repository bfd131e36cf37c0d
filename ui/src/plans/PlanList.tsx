import { useEffect } from 'react';
import type { PlanCard as PlanCardData } from '../core/types';
import { useStrings } from '../i18n/StringsContext';
import { markOnce, PLAN_LIST_DRAWN } from '../shell/startupMarks';
import { PlanCard } from './PlanCard';
import { VIEW_HEADING } from '../shell/viewFocus';
import './PlanList.css';

export interface PlanListProps {
  /** The plans, newest first, as the core orders them. */
  plans: readonly PlanCardData[];
  onNew: () => void;
  /** The first start's offer: a plan to look around in before making one's own. */
  onTryExample: () => void;
  onImport: () => void;
  /** "Restore…": the copies the program keeps of the plans; absent in a plain browser, which keeps none. */
  onRestore?: () => void;
  onOpen: (id: string) => void;
  onDuplicate: (id: string) => void;
  onRename: (plan: PlanCardData) => void;
  onDelete: (plan: PlanCardData) => void;
}

/** The Manager tab: every stored plan as a card, and where plans are made, opened and imported. */
export function PlanList({
  plans,
  onNew,
  onTryExample,
  onImport,
  onRestore,
  onOpen,
  onDuplicate,
  onRename,
  onDelete,
}: PlanListProps) {
  const t = useStrings();
  useEffect(() => markOnce(PLAN_LIST_DRAWN), []);
  return (
    <section className="vuo-plan-list">
      <div className="vuo-plan-list__bar">
        <h1 className="vuo-plan-list__heading" {...VIEW_HEADING}>
          {t('ui.schedules')}
        </h1>
        <div className="vuo-plan-list__actions">
          <button type="button" className="vuo-button vuo-button--primary" onClick={onNew}>
            {t('ui.new')}
          </button>
          <button type="button" className="vuo-button vuo-button--secondary" onClick={onImport}>
            {t('ui.import_2')}
          </button>
          {onRestore && (
            <button type="button" className="vuo-button vuo-button--secondary" onClick={onRestore}>
              Restore…
            </button>
          )}
        </div>
      </div>
      {plans.length === 0 ? (
        <div className="vuo-plan-list__empty">
          <div className="vuo-plan-list__empty-icon" aria-hidden="true">
            📋
          </div>
          <h2 className="vuo-plan-list__empty-heading">{t('ui.no_schedules_yet')}</h2>
          <div className="vuo-plan-list__empty-actions">
            <button type="button" className="vuo-button vuo-button--primary" onClick={onNew}>
              {t('ui.create_first_schedule')}
            </button>
            <button type="button" className="vuo-button vuo-button--secondary" onClick={onTryExample}>
              Try an example plan
            </button>
          </div>
          <p className="vuo-plan-list__empty-note">
            The example is a plan like any other: change it to see what each value does, and delete it when you are
            done.
          </p>
        </div>
      ) : (
        <div className="vuo-plan-list__grid">
          {plans.map((plan) => (
            <PlanCard
              key={plan.id}
              plan={plan}
              onOpen={() => onOpen(plan.id)}
              onDuplicate={() => onDuplicate(plan.id)}
              onRename={() => onRename(plan)}
              onDelete={() => onDelete(plan)}
            />
          ))}
        </div>
      )}
    </section>
  );
}
