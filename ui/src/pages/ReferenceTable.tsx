import { REFERENCE_ROWS } from './referenceRows';

export function ReferenceTable() {
  return (
    // Only the table scrolls sideways in a narrow window; the texts around it wrap.
    <div className="vuo-reference__scroller">
      <table className="vuo-reference__table">
        <thead>
          <tr>
            <th>Benzodiazepine</th>
            <th>Approx. equivalent dose</th>
            <th>Notes</th>
          </tr>
        </thead>
        <tbody>
          {REFERENCE_ROWS.map((row) =>
            row.kind === 'separator' ? (
              <tr key={row.text} className="vuo-reference__separator">
                <td colSpan={3}>{row.text}</td>
              </tr>
            ) : (
              <tr key={row.name}>
                <td>{row.name}</td>
                <td>{row.dose}</td>
                <td>{row.notes}</td>
              </tr>
            ),
          )}
        </tbody>
      </table>
    </div>
  );
}
