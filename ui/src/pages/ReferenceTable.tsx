import type { ReferenceRow } from '../core/types';

interface ReferenceTableProps {
  rows: readonly ReferenceRow[];
}

/** The equivalence table, as the core lists it: the Ashton Manual's values and the other published ones. */
export function ReferenceTable({ rows }: ReferenceTableProps) {
  return (
    // Only the table scrolls sideways in a narrow window; the texts around it wrap.
    <div className="vuo-reference__scroller">
      <table className="vuo-reference__table">
        <thead>
          <tr>
            <th>Benzodiazepine</th>
            <th>Approx. equivalent dose</th>
            <th>Notes</th>
            <th>Other published values</th>
          </tr>
        </thead>
        <tbody>
          {rows.map((row) =>
            row.separator ? (
              <tr key={row.name} className="vuo-reference__separator">
                <td colSpan={4}>{row.name}</td>
              </tr>
            ) : (
              <tr key={row.name}>
                <td>{row.name}</td>
                <td>{row.doseText}</td>
                <td>{row.notes}</td>
                <td className="vuo-reference__others">{row.otherValuesText}</td>
              </tr>
            ),
          )}
        </tbody>
      </table>
    </div>
  );
}
