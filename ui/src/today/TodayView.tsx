import { Fragment, Suspense, useState } from 'react';
import { CSV_FILE, saveNotice, saveTextFile } from '../adapters/saveTextFile';
import { HowItWentPlot } from '../chart/loadChartPlot';
import type { Core, TodayAmount } from '../core/types';
import type { CoreCalls } from '../session/useCoreCalls';
import type { CheckInEntry } from '../session/typedText';
import { CheckInForm } from './CheckInForm';
import { CheckInList } from './CheckInList';
import { SymptomChooser } from './SymptomChooser';
import { VIEW_HEADING } from '../shell/viewFocus';
import './TodayView.css';

/** Days a hold is offered for at first. */
const DEFAULT_HOLD_DAYS = 7;

/** The Today tab: where the plan stands today, what to take, the day's check-in and the offers it leads to. */
export function TodayView({ calls }: { calls: CoreCalls }) {
  if (!calls.core) return null;
  return <TodayPanel core={calls.core} calls={calls} />;
}

/** The check-ins over the plan's amount, drawn, and said in words above the drawing. */
function HowItWent({ core }: { core: Core }) {
  const chart = core.companionDays();
  return (
    <>
      <p className="vuo-chart__summary">{chart.summaryText}</p>
      <Suspense fallback={<div className="vuo-howitwent__waiting" />}>
        <HowItWentPlot {...chart} />
      </Suspense>
    </>
  );
}

function Amounts({ amounts }: { amounts: readonly TodayAmount[] }) {
  return (
    <dl className="vuo-today__amounts">
      {amounts.map((amount) => (
        <Fragment key={amount.label}>
          <dt>{amount.label}</dt>
          <dd>
            {amount.value}
            {amount.markText !== '' && (
              <span className={`vuo-today__mark vuo-today__mark--${amount.check}`} title={amount.note}>
                {' '}
                {amount.markText}
              </span>
            )}
          </dd>
        </Fragment>
      ))}
    </dl>
  );
}

function TodayPanel({ core, calls }: { core: Core; calls: CoreCalls }) {
  const today = core.today();
  const checkIns = core.checkIns();
  const [holdDays, setHoldDays] = useState(String(DEFAULT_HOLD_DAYS));
  const hold = core.holdPreview(Number(holdDays));
  const [notice, setNotice] = useState('');
  const save = (entry: CheckInEntry) =>
    calls.call((c) =>
      c.saveCheckIn(
        entry.date,
        entry.taken,
        entry.amount,
        JSON.stringify(entry.ratings),
        entry.sleep,
        entry.note,
        JSON.stringify(entry.ticked ?? []),
      ),
    ) ?? '';
  const exportCsv = async () => {
    const { text, fileName } = core.checkInsCsv();
    const said = saveNotice(await saveTextFile(text, fileName, CSV_FILE));
    if (said !== null) setNotice(said);
  };

  return (
    <div className="vuo-today">
      <section className="vuo-today__card" aria-labelledby="vuo-today-title">
        <h1 id="vuo-today-title" {...VIEW_HEADING}>
          Today, {today.dateText}
        </h1>
        <p className="vuo-today__headline">{today.headline}</p>
        {today.amounts.length > 0 && <Amounts amounts={today.amounts} />}
        {today.paceCheck !== null && (
          <p className={`vuo-today__mark vuo-today__mark--${today.paceCheck}`}>⚠ {today.paceNote}</p>
        )}
        {today.nextStepText !== '' && <p className="vuo-today__next">{today.nextStepText}</p>}
        {today.endText !== '' && <p className="vuo-today__end">{today.endText}</p>}
      </section>

      {(today.holdOffered || today.continueOffered) && (
        <section className="vuo-today__card vuo-today__offers" aria-label="Suggestions from your check-ins">
          {today.holdOffered && (
            <div className="vuo-today__offer">
              <p>{today.holdSeenText}</p>
              <label>
                Days
                <input
                  type="number"
                  min={1}
                  max={365}
                  step={1}
                  value={holdDays}
                  onChange={(event) => setHoldDays(event.currentTarget.value)}
                />
              </label>
              <button
                type="button"
                className="vuo-button"
                disabled={!hold.possible}
                onClick={() => calls.call((c) => c.holdStep(Number(holdDays)))}
              >
                {hold.buttonText}
              </button>
              {hold.effectText !== '' && <p className="vuo-today__effect">{hold.effectText}</p>}
            </div>
          )}
          {today.continueOffered && (
            <div className="vuo-today__offer">
              <p>{today.continueSeenText}</p>
              <button type="button" className="vuo-button" onClick={() => calls.call((c) => c.continueFromTaken())}>
                {today.continueButtonText}
              </button>
              <p className="vuo-today__effect">{today.continueEffectText}</p>
            </div>
          )}
        </section>
      )}

      <section className="vuo-today__card">
        <CheckInForm
          key={today.isoDate}
          planId={core.currentScheduleId() ?? ''}
          today={today.isoDate}
          checkIns={checkIns}
          dayOf={(isoDay) => core.checkInDay(isoDay)}
          readDay={(text) => core.dayEntry(text)}
          questionOf={(entry) => core.checkInQuestion(entry.date, entry.taken, entry.amount)}
          onSave={save}
          onRemove={(day) => calls.call((c) => c.removeCheckIn(day))}
          noteMaxLength={core.textLimits().note}
        />
      </section>

      <section className="vuo-today__card">
        <SymptomChooser
          key={checkIns.symptoms.join('\n')}
          chosen={checkIns.symptoms}
          choices={checkIns.choices}
          most={checkIns.mostSymptoms}
          nameMost={core.textLimits().symptomName}
          onChoose={(names) => calls.call((c) => c.setSymptoms(JSON.stringify(names)))}
        />
      </section>

      <section className="vuo-today__card vuo-howitwent" aria-labelledby="vuo-today-went">
        <h3 id="vuo-today-went">How it went</h3>
        {checkIns.entries.length === 0 ? (
          <p className="vuo-today__hint">Your check-ins are drawn here over the plan's amount.</p>
        ) : (
          <HowItWent core={core} />
        )}
      </section>

      <section className="vuo-today__card" aria-labelledby="vuo-today-recent">
        <div className="vuo-today__heading">
          <h3 id="vuo-today-recent">Check-ins</h3>
          <button
            type="button"
            className="vuo-button"
            disabled={checkIns.entries.length === 0}
            onClick={() => void exportCsv()}
          >
            Export check-ins
          </button>
        </div>
        {notice !== '' && <p role="status">{notice}</p>}
        <CheckInList checkIns={checkIns} />
      </section>
    </div>
  );
}
