// The plan-name bar's ways out of the program: files and printouts.
import { printDocument } from '../adapters/printDocument';
import { CALENDAR_FILE, PLAN_FILE, saveNotice, saveTextFile, type FileKind } from '../adapters/saveTextFile';
import { loadChartPlot } from '../chart/loadChartPlot';
import type { Core, ExportedFile } from '../core/types';
import { choosePrintSubject } from '../print/printMode';

/**
 * Saves a file made of the open plan as it is at the press: through the
 * host's save dialog when there is one, else as a download. Resolves with
 * what the user should be told: where the host wrote it, or why it went to
 * the downloads instead (null: nothing to tell).
 */
async function saveExported({ text, fileName }: ExportedFile, kind: FileKind): Promise<string | null> {
  return saveNotice(await saveTextFile(text, fileName, kind));
}

/** The plan as an exchange file. */
export function exportVUO(core: Core): Promise<string | null> {
  return saveExported(core.exportFile(), PLAN_FILE);
}

/**
 * The plan's steps as calendar events, with a reminder at `reminder` ("HH:MM"; empty: none), and
 * with `doses` an event with a reminder at each of the plan's dose times.
 */
export function exportCalendar(core: Core, reminder: string, doses: boolean): Promise<string | null> {
  return saveExported(core.calendarFile(reminder, doses), CALENDAR_FILE);
}

/** The report: the host's print dialog for the window, else the browser's; landscape pages. */
export function handlePrint(core: Core): Promise<void> {
  choosePrintSubject('report');
  return printDocument('landscape', core.printFileName('report'));
}

/** The dose sheet of 28 days, upright or across as the user picks in the print dialog. */
export function printDoseSheet(core: Core): Promise<void> {
  choosePrintSubject('doseSheet');
  return printDocument('chosen', core.printFileName('doseSheet'));
}

/** The one-page summary for the prescriber, in the orientation the user picks. */
export async function printSummary(core: Core): Promise<void> {
  // The sheet's curve is drawn at once when the print begins.
  await loadChartPlot();
  choosePrintSubject('summary');
  return printDocument('chosen', core.printFileName('summary'));
}
