import type { BoundedEntry } from './useBoundedEntry';
import './CutNote.css';

/** Beside a field: what the last paste left out because the field was full. Always there, so it is heard when it speaks. */
export function CutNote({ entry }: { entry: BoundedEntry }) {
  return (
    <p id={entry.noteId} className="vuo-cut-note" role="status">
      {entry.note}
    </p>
  );
}
