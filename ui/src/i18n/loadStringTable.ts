import { EMPTY_TABLE, type StringTable } from './translate';

function isJsonObject(value: unknown): value is Record<string, unknown> {
  return typeof value === 'object' && value !== null && !Array.isArray(value);
}

/**
 * Fetches the string table beside the document. Any failure (no answer, an
 * unsuccessful answer, text that is not a JSON object) gives the empty table
 * and is not reported: the views then show the keys.
 */
export async function loadStringTable(url = 'i18n.json'): Promise<StringTable> {
  try {
    const response = await fetch(url);
    if (!response.ok) return EMPTY_TABLE;
    const parsed: unknown = await response.json();
    return isJsonObject(parsed) ? parsed : EMPTY_TABLE;
  } catch {
    return EMPTY_TABLE;
  }
}
