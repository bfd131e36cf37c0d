// The plan-name bar's two ways out of the program: a file and a printout.
import { printDocument } from '../adapters/printDocument';
import { saveTextFile } from '../adapters/saveTextFile';
import type { Core } from '../core/types';

/**
 * Exports the open plan as it is at the press: through the host's save dialog
 * when there is one, else as a download. Resolves with the path written by
 * the host, or null (cancelled, or downloaded).
 */
export async function exportVUO(core: Core): Promise<string | null> {
  const { text, fileName } = core.exportFile();
  const outcome = await saveTextFile(text, fileName);
  return outcome.kind === 'saved' ? outcome.path : null;
}

/** The host's print dialog for the window, else the browser's; both print through the print stylesheet. */
export function handlePrint(): Promise<void> {
  return printDocument();
}
