import { useDeferredValue, useState } from 'react';
import type { Core } from '../core/types';
import type { CoreCalls } from '../session/useCoreCalls';
import { ScheduleTable, type StepToShow } from '../table/ScheduleTable';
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
  const [savedPath, showSaved] = useSavedNotice();
  const [stepToShow, setStepToShow] = useState<StepToShow | null>(null);
  const showStep = (position: number) => setStepToShow((was) => ({ position, serial: (was?.serial ?? 0) + 1 }));
  const name = core.currentScheduleName();
  // The curve may follow an edit a moment later: the table's numbers, which
  // the user reads, are drawn first, and a long curve never holds them up.
  const chartPoints = useDeferredValue(core.chartPoints());
  const jumpDose = useDeferredValue(core.setup().jumpDose);

  const onExport = () => {
    void exportVUO(core).then((path) => {
      if (path !== null) showSaved(path);
    });
  };

  return (
    <div className="vuo-calculator">
      <PrintHeader planName={name} />
      <PlanNameBar name={name} onPrint={() => void handlePrint()} onExport={onExport} />
      <SetupPanel core={core} calls={calls} onGenerate={generate.start} onShowStep={showStep} />
      <TaperChart points={chartPoints} jumpDose={jumpDose} />
      <ScheduleTable calls={calls} stepToShow={stepToShow} />
      {generate.asking && <GenerateDialog onCancel={generate.cancel} onContinue={generate.confirm} />}
      {savedPath !== null && <SavedNotice path={savedPath} />}
    </div>
  );
}
