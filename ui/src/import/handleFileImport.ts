import { showMessage } from '../adapters/messageBoxes';
import { readFileBytes } from '../adapters/readFileBytes';
import type { ImportCheck } from '../core/types';

/** What the import asks of the core. */
export interface ImportReader {
  /** Why a file of this many bytes is refused before it is read; else empty. */
  sizeRefusal(bytes: number): string;
  read(bytes: Uint8Array, fileName: string): ImportCheck | undefined;
}

/** Said while a file is read: its name and the share read, then that the plan is read from it. */
export interface ImportProgress {
  fileName: string;
  /** 0 to 1 while the bytes are read; null while the core reads the plan from them. */
  share: number | null;
}

/** Lets the browser draw what was set before the core's reading holds the page. */
function nextFrame(): Promise<void> {
  return new Promise((resolve) => requestAnimationFrame(() => setTimeout(resolve, 0)));
}

/**
 * Reads the file chosen for import and hands its bytes to the core: its
 * check when the file holds a plan and the Import Schedule dialog may open,
 * else null. A file too large, or one that holds no plan, is refused with a
 * message that says why.
 */
export async function handleFileImport(
  input: HTMLInputElement,
  reader: ImportReader,
  onProgress: (progress: ImportProgress | null) => void,
): Promise<ImportCheck | null> {
  const file = input.files?.[0];
  if (!file) return null;
  const refuse = (why: string) => showMessage(`Could not import ${file.name}. ${why}`);
  const tooLarge = reader.sizeRefusal(file.size);
  if (tooLarge !== '') {
    input.value = '';
    refuse(tooLarge);
    return null;
  }
  onProgress({ fileName: file.name, share: 0 });
  const reading = readFileBytes(file, (share) => onProgress({ fileName: file.name, share }));
  // Cleared once reading has started, so that choosing the same file again
  // is a new change of the input and a new import.
  input.value = '';
  try {
    let bytes: Uint8Array;
    try {
      bytes = await reading;
    } catch (error) {
      // An unreadable file changes nothing and shows nothing.
      console.warn('Import: the file could not be read', error);
      return null;
    }
    onProgress({ fileName: file.name, share: null });
    await nextFrame();
    const check = reader.read(bytes, file.name);
    if (!check) return null;
    if (!check.read) {
      refuse(check.message);
      return null;
    }
    return check;
  } finally {
    onProgress(null);
  }
}
