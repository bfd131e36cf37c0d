import type { ImportProgress } from './handleFileImport';
import './ImportProgressNote.css';

/** Shown while a chosen file is read, so a large one does not look like a program that hangs. */
export function ImportProgressNote({ progress }: { progress: ImportProgress }) {
  const percent = progress.share === null ? null : Math.round(progress.share * 100);
  return (
    <div className="vuo-import-progress no-print" role="status">
      <span className="vuo-import-progress__text">
        {percent === null ? `Reading the plan in ${progress.fileName}…` : `Reading ${progress.fileName}…`}
      </span>
      <progress className="vuo-import-progress__bar" aria-label="Import" max={100} value={percent ?? undefined} />
    </div>
  );
}
