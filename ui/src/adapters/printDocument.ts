import type { PrintOrientation } from '../core/types';
import { hostBridge } from './hostBridge';

/**
 * Opens the print dialog: the host's for the main window, else the browser's.
 * `name` is what a print to a file is offered as, before its extension.
 */
export async function printDocument(orientation: PrintOrientation = 'landscape', name?: string): Promise<void> {
  const host = hostBridge();
  if (host) {
    try {
      await host.invoke('print_main_window', {
        ...(orientation === 'landscape' ? {} : { orientation }),
        ...(name === undefined ? {} : { name }),
      });
      return;
    } catch (error) {
      console.warn('Native print failed, falling back to window.print()', error);
    }
  }
  window.print();
}
