import { useState } from 'react';
import { flushSync } from 'react-dom';
import type { Core } from '../core/types';
import { DoseSheet } from '../doseSheet/DoseSheet';
import { DoseSheetDialog } from '../doseSheet/DoseSheetDialog';
import { useStrings } from '../i18n/StringsContext';
import { PrescriberSheet } from '../prescriber/PrescriberSheet';
import { VisitPackDialog, type VisitPackChoice } from '../prescriber/VisitPackDialog';
import type { CoreCalls } from '../session/useCoreCalls';
import { SCHEDULE_HEADING, ScheduleTable, type StepToShow } from '../table/ScheduleTable';
import { CalendarDialog } from './CalendarDialog';
import { GenerateDialog } from './GenerateDialog';
import { PlanNameBar } from './PlanNameBar';
import { exportCalendar, exportVUO, handlePrint, printDoseSheet, printSummary } from './planOutput';
import { PrintHeader } from './PrintHeader';
import { reportSetupLines } from './reportSetupLines';
import { SavedNotice } from './SavedNotice';
import { SetupPanel } from './SetupPanel';
import { PlanTaperChart } from './TaperChart';
import { useGenerate } from './useGenerate';
import { useSavedNotice } from './useSavedNotice';
import './CalculatorView.css';

const NO_NOTES: readonly string[] = [];

/**
 * The Calculator tab: report heading, plan-name bar, setup panel, chart and
 * schedule table; and the prescriber's summary and the dose sheet, which
 * only print shows.
 */
export function CalculatorView({ calls }: { calls: CoreCalls }) {
  if (!calls.core) return null;
  return <Calculator core={calls.core} calls={calls} />;
}

function Calculator({ core, calls }: { core: Core; calls: CoreCalls }) {
  const t = useStrings();
  const generate = useGenerate(calls);
  const [savedNotice, showSaved] = useSavedNotice();
  const [askingCalendar, setAskingCalendar] = useState(false);
  const [askingVisit, setAskingVisit] = useState(false);
  const [visit, setVisit] = useState<VisitPackChoice | null>(null);
  const [askingSheet, setAskingSheet] = useState(false);
  const [sheetFrom, setSheetFrom] = useState<string | null>(null);
  const [stepToShow, setStepToShow] = useState<StepToShow | null>(null);
  const showStep = (position: number) => setStepToShow((was) => ({ position, serial: (was?.serial ?? 0) + 1 }));
  const name = core.currentScheduleName();
  const rowCount = core.tableRowCount();
  const summary = core.summary();

  const tell = (notice: string | null) => {
    if (notice !== null) showSaved(notice);
  };
  const onSaveCalendar = (reminder: string, doses: boolean) => {
    setAskingCalendar(false);
    void exportCalendar(core, reminder, doses).then(tell);
  };

  return (
    <div className="vuo-calculator">
      <a
        className="vuo-skip-link no-print"
        href={`#${SCHEDULE_HEADING}`}
        onClick={(event) => {
          // The heading takes the focus, so that the next Tab goes on into the table.
          event.preventDefault();
          document.getElementById(SCHEDULE_HEADING)?.focus();
        }}
      >
        Skip to the schedule
      </a>
      <PrintHeader
        planName={name}
        generated={core.reportTime()}
        setupLines={reportSetupLines(core, t)}
        endNote={summary?.endNote ?? ''}
      />
      <PlanNameBar
        name={name}
        onPrint={() => void handlePrint(core)}
        // Drawn before the press returns: a script that presses Print next finds the dialog.
        onPrintSummary={() => flushSync(() => setAskingVisit(true))}
        onPrintDoseSheet={() => flushSync(() => setAskingSheet(true))}
        onCalendar={() => setAskingCalendar(true)}
        onExport={() => void exportVUO(core).then(tell)}
      />
      <SetupPanel
        core={core}
        calls={calls}
        hasRows={rowCount > 0}
        summary={summary}
        onGenerate={generate.start}
        onShowStep={showStep}
      />
      <PlanTaperChart core={core} revision={core.revision()} />
      <ScheduleTable
        calls={calls}
        rowCount={rowCount}
        toolNotes={summary?.toolNotes ?? NO_NOTES}
        stepToShow={stepToShow}
      />
      <PrescriberSheet core={core} visit={visit} />
      <DoseSheet core={core} fromIso={sheetFrom} />
      {generate.asking !== null && (
        <GenerateDialog
          question={generate.asking}
          planName={name}
          onCancel={generate.cancel}
          onContinue={generate.confirm}
        />
      )}
      {askingVisit && (
        <VisitPackDialog
          defaults={core.visitPack('', '')}
          readDay={(text) => core.dayEntry(text)}
          questionsMost={core.textLimits().questions}
          onCancel={() => setAskingVisit(false)}
          onPrint={(choice) => {
            setAskingVisit(false);
            setVisit(choice);
            void printSummary(core);
          }}
        />
      )}
      {askingSheet && (
        <DoseSheetDialog
          today={core.today().isoDate}
          readDay={(text) => core.dayEntry(text)}
          onCancel={() => setAskingSheet(false)}
          onPrint={(fromIso) => {
            setAskingSheet(false);
            // The sheet is drawn for its first day before the print is asked for.
            flushSync(() => setSheetFrom(fromIso));
            void printDoseSheet(core);
          }}
        />
      )}
      {askingCalendar && (
        <CalendarDialog
          doseTimes={core.setup().doseTimes}
          onCancel={() => setAskingCalendar(false)}
          onSave={onSaveCalendar}
        />
      )}
      {savedNotice !== null && <SavedNotice text={savedNotice} />}
    </div>
  );
}
