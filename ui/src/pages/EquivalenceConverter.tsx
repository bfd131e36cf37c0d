import { useId, useState } from 'react';
import type { Core, ReferenceRow } from '../core/types';

interface EquivalenceConverterProps {
  core: Core;
  rows: readonly ReferenceRow[];
}

/**
 * A drug and an amount give the range of diazepam across the published
 * values, or the other way; the core converts, as typed.
 */
export function EquivalenceConverter({ core, rows }: EquivalenceConverterProps) {
  const ids = useId();
  const drugs = rows.filter((row) => !row.separator && row.drug !== 'diazepam');
  const [drug, setDrug] = useState(drugs[0]?.drug ?? '');
  const [toDiazepam, setToDiazepam] = useState(true);
  const [amount, setAmount] = useState('');
  const conversion = core.convertEquivalent(drug, amount, toDiazepam);
  const drugName = drugs.find((row) => row.drug === drug)?.drug ?? '';

  return (
    <section className="vuo-page__box" aria-labelledby={`${ids}-heading`}>
      <h2 className="vuo-reference__title" id={`${ids}-heading`}>
        Convert between diazepam and another drug
      </h2>
      <p className="vuo-reference__pace">
        The published tables differ up to twofold: each was drawn up from other studies and clinical experience, for
        another use (a switch to diazepam, withdrawal in hospital, long-term use), and people absorb and clear each drug
        differently. A converted amount is a range to talk over, not a dose: a switch from one drug to another is agreed
        with your prescriber.
      </p>
      <div className="vuo-converter">
        <label className="vuo-converter__field">
          Drug
          <select className="vuo-setup-input" value={drug} onChange={(event) => setDrug(event.target.value)}>
            {drugs.map((row) => (
              <option key={row.drug} value={row.drug}>
                {row.name}
              </option>
            ))}
          </select>
        </label>
        <fieldset className="vuo-converter__direction">
          <legend>Convert</legend>
          <label>
            <input type="radio" name={`${ids}-direction`} checked={toDiazepam} onChange={() => setToDiazepam(true)} />
            {drugName} to diazepam
          </label>
          <label>
            <input type="radio" name={`${ids}-direction`} checked={!toDiazepam} onChange={() => setToDiazepam(false)} />
            diazepam to {drugName}
          </label>
        </fieldset>
        <label className="vuo-converter__field">
          Amount (mg)
          <input
            className="vuo-setup-input"
            type="text"
            inputMode="decimal"
            autoComplete="off"
            value={amount}
            onChange={(event) => setAmount(event.target.value)}
          />
        </label>
      </div>
      <div className="vuo-converter__result" aria-live="polite">
        {conversion.range !== '' && <p className="vuo-converter__range">{conversion.range}</p>}
        {conversion.bySource.length > 0 && (
          <ul className="vuo-converter__sources">
            {conversion.bySource.map((line) => (
              <li key={line}>{line}</li>
            ))}
          </ul>
        )}
        {conversion.note !== '' && (
          <p className="vuo-converter__note" role="note">
            {conversion.note}
          </p>
        )}
      </div>
    </section>
  );
}
