// A text field takes no more than the core keeps of its kind (counted as the
// core counts, in UTF-16 code units): what goes beyond it is left out of what
// was just typed, pasted or dropped, never out of the text already there, and
// the field says what was left out.

/** A field's value after a change, kept within the core's limit. */
export interface BoundedValue {
  value: string;
  /** Where the caret goes: after what was kept of the insertion. */
  caret: number;
  /** What was left out, one piece per place; none when it all fits. */
  cut: string[];
}

const isHighSurrogate = (unit: number) => unit >= 0xd800 && unit <= 0xdbff;

/** The first `units` code units of `text`, never half of a character of two. */
function headOf(text: string, units: number): string {
  if (units <= 0) return '';
  if (units >= text.length) return text;
  return text.slice(0, isHighSurrogate(text.charCodeAt(units - 1)) ? units - 1 : units);
}

/**
 * `after` (the field's value once `before` was changed) holding at most
 * `most` code units: the end of what the change inserted is left out.
 */
export function boundedChange(before: string, after: string, most: number): BoundedValue {
  if (after.length <= most) return { value: after, caret: -1, cut: [] };
  let start = 0;
  while (start < before.length && start < after.length && before[start] === after[start]) start += 1;
  let same = 0;
  const room = Math.min(before.length, after.length) - start;
  while (same < room && before[before.length - 1 - same] === after[after.length - 1 - same]) same += 1;
  const inserted = after.slice(start, after.length - same);
  const kept = headOf(inserted, inserted.length - (after.length - most));
  const value = after.slice(0, start) + kept + after.slice(after.length - same);
  return { value, caret: start + kept.length, cut: [inserted.slice(kept.length)] };
}

/**
 * A list of names separated by commas (the symptoms of one's own), each
 * name, as the core trims it, holding at most `most` code units: the end of
 * a longer one is left out. `caret` is where it was after the change.
 */
export function boundedNames(after: string, most: number, caret: number): BoundedValue {
  const cut: string[] = [];
  const parts: string[] = [];
  let start = 0; // of the part in `after`
  let removedBeforeCaret = 0;
  for (const part of after.split(',')) {
    const lead = part.length - part.trimStart().length;
    const name = part.trim();
    const kept = headOf(name, most);
    if (kept.length < name.length) {
      cut.push(name.slice(kept.length));
      const from = start + lead + kept.length;
      if (caret > from) removedBeforeCaret += Math.min(caret, start + part.length) - from;
      parts.push(part.slice(0, lead + kept.length));
    } else {
      parts.push(part);
    }
    start += part.length + 1;
  }
  if (cut.length === 0) return { value: after, caret: -1, cut };
  return { value: parts.join(','), caret: caret - removedBeforeCaret, cut };
}

/** How many characters a text has, as a person counts them. */
const characters = (text: string) => [...text].length;

/** What a note shows of a piece left out: its beginning. */
const SHOWN = 40;

/**
 * "Only 200 characters fit in a plan's name: “ and more” was left out."
 * `what` names the field's text as the sentence needs it ("a plan's name").
 */
export function cutNote(most: number, what: string, cut: readonly string[]): string {
  const shown = cut.map((piece) => {
    const head = [...piece].slice(0, SHOWN).join('');
    return head.length < piece.length ? `“${head}…”` : `“${piece}”`;
  });
  const beyond = cut.reduce((sum, piece) => sum + Math.max(0, characters(piece) - SHOWN), 0);
  const more = beyond > 0 ? ` (${characters(cut.join(''))} characters in all)` : '';
  const were = cut.length > 1 ? 'were' : 'was';
  return `Only ${most} characters fit in ${what}: ${shown.join(', ')}${more} ${were} left out.`;
}

/** "Only 2000 characters fit in a comment: this one holds 2500, and the last 500 are left out when it is saved." */
export function overNote(most: number, what: string, units: number): string {
  return `Only ${most} characters fit in ${what}: this one holds ${units}, and the last ${units - most} are left out when it is saved.`;
}
