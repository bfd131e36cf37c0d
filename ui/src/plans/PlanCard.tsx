import type { PlanCard as PlanCardData } from '../core/types';
import { useStrings } from '../i18n/StringsContext';

interface PlanCardProps {
  plan: PlanCardData;
  onOpen: () => void;
  onDuplicate: () => void;
  onRename: () => void;
  onDelete: () => void;
}

/** One plan of the list, with its last change. The card itself does nothing when clicked; only its buttons act. */
export function PlanCard({ plan, onOpen, onDuplicate, onRename, onDelete }: PlanCardProps) {
  const t = useStrings();
  // Each button names its plan: a screen reader lists them apart from every other card's.
  const icon = (label: string, sign: string, action: () => void) => (
    <button
      type="button"
      className="vuo-plan-card__icon"
      aria-label={`${label} ${plan.name}`}
      title={label}
      onClick={action}
    >
      {sign}
    </button>
  );
  return (
    <article className={plan.isOpen ? 'vuo-plan-card vuo-plan-card--open' : 'vuo-plan-card'}>
      <div className="vuo-plan-card__top">
        <h3 className="vuo-plan-card__name">{plan.name}</h3>
        <div className="vuo-plan-card__icons">
          {icon('Duplicate', '📑', onDuplicate)}
          {icon('Rename', '✏️', onRename)}
          {icon('Delete', '🗑️', onDelete)}
        </div>
      </div>
      <p className="vuo-plan-card__changed">
        {plan.changedText}
        {plan.isOpen && <span className="vuo-plan-card__open-mark">Open now</span>}
      </p>
      <button
        type="button"
        className="vuo-button vuo-button--primary vuo-plan-card__open"
        aria-label={`${t('ui.open')} ${plan.name}`}
        onClick={onOpen}
      >
        {t('ui.open')}
      </button>
    </article>
  );
}
