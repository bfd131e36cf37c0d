import type { CheckInsView } from '../core/types';

/** The newest check-ins listed under the form, and where the others are when some are not. */
export function CheckInList({ checkIns }: { checkIns: CheckInsView }) {
  if (checkIns.entries.length === 0) return <p className="vuo-today__hint">No check-ins yet.</p>;
  return (
    <>
      <table className="vuo-checkins">
        <thead>
          <tr>
            <th scope="col">Day</th>
            <th scope="col">Step</th>
            <th scope="col">Taken</th>
            {checkIns.symptoms.map((symptom) => (
              <th scope="col" key={symptom}>
                {symptom}
              </th>
            ))}
            <th scope="col">Slept</th>
            <th scope="col">Note</th>
          </tr>
        </thead>
        <tbody>
          {checkIns.entries.slice(0, checkIns.listed).map((entry) => (
            <tr key={entry.date}>
              <td>{entry.dateText}</td>
              <td>{entry.stepText}</td>
              <td>{entry.takenText}</td>
              {checkIns.symptoms.map((symptom) => (
                <td key={symptom}>{entry.ratings.find((r) => r.symptom === symptom)?.value ?? '—'}</td>
              ))}
              <td>{entry.sleepText}</td>
              <td className="vuo-checkins__note">{entry.note}</td>
            </tr>
          ))}
        </tbody>
      </table>
      {checkIns.notListedText !== '' && <p className="vuo-today__hint">{checkIns.notListedText}</p>}
    </>
  );
}
