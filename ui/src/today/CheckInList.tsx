import type { CheckInsView } from '../core/types';

/** The most recent check-ins listed under the form; the CSV holds them all. */
const LISTED = 14;

export function CheckInList({ checkIns }: { checkIns: CheckInsView }) {
  if (checkIns.entries.length === 0) return <p className="vuo-today__hint">No check-ins yet.</p>;
  return (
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
        {checkIns.entries.slice(0, LISTED).map((entry) => (
          <tr key={entry.date}>
            <td>{entry.dateText}</td>
            <td>{entry.stepText}</td>
            <td>{entry.takenText}</td>
            {checkIns.symptoms.map((symptom) => (
              <td key={symptom}>{entry.ratings.find((r) => r.symptom === symptom)?.value ?? '—'}</td>
            ))}
            <td>{entry.sleepHours === null ? '—' : `${entry.sleepHours} h`}</td>
            <td className="vuo-checkins__note">{entry.note}</td>
          </tr>
        ))}
      </tbody>
    </table>
  );
}
