/**
 * What is said under a setup field: that the entry gave the field's fallback
 * ("Not a number — 0 is used") and what looks wrong in its value ("0 mg or
 * less — enter the daily amount you take now"). The field names them as its
 * description.
 */
export function SetupNotes({ id, notes }: { id: string; notes: readonly string[] }) {
  if (notes.length === 0) return null;
  return (
    <div id={id} className="vuo-setup-notes" role="status">
      {notes.map((note) => (
        <p key={note} className="vuo-setup-note">
          {note}
        </p>
      ))}
    </div>
  );
}
