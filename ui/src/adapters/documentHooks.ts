// Calls the desktop host makes into the document: it asks through
// window.vuoDocument and waits for the answer (a bounded wait: a hook that
// never answers cannot keep the window open). A browser calls none of them.

/** The printed page as the web view lays it out, in CSS pixels: its width, and the height at which it cuts pages. */
export interface PrintedPage {
  width: number;
  height: number;
}

/** The document's answer to a close: nothing, or the reason its last changes could not be saved. */
export type CloseAnswer = { unsaved: string } | null;

export interface DocumentHooks {
  /**
   * The window is about to close: write whatever waits to be written. Answers
   * why not when it could not be, so that the host asks before the changes are lost.
   */
  beforeClose(): CloseAnswer | Promise<CloseAnswer>;
  /** The report is about to be printed on this page. */
  beforePrint(page: PrintedPage): void | Promise<void>;
  /** The report has been printed (or the print failed). */
  afterPrint(): void;
}

declare global {
  interface Window {
    vuoDocument?: Partial<DocumentHooks>;
  }
}

/** Offers `hook` to the host under `name` until the returned function withdraws it. */
export function provideHook<K extends keyof DocumentHooks>(name: K, hook: DocumentHooks[K]): () => void {
  const hooks = (window.vuoDocument ??= {});
  hooks[name] = hook;
  return () => {
    if (hooks[name] === hook) delete hooks[name];
  };
}
