import { useDeferredValue } from 'react';
import type { Core } from '../core/types';
import type { CoreCalls } from '../session/useCoreCalls';
import { ScheduleTable } from '../table/ScheduleTable';
import { GenerateDialog } from './GenerateDialog';
import { PlanNameBar } from './PlanNameBar';
import { exportVUO, handlePrint } from './planOutput';
import { PrintHeader } from './PrintHeader';
import { SavedNotice } from './SavedNotice';
import { SetupPanel } from './SetupPanel';
import { TaperChart } from './TaperChart';
import { useGenerate } from './useGenerate';
import { useSavedNotice } from './useSavedNotice';
import './CalculatorView.css';

/** The Calculator tab: report heading, plan-name bar, setup panel, chart and schedule table. */
export function CalculatorView({ calls }: { calls: CoreCalls }) {
  if (!calls.core) return null;
  return <Calculator core={calls.core} calls={calls} />;
}

function Calculator({ core, calls }: { core: Core; calls: CoreCalls }) {
  const generate = useGenerate(calls);
  const [savedNotice, showSaved] = useSavedNotice();
  const name = core.currentScheduleName();
  // The curve may follow an edit a moment later: the table's numbers, which
  // the user reads, are drawn first, and a long curve never holds them up.
  const chartPoints = useDeferredValue(core.chartPoints());
  const jumpDose = useDeferredValue(core.setup().jumpDose);

  const onExport = () => {
    void exportVUO(core).then((notice) => {
      if (notice !== null) showSaved(notice);
    });
  };

  return (
    <div className="vuo-calculator">
      <PrintHeader planName={name} />
      <PlanNameBar name={name} onPrint={() => void handlePrint()} onExport={onExport} />
      <SetupPanel core={core} calls={calls} onGenerate={generate.start} />
      <TaperChart points={chartPoints} jumpDose={jumpDose} />
      <ScheduleTable calls={calls} />
      {generate.asking && <GenerateDialog onCancel={generate.cancel} onContinue={generate.confirm} />}
      {savedNotice !== null && <SavedNotice text={savedNotice} />}
    </div>
  );
}
