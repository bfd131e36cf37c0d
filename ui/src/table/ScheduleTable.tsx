import type { CoreCalls } from '../session/useCoreCalls';

/** The schedule table card of the calculator: one line per step of the open plan. */
export function ScheduleTable({ calls }: { calls: CoreCalls }) {
  const rows = calls.core?.rows() ?? [];
  return (
    <section className="vuo-schedule">
      <table>
        <tbody>
          {rows.map((row) => (
            <tr key={row.position}>
              <td>{row.isInitial ? 'Initial' : row.id}</td>
            </tr>
          ))}
        </tbody>
      </table>
    </section>
  );
}
