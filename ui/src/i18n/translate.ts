// Lookup of an interface string with {name} substitution.

export type StringTable = Readonly<Record<string, unknown>>;
export type NamedValues = Readonly<Record<string, unknown>>;

export const EMPTY_TABLE: StringTable = Object.freeze({});

/**
 * The table's value for `key` (the key itself when the table lacks it), with
 * every "{name}" replaced by its value, names in the order given. Replacing in
 * sequence means a later name is also replaced inside text that an earlier
 * replacement put in. A value that is not text is returned as it is.
 */
export function translate(table: StringTable, key: string, values: NamedValues = {}): unknown {
  // Own members only: "constructor" and friends are not strings of the table.
  const found: unknown = Object.prototype.hasOwnProperty.call(table, key) ? table[key] : key;
  if (typeof found !== 'string') return found;
  let text = found;
  for (const [name, value] of Object.entries(values)) {
    text = text.split(`{${name}}`).join(String(value));
  }
  return text;
}

/** `translate` for drawing: a value that is not text is shown as its text form. */
export function translateForDisplay(table: StringTable, key: string, values?: NamedValues): string {
  const result = translate(table, key, values);
  return typeof result === 'string' ? result : String(result);
}
