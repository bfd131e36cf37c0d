import { hostBridge } from './hostBridge';

/** Opens the print dialog: the host's for the main window, else the browser's. */
export async function printDocument(): Promise<void> {
  const host = hostBridge();
  if (host) {
    try {
      await host.invoke('print_main_window', {});
      return;
    } catch (error) {
      console.warn('Native print failed, falling back to window.print()', error);
    }
  }
  window.print();
}
