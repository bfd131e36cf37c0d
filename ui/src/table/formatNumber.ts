// Display forms of the table's numbers. A value without a finite result
// (a starting amount of 0, say) must never read as a number a user could
// measure out, so it is shown as this mark instead.
export const NOT_AVAILABLE = 'n/a';

/** `value` in fixed-point form with `decimals` places, or the not-available mark. */
export function fixed(value: number, decimals: number): string {
  return Number.isFinite(value) ? value.toFixed(decimals) : NOT_AVAILABLE;
}

/** A share or a cut with one decimal and "%", or the not-available mark. */
export function percentText(value: number): string {
  return Number.isFinite(value) ? `${value.toFixed(1)}%` : NOT_AVAILABLE;
}
