// "How it went" in words, for whoever cannot see its drawing: the plan's
// curve as the taper chart says it, then where each symptom's 7-day average
// stood at the first and the last day it has one (its ratings, while there
// are too few for an average), and the days skipped.
import type { CompanionChart } from '../core/types';

/** The first and the last of a symptom's figures (`pick` of a day, as the core writes it), with their days; null when it has none. */
function span(days: CompanionChart['days'], pick: (day: CompanionChart['days'][number]) => string) {
  const known = days.filter((day) => pick(day) !== '');
  const first = known[0];
  const last = known[known.length - 1];
  if (!first || !last) return null;
  return `${pick(first)} on ${first.dateText} and ${pick(last)} on ${last.dateText}`;
}

/** The sentence of the curve (`curveText`) followed by one per symptom and the skipped days. */
export function howItWentSummary({ days, symptoms }: CompanionChart, curveText: string): string {
  const parts = [curveText];
  symptoms.forEach((symptom, index) => {
    const averages = span(days, (day) => day.averageTexts[index]);
    // Ratings are whole points: their figure is their number.
    const ratings = span(days, (day) => (Number.isNaN(day.ratings[index]) ? '' : String(day.ratings[index])));
    if (averages !== null) parts.push(`${symptom}, 7-day average (0 to 10): ${averages}.`);
    else if (ratings !== null) parts.push(`${symptom} (0 to 10): ${ratings}.`);
  });
  const skipped = days.filter((day) => day.skipped).length;
  if (skipped > 0) parts.push(`${skipped === 1 ? '1 day' : `${skipped} days`} skipped, marked with a cross.`);
  return parts.join(' ');
}
