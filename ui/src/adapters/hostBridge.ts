// The bridge that the desktop host installs before the document's scripts
// run. In an ordinary browser it is absent and the callers fall back to the
// browser's own download and print.

export interface SaveDialogOptions {
  defaultPath: string;
  filters: { name: string; extensions: string[] }[];
}

export interface VuoHost {
  /** Resolves with the command's JSON value; rejects with an Error holding the host's error text. */
  invoke(command: string, args: Record<string, unknown>): Promise<unknown>;
  /** The chosen file's full path, or null when the user cancels. */
  saveDialog(options: SaveDialogOptions): Promise<string | null>;
  /** A request to the plan database (hostStore.ts); rejects with the reason in plain words. */
  store?(op: string, params?: Record<string, unknown>): Promise<unknown>;
}

declare global {
  interface Window {
    vuoHost?: Partial<VuoHost>;
    /** The values the program remembers (the terms flag), as the host had them when the document loaded. */
    vuoRemembered?: Readonly<Record<string, string>>;
  }
}

/** The host bridge, or null when it is missing or incomplete. */
export function hostBridge(): VuoHost | null {
  const host = window.vuoHost;
  if (host && typeof host.invoke === 'function' && typeof host.saveDialog === 'function') {
    return host as VuoHost;
  }
  return null;
}
