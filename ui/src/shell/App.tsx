import { useEffect, useRef, useState, useSyncExternalStore, type ChangeEvent } from 'react';
import type { HostStore } from '../adapters/hostStore';
import { CalculatorView } from '../calculator/CalculatorView';
import { SavedNotice } from '../calculator/SavedNotice';
import { useSavedNotice } from '../calculator/useSavedNotice';
import type { Core, ImportCheck, ImportMode, StoragePort } from '../core/types';
import type { StringTable } from '../i18n/translate';
import { handleFileImport, type ImportProgress } from '../import/handleFileImport';
import { ImportProgressNote } from '../import/ImportProgressNote';
import { StringsProvider } from '../i18n/StringsContext';
import { useStringTable } from '../i18n/useStringTable';
import { AboutPage } from '../pages/AboutPage';
import { ReferencePage } from '../pages/ReferencePage';
import { ImportDialog } from '../plans/ImportDialog';
import { PlanDialogs } from '../plans/PlanDialogs';
import { PlanList } from '../plans/PlanList';
import { RestoreDialog } from '../plans/RestoreDialog';
import { usePlanActions } from '../plans/usePlanActions';
import { usePlanDialogs } from '../plans/usePlanDialogs';
import { createTypedText } from '../session/typedText';
import { TypedTextProvider } from '../session/TypedTextContext';
import { useCoreCalls } from '../session/useCoreCalls';
import { useDraftOffer } from '../session/useDraftOffer';
import { announce, Announcer } from './Announcer';
import { DraftOffer } from './DraftOffer';
import { Header } from './Header';
import { SaveFailedBanner } from './SaveFailedBanner';
import { markOnce, SHELL_DRAWN } from './startupMarks';
import type { TabId } from './tabs';
import { TermsGate } from './TermsGate';
import { TodayView } from '../today/TodayView';
import { restoreFocus, useTabRound, useViewStart } from './viewFocus';
import { TABS } from './tabs';
import './App.css';

export const TERMS_KEY = 'vuo_eula_accepted_v1';
/** The terms flag's value once the user has agreed. */
export const TERMS_AGREED = 'yes';

interface AppProps {
  storage: StoragePort;
  /** The program's plan database; null in a plain browser. */
  hostStore?: HostStore | null;
  /** The plan core; null until it has loaded. */
  core: Core | null;
  /** The string table until i18n.json has been read; empty by default. */
  initialStrings?: StringTable;
}

const NO_PROBLEM = () => null;
const NO_CHANGES = () => () => {};

/** The application shell: header and tabs, the selected view, the dialogs and the terms gate. */
export function App({ storage, hostStore = null, core, initialStrings }: AppProps) {
  const table = useStringTable(initialStrings);
  const [termsAccepted, setTermsAccepted] = useState(() => storage.get(TERMS_KEY) === TERMS_AGREED);
  const [activeTab, setActiveTab] = useState<TabId>('manager');
  const [importCheck, setImportCheck] = useState<ImportCheck | null>(null);
  const [importProgress, setImportProgress] = useState<ImportProgress | null>(null);
  const [notice, showNotice] = useSavedNotice();
  // The import choice stays as last set, from one import to the next.
  const [importMode, setImportMode] = useState<ImportMode>('new');
  const [restoreOpen, setRestoreOpen] = useState(false);
  // Read before anything is typed: the drafts the last run left.
  const [typed] = useState(() => createTypedText(storage));
  const calls = useCoreCalls(core, hostStore?.settled, typed);
  const saveProblem = useSyncExternalStore(
    hostStore?.subscribe ?? NO_CHANGES,
    hostStore?.saveProblem ?? NO_PROBLEM,
    NO_PROBLEM, // the first view, written when the document is built
  );
  const copyProblem = useSyncExternalStore(
    hostStore?.subscribe ?? NO_CHANGES,
    hostStore?.copyProblem ?? NO_PROBLEM,
    NO_PROBLEM,
  );
  const planDialogs = usePlanDialogs();
  // A plan with dated steps opens on Today; a new or imported one, and one
  // still to be generated, on the Calculator.
  const plans = usePlanActions(
    calls,
    (by) => setActiveTab(by === 'opened' && core !== null && core.today().place !== 'noSteps' ? 'today' : 'calculator'),
    hostStore?.fetchRecord,
    (reason) => showNotice(`The plan could not be read: ${reason}.`),
  );
  const fileInput = useRef<HTMLInputElement>(null);
  const appRoot = useRef<HTMLDivElement>(null);
  const draftOffer = useDraftOffer(typed, calls, termsAccepted, setActiveTab, showNotice, hostStore?.fetchRecord);

  useEffect(() => markOnce(SHELL_DRAWN), []);
  // Under the terms gate the application is drawn but cannot be reached, by keyboard either;
  // once agreed to, the focus starts at the view's heading instead of nowhere.
  const gateShown = useRef(!termsAccepted);
  useEffect(() => {
    appRoot.current?.toggleAttribute('inert', !termsAccepted);
    if (termsAccepted && gateShown.current) {
      gateShown.current = false;
      restoreFocus(null);
    }
  }, [termsAccepted]);

  const planOpen = core !== null && core.currentScheduleId() !== null;
  const onCalculator = activeTab === 'calculator' && planOpen;
  useViewStart(`${activeTab} ${core?.currentScheduleId() ?? ''}`);
  useTabRound();

  const agreeToTerms = () => {
    // A failed write still lets the user in for this run; the gate returns next start.
    storage.set(TERMS_KEY, TERMS_AGREED);
    setTermsAccepted(true);
  };

  const onFileChosen = async (event: ChangeEvent<HTMLInputElement>) => {
    const check = await handleFileImport(
      event.currentTarget,
      {
        sizeRefusal: (bytes) => core?.importSizeRefusal(bytes) ?? '',
        read: (bytes, fileName) => calls.call((c) => c.readImportFile(bytes, fileName)),
      },
      setImportProgress,
    );
    if (check) setImportCheck(check);
  };
  const currentPlanName = planOpen && core ? core.currentScheduleName() : null;
  const completeImport = () => {
    setImportCheck(null);
    const replaced = importMode === 'replace' ? currentPlanName : null;
    plans.completeImport(importMode);
    if (replaced !== null) {
      showNotice(`“${replaced}” now holds the imported plan. Undo brings the old plan back.`);
    }
  };

  return (
    <StringsProvider table={table}>
      <TypedTextProvider typed={typed}>
        <div ref={appRoot} className="vuo-app">
          <Header
            activeTab={activeTab}
            planOpen={planOpen}
            onSelectTab={setActiveTab}
            history={
              (onCalculator || (activeTab === 'today' && planOpen)) && core
                ? {
                    canUndo: core.canUndo(),
                    canRedo: core.canRedo(),
                    onUndo: () => {
                      calls.call((c) => c.undo());
                      announce('Undone');
                    },
                    onRedo: () => {
                      calls.call((c) => c.redo());
                      announce('Redone');
                    },
                  }
                : null
            }
            notices={
              <SaveFailedBanner
                show={saveProblem !== null || (core?.lastWriteFailed() ?? false)}
                reason={saveProblem}
                copyProblem={copyProblem}
              />
            }
          />
          <main className="vuo-main" aria-label={TABS.find((tab) => tab.id === activeTab)?.label}>
            {activeTab === 'manager' && core && (
              <PlanList
                plans={core.plans()}
                onNew={() => planDialogs.setNewOpen(true)}
                onTryExample={plans.tryExample}
                onImport={() => fileInput.current?.click()}
                onRestore={hostStore ? () => setRestoreOpen(true) : undefined}
                onOpen={plans.open}
                onDuplicate={plans.duplicate}
                onRename={(plan) => {
                  planDialogs.setActionText(plan.name);
                  planDialogs.setAction({ kind: 'rename', id: plan.id, name: plan.name });
                }}
                onDelete={(plan) => planDialogs.setAction({ kind: 'delete', id: plan.id, name: plan.name })}
              />
            )}
            {activeTab === 'today' && planOpen && <TodayView calls={calls} />}
            {onCalculator && core && <CalculatorView calls={calls} />}
            {activeTab === 'reference' && core && <ReferencePage core={core} />}
            {activeTab === 'about' && <AboutPage />}
          </main>
          <input ref={fileInput} type="file" accept=".vuo,.csv" hidden onChange={(event) => void onFileChosen(event)} />
          <PlanDialogs
            state={planDialogs}
            nameMost={core?.textLimits().planName}
            onCreate={plans.create}
            onRename={plans.rename}
            onDelete={plans.remove}
          />
          {restoreOpen && hostStore && core && (
            <RestoreDialog
              store={hostStore}
              plans={core.plans()}
              onRestorePlan={(record) => calls.call((c) => c.restorePlan(record)) ?? false}
              onClose={() => setRestoreOpen(false)}
            />
          )}
          {importCheck !== null && (
            <ImportDialog
              check={importCheck}
              currentPlanName={currentPlanName}
              mode={importMode}
              onModeChange={setImportMode}
              onCancel={() => setImportCheck(null)}
              onImport={completeImport}
            />
          )}
          {importProgress !== null && <ImportProgressNote progress={importProgress} />}
          {notice !== null && <SavedNotice text={notice} />}
          {draftOffer !== null && (
            <DraftOffer
              draft={draftOffer.draft}
              planName={draftOffer.planName}
              dayText={draftOffer.dayText}
              setupField={draftOffer.setupField}
              onKeep={draftOffer.keep}
              onDiscard={draftOffer.discard}
              onLater={draftOffer.later}
            />
          )}
        </div>
      </TypedTextProvider>
      {!termsAccepted && <TermsGate onAgree={agreeToTerms} />}
      <Announcer />
    </StringsProvider>
  );
}
