import { Suspense } from 'react';
import { HowItWentPlot } from '../chart/loadChartPlot';
import type { VisitPack } from '../core/types';

/** The plot's drawing size on the page. */
const PLOT_SIZE = { width: 640, height: 200 };
/** Lines of the questions box: the user's text over them, room to write below. */
const QUESTION_LINES = Array.from({ length: 8 }, (_, line) => line);
/** Longer lists are cut here: the pack is two pages at most. */
const LISTED = 10;

function Listed({ title, lines, none }: { title: string; lines: readonly string[]; none: string }) {
  const listed = lines.slice(0, LISTED);
  return (
    <>
      <h3>{title}</h3>
      <ul className="vuo-sheet__steps">
        {lines.length === 0 && <li>{none}</li>}
        {listed.map((line) => (
          <li key={line}>{line}</li>
        ))}
        {lines.length > listed.length && <li>and {lines.length - listed.length} more</li>}
      </ul>
    </>
  );
}

function QuestionsBox({ questions }: { questions: string }) {
  return (
    <section className="vuo-sheet__block vuo-visit-pack__questions-box">
      <h2>Questions for my prescriber</h2>
      <div className="vuo-visit-pack__ruled">
        <p className="vuo-visit-pack__asked">{questions}</p>
        {QUESTION_LINES.map((line) => (
          <div key={line} className="vuo-sheet__line" />
        ))}
      </div>
    </section>
  );
}

/**
 * The visit pack's page: how the chosen days went, and the user's questions
 * in a ruled box. Without check-ins in the range it says so, and holds only
 * the questions.
 */
export function VisitPackPage({ pack, questions }: { pack: VisitPack; questions: string }) {
  if (pack.checkInCount === 0) {
    return (
      <div className="vuo-sheet__page vuo-visit-pack">
        <section className="vuo-sheet__block">
          <h2>How it went, {pack.rangeText}</h2>
          <p className="vuo-sheet__caption">{pack.noCheckInsText}</p>
        </section>
        <QuestionsBox questions={questions} />
      </div>
    );
  }
  return (
    <div className="vuo-sheet__page vuo-visit-pack">
      <section className="vuo-sheet__block">
        <h2>How it went, {pack.rangeText}</h2>
        <p className="vuo-sheet__caption">
          {pack.checkInCountText}. The plan's amount as steps and the amounts taken (mg, left); symptoms rated 0 to 10
          (right) with their 7-day averages.
        </p>
        <div className="vuo-sheet__plot">
          <Suspense fallback={null}>
            <HowItWentPlot days={pack.days} symptoms={pack.symptoms} size={PLOT_SIZE} />
          </Suspense>
        </div>
      </section>
      {pack.symptoms.length > 0 && (
        <section className="vuo-sheet__block">
          <h2>Symptoms, weekly averages (0 to 10)</h2>
          <table className="vuo-visit-pack__weeks">
            <thead>
              <tr>
                <th scope="col">Week</th>
                {pack.symptoms.map((symptom) => (
                  <th scope="col" key={symptom}>
                    {symptom}
                  </th>
                ))}
              </tr>
            </thead>
            <tbody>
              {pack.weeks.map((week) => (
                <tr key={week.weekText}>
                  <th scope="row">{week.weekText}</th>
                  {week.averages.map((average, i) => (
                    <td key={pack.symptoms[i]}>{average}</td>
                  ))}
                </tr>
              ))}
            </tbody>
          </table>
        </section>
      )}
      <section className="vuo-sheet__block vuo-visit-pack__changes">
        <Listed title="Holds" lines={pack.holdNotes} none="None" />
        <Listed title="Increases" lines={pack.increaseNotes} none="None" />
        <Listed title="Skipped and changed doses" lines={pack.doseNotes} none="None: every dose as planned" />
      </section>
      <QuestionsBox questions={questions} />
    </div>
  );
}
