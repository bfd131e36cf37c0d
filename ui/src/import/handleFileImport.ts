import { showMessage } from '../adapters/messageBoxes';
import { readFileBytes } from '../adapters/readFileBytes';

/**
 * Reads the file chosen for import and hands its bytes to the core. True when
 * it was read as a plan and the Import Schedule dialog may open.
 */
export async function handleFileImport(
  input: HTMLInputElement,
  readImportFile: (bytes: Uint8Array, fileName: string) => boolean,
): Promise<boolean> {
  const file = input.files?.[0];
  if (!file) return false;
  const reading = readFileBytes(file);
  // Cleared once reading has started, so that choosing the same file again
  // is a new change of the input and a new import.
  input.value = '';
  let bytes: Uint8Array;
  try {
    bytes = await reading;
  } catch (error) {
    // An unreadable file changes nothing and shows nothing.
    console.warn('Import: the file could not be read', error);
    return false;
  }
  if (!readImportFile(bytes, file.name)) {
    showMessage('Failed to parse file');
    return false;
  }
  return true;
}
