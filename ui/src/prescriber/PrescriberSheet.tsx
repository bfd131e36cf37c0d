import { Suspense, type ReactNode } from 'react';
import { ChartPlot } from '../chart/loadChartPlot';
import type { Core, PrescriberSummary, SummaryStep, TaperMethod } from '../core/types';
import { usePrintMode } from '../print/printMode';
import type { VisitPackChoice } from './VisitPackDialog';
import { VisitPackPage } from './VisitPackPage';
import './PrescriberSheet.css';

/** The curve's drawing size; the sheet scales it to its box, keeping its shape. */
const CURVE_SIZE = { width: 640, height: 210 };
/** Longer lists of holds or increases are cut here: the sheet is one page. */
const LISTED_CHANGES = 8;
/** More writing lines than any page holds; the notes area shows those that fit. */
const NOTE_LINES = Array.from({ length: 40 }, (_, line) => line);

const METHOD_TEXTS: Record<TaperMethod, string> = {
  dry: 'Dry (weighed pills or powder)',
  liquid: 'Liquid (dissolved in a measured volume)',
  both: 'Dry and liquid',
  neither: 'Daily amount only',
};

function stepName(step: SummaryStep): string {
  return step.isInitial ? 'Starting amount' : `Step ${step.id}`;
}

function Fact({ label, children }: { label: string; children: ReactNode }) {
  return (
    <>
      <dt>{label}</dt>
      <dd>{children}</dd>
    </>
  );
}

function PlanFacts({ summary }: { summary: PrescriberSummary }) {
  const { method } = summary;
  const dry = method === 'dry' || method === 'both';
  const liquid = method === 'liquid' || method === 'both';
  return (
    <section className="vuo-sheet__block vuo-sheet__plan">
      <h2>The plan</h2>
      <dl className="vuo-sheet__facts">
        <Fact label="Starting amount">{summary.startingAmountText} mg a day</Fact>
        <Fact label="Method">{METHOD_TEXTS[method]}</Fact>
        {dry && <Fact label="Pill weight">{summary.pillWeightText} mg a day</Fact>}
        {liquid && <Fact label="Liquid volume">{summary.liquidVolumeText} ml</Fact>}
        <Fact label="Doses per day">{summary.dosesPerDay}</Fact>
        <Fact label="Cut">{summary.cutText === '' ? '—' : summary.cutText}</Fact>
        {summary.methodText !== '' && <Fact label="Planned">{summary.methodText}</Fact>}
        <Fact label="Pace">{summary.monthlyRateText === '' ? '—' : `${summary.monthlyRateText}% a month`}</Fact>
        <Fact label="End">
          {summary.endDateText === '' ? '—' : summary.endDateText}
          {summary.endNote !== '' && <span className="vuo-sheet__end-note">{summary.endNote}</span>}
        </Fact>
        <Fact label="Length">{summary.lengthText}</Fact>
        {summary.tabletsText !== '' && <Fact label="Tablets">{summary.tabletsText}</Fact>}
      </dl>
    </section>
  );
}

function StepLine({ step, since }: { step: SummaryStep; since?: boolean }) {
  return (
    <li>
      <b>{stepName(step)}</b>: {step.doseText} mg a day{' '}
      <span className="vuo-sheet__date">
        {since ? 'since' : 'from'} {step.dateText}
      </span>
    </li>
  );
}

/** Where the plan stands today; `note` says what the chosen days hold when there is no page about them. */
function Today({ summary, note }: { summary: PrescriberSummary; note: string }) {
  const current = summary.currentStep;
  return (
    <section className="vuo-sheet__block vuo-sheet__today">
      <h2>Where the plan stands today</h2>
      <h3>Now</h3>
      <ul className="vuo-sheet__steps">{current ? <StepLine step={current} since /> : <li>Not started yet</li>}</ul>
      <h3>Next steps</h3>
      <ul className="vuo-sheet__steps">
        {summary.nextSteps.length === 0 ? (
          <li>None: the plan has reached its end</li>
        ) : (
          summary.nextSteps.map((step) => <StepLine key={step.id} step={step} />)
        )}
      </ul>
      {note !== '' && <p className="vuo-sheet__caption">{note}</p>}
    </section>
  );
}

function ChangeList({ title, lines }: { title: string; lines: readonly string[] }) {
  const listed = lines.slice(0, LISTED_CHANGES);
  return (
    <>
      <h3>{title}</h3>
      <ul className="vuo-sheet__steps">
        {lines.length === 0 && <li>None</li>}
        {listed.map((line) => (
          <li key={line}>{line}</li>
        ))}
        {lines.length > listed.length && <li>and {lines.length - listed.length} more in the schedule</li>}
      </ul>
    </>
  );
}

/** The prescriber's one-page summary of the open plan: drawn only while it is what prints. */
export function PrescriberSheet({ core, visit }: { core: Core; visit: VisitPackChoice | null }) {
  const { subject } = usePrintMode();
  if (subject !== 'summary') return null;
  const summary = core.prescriberSummary();
  const pack = visit ? core.visitPack(visit.fromIso, visit.toIso) : null;
  const asked = visit !== null && visit.questions.trim() !== '';
  // A second page only for what was recorded in the range, or the questions to bring.
  const withPack = pack !== null && visit !== null && (pack.checkInCount > 0 || asked);
  return (
    <article className={withPack ? 'vuo-sheet vuo-sheet--visit' : 'vuo-sheet'} aria-label="Summary for the prescriber">
      {/* The summary is one page, upright or across, as the print dialog says. */}
      <style>{'@page { size: auto; }'}</style>
      <div className="vuo-sheet__page">
        <header className="vuo-sheet__head">
          <div>
            <p className="vuo-sheet__kicker">Taper plan summary</p>
            <h1 className="vuo-sheet__name">{summary.planName}</h1>
          </div>
          <div className="vuo-sheet__stamp">
            <span className="vuo-sheet__product">Vuoplan</span>
            <span>As of {summary.todayText}</span>
          </div>
        </header>
        <PlanFacts summary={summary} />
        <Today summary={summary} note={pack !== null && !withPack ? pack.noCheckInsText : ''} />
        <section className="vuo-sheet__block vuo-sheet__changes">
          <h2>Holds and increases</h2>
          <ChangeList title="Holds" lines={summary.holds} />
          <ChangeList title="Increases" lines={summary.increases} />
        </section>
        <section className="vuo-sheet__block vuo-sheet__curve">
          <h2>Taper curve</h2>
          <p className="vuo-sheet__caption">Daily amount in mg by date; the dashed line is the jump dose.</p>
          <div className="vuo-sheet__plot">
            <Suspense fallback={null}>
              <ChartPlot
                points={core.chartPoints()}
                axis={core.chartAxis()}
                jumpDose={core.setup().jumpDose}
                mode="dates"
                size={CURVE_SIZE}
              />
            </Suspense>
          </div>
        </section>
        <section className="vuo-sheet__block vuo-sheet__notes">
          <h2>Notes</h2>
          <div className="vuo-sheet__lines">
            {NOTE_LINES.map((line) => (
              <div key={line} className="vuo-sheet__line" />
            ))}
          </div>
        </section>
      </div>
      {withPack && <VisitPackPage pack={pack} questions={visit.questions} />}
    </article>
  );
}
