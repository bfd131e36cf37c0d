import { useStrings } from '../i18n/StringsContext';
import { VIEW_HEADING } from '../shell/viewFocus';
import './PlanNameBar.css';

interface PlanNameBarProps {
  name: string;
  onPrint: () => void;
  onPrintSummary: () => void;
  onPrintDoseSheet: () => void;
  onCalendar: () => void;
  onExport: () => void;
}

/** The open plan's name, with printing, the calendar file and export at its right. */
export function PlanNameBar({
  name,
  onPrint,
  onPrintSummary,
  onPrintDoseSheet,
  onCalendar,
  onExport,
}: PlanNameBarProps) {
  const t = useStrings();
  return (
    <div className="vuo-plan-bar no-print">
      <h1 className="vuo-plan-bar__name" {...VIEW_HEADING}>
        {name}
      </h1>
      <div className="vuo-plan-bar__actions">
        <button type="button" className="vuo-button vuo-plan-bar__print" onClick={onPrint}>
          {t('ui.save_as_pdf')}
        </button>
        <button type="button" className="vuo-button vuo-plan-bar__print" onClick={onPrintSummary}>
          Print summary
        </button>
        <button type="button" className="vuo-button vuo-plan-bar__print" onClick={onPrintDoseSheet}>
          Print dose sheet
        </button>
        <button type="button" className="vuo-button vuo-button--secondary" onClick={onCalendar}>
          Calendar
        </button>
        <button type="button" className="vuo-button vuo-button--primary" onClick={onExport}>
          {t('ui.export_csv')}
        </button>
      </div>
    </div>
  );
}
