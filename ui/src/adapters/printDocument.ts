import { hostBridge } from './hostBridge';

/**
 * The printed page's orientation: the report's fixed landscape, or the one
 * the user picks in the print dialog.
 */
export type PrintOrientation = 'landscape' | 'chosen';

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
