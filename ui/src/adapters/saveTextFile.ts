import { downloadTextFile } from './downloadTextFile';
import { hostBridge } from './hostBridge';

export type SaveOutcome =
  | { kind: 'saved'; path: string }
  | { kind: 'cancelled' }
  | { kind: 'downloaded' }
  /** The host could not write the file: downloaded instead, and the user must hear why. */
  | { kind: 'fellBack'; path: string | null; error: string; fileName: string };

/**
 * Saves an exported plan: through the host's save dialog and `save_text_file`
 * when the host bridge is there, else (or when the host fails) as a download.
 */
export async function saveTextFile(text: string, fileName: string): Promise<SaveOutcome> {
  const host = hostBridge();
  if (!host) {
    downloadTextFile(text, fileName);
    return { kind: 'downloaded' };
  }
  let path: string | null = null;
  try {
    path = await host.saveDialog({
      defaultPath: fileName,
      filters: [{ name: 'VUO CSV', extensions: ['vuo'] }],
    });
    if (path === null) return { kind: 'cancelled' };
    await host.invoke('save_text_file', { path, contents: text });
    return { kind: 'saved', path };
  } catch (error) {
    console.warn('Native Save failed, falling back to browser download', error);
    downloadTextFile(text, fileName);
    return { kind: 'fellBack', path, error: error instanceof Error ? error.message : String(error), fileName };
  }
}
