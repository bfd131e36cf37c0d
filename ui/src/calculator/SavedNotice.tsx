import './SavedNotice.css';

/** Says where an export went; it asks nothing and blocks nothing. */
export function SavedNotice({ path }: { path: string }) {
  return (
    <div className="vuo-saved-notice no-print" role="status">
      Saved: {path}
    </div>
  );
}
