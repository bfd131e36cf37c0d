import { downloadTextFile } from './downloadTextFile';
import { hostBridge } from './hostBridge';

/** A kind of file the program writes: the save dialog's filter, and the download's media type. */
export interface FileKind {
  filterName: string;
  /** Without the dot; the save dialog appends it to a name typed without one. */
  extension: string;
  mediaType: string;
}

export const PLAN_FILE: FileKind = { filterName: 'VUO CSV', extension: 'vuo', mediaType: 'text/csv' };
export const CSV_FILE: FileKind = { filterName: 'CSV', extension: 'csv', mediaType: 'text/csv' };
export const CALENDAR_FILE: FileKind = { filterName: 'Calendar', extension: 'ics', mediaType: 'text/calendar' };

export type SaveOutcome =
  | { kind: 'saved'; path: string }
  | { kind: 'cancelled' }
  | { kind: 'downloaded' }
  /** The host could not write the file: downloaded instead, and the user must hear why. */
  | { kind: 'fellBack'; path: string | null; error: string; fileName: string };

/**
 * Saves a text the program made: through the host's save dialog and
 * `save_text_file` when the host bridge is there, else (or when the host
 * fails) as a download.
 */
export async function saveTextFile(text: string, fileName: string, kind: FileKind): Promise<SaveOutcome> {
  const host = hostBridge();
  if (!host) {
    downloadTextFile(text, fileName, kind.mediaType);
    return { kind: 'downloaded' };
  }
  let path: string | null = null;
  try {
    const chosen = await host.saveDialog({
      defaultPath: fileName,
      filters: [{ name: kind.filterName, extensions: [kind.extension] }],
    });
    if (chosen === null) return { kind: 'cancelled' };
    path = chosen.path;
    // The host writes only the file the user chose, named by its token.
    await host.invoke('save_text_file', { token: chosen.token, contents: text });
    return { kind: 'saved', path };
  } catch (error) {
    console.warn('Native Save failed, falling back to browser download', error);
    downloadTextFile(text, fileName, kind.mediaType);
    return { kind: 'fellBack', path, error: error instanceof Error ? error.message : String(error), fileName };
  }
}

/**
 * What the user is told of a save: where the host wrote the file, or why it
 * went to the downloads instead (null: nothing to tell). The download's
 * folder picks a free name, so a name that is taken there gets a number.
 */
export function saveNotice(outcome: SaveOutcome): string | null {
  if (outcome.kind === 'saved') return `Saved: ${outcome.path}`;
  if (outcome.kind !== 'fellBack') return null;
  const where = outcome.path === null ? 'The file could not be saved' : `Could not save ${outcome.path}`;
  return (
    `${where} (${outcome.error}). It was saved to your Downloads folder instead, as ${outcome.fileName} ` +
    '(with a number added to the name if a file of that name was there).'
  );
}
