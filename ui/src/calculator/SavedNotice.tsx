import './SavedNotice.css';

/** Says where an export went; it asks nothing and blocks nothing. */
export function SavedNotice({ text }: { text: string }) {
  return (
    <div className="vuo-saved-notice no-print" role="status">
      {text}
    </div>
  );
}
