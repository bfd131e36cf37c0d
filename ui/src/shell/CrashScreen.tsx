import './CrashScreen.css';

function errorText(error: unknown): string {
  if (error instanceof Error) return `${error.name}: ${error.message}`;
  return String(error);
}

/** The fixed texts of a drawing failure, with the error and where it happened, to copy for a report. */
export function CrashScreen({ error, componentStack }: { error: unknown; componentStack: string }) {
  // React's trace starts with a line break of its own; one is enough.
  const details = `${errorText(error)}\n${componentStack.replace(/^\n/, '')}`;
  return (
    <div className="vuo-crash" role="alert">
      <h1 className="vuo-crash__heading">Something went wrong</h1>
      <p>Please copy the error below and report it to Zelko.</p>
      <pre className="vuo-crash__details">{details}</pre>
      <button type="button" className="vuo-crash__reload" onClick={() => window.location.reload()}>
        Reload application
      </button>
    </div>
  );
}
