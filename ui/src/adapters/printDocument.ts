import type { PrintOrientation } from '../core/types';
import { hostBridge } from './hostBridge';

/** Opens the print dialog: the host's for the main window, else the browser's. */
export async function printDocument(orientation: PrintOrientation = 'landscape'): Promise<void> {
  const host = hostBridge();
  if (host) {
    try {
      await host.invoke('print_main_window', orientation === 'landscape' ? {} : { orientation });
      return;
    } catch (error) {
      console.warn('Native print failed, falling back to window.print()', error);
    }
  }
  window.print();
}
