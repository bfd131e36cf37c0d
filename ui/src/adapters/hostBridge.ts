import type { HostCommands, StoreOperations } from '../core/types';

// The bridge that the desktop host installs before the document's scripts
// run; its commands and the store's operations are those of the host's
// protocol (src/host_protocol.hpp). In an ordinary browser it is absent and the callers fall back to the
// browser's own download and print.

export interface SaveDialogOptions {
  defaultPath: string;
  filters: { name: string; extensions: string[] }[];
}

export interface ChosenFile {
  path: string;
  token: string;
}

export interface VuoHost {
  /** Resolves with the command's answer; rejects with an Error holding the host's error text. */
  invoke<C extends keyof HostCommands>(command: C, args: HostCommands[C]['args']): Promise<HostCommands[C]['answer']>;
  /**
   * The chosen file's full path and the one-time token that `save_text_file`
   * writes it by, or null when the user cancels.
   */
  saveDialog(options: SaveDialogOptions): Promise<ChosenFile | null>;
  /** A request to the plan database (hostStore.ts); rejects with the reason in plain words. */
  store?<Op extends keyof StoreOperations>(
    op: Op,
    params: StoreOperations[Op]['params'],
  ): Promise<StoreOperations[Op]['answer']>;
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
