import type { PlanCard as PlanCardData } from '../core/types';
import { useStrings } from '../i18n/StringsContext';

interface PlanCardProps {
  plan: PlanCardData;
  onOpen: () => void;
  onDuplicate: () => void;
  onRename: () => void;
  onDelete: () => void;
}

/** One plan of the list. The card itself does nothing when clicked; only its buttons act. */
export function PlanCard({ plan, onOpen, onDuplicate, onRename, onDelete }: PlanCardProps) {
  const t = useStrings();
  return (
    <article className={plan.isOpen ? 'vuo-plan-card vuo-plan-card--open' : 'vuo-plan-card'}>
      <div className="vuo-plan-card__top">
        <h3 className="vuo-plan-card__name">{plan.name}</h3>
        <div className="vuo-plan-card__icons">
          <button type="button" className="vuo-plan-card__icon" aria-label="Duplicate" onClick={onDuplicate}>
            📑
          </button>
          <button type="button" className="vuo-plan-card__icon" aria-label="Rename" onClick={onRename}>
            ✏️
          </button>
          <button type="button" className="vuo-plan-card__icon" aria-label="Delete" onClick={onDelete}>
            🗑️
          </button>
        </div>
      </div>
      <button type="button" className="vuo-button vuo-button--primary vuo-plan-card__open" onClick={onOpen}>
        {t('ui.open')}
      </button>
    </article>
  );
}
