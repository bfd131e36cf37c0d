// The plan-name bar's two ways out of the program: a file and a printout.
import { printDocument } from '../adapters/printDocument';
import { saveTextFile } from '../adapters/saveTextFile';
import type { Core } from '../core/types';

/**
 * Exports the open plan as it is at the press: through the host's save dialog
 * when there is one, else as a download. Resolves with what the user should
 * be told: where the host wrote it, or why it went to the downloads instead
 * (null: nothing to tell).
 */
export async function exportVUO(core: Core): Promise<string | null> {
  const { text, fileName } = core.exportFile();
  const outcome = await saveTextFile(text, fileName);
  if (outcome.kind === 'saved') return `Saved: ${outcome.path}`;
  if (outcome.kind !== 'fellBack') return null;
  const where = outcome.path === null ? 'The file could not be saved' : `Could not save ${outcome.path}`;
  return `${where} (${outcome.error}). It was saved to your Downloads folder as ${outcome.fileName} instead.`;
}

/** The host's print dialog for the window, else the browser's; both print through the print stylesheet. */
export function handlePrint(): Promise<void> {
  return printDocument();
}
