// A list of records crosses from the core as one table: the members' names
// and kinds, a Float64Array of every record's numbers and flags, and a JSON
// array of their texts, in member order (ui/bindings/js_values.hpp).

export interface Table {
  tableNames: string[];
  tableKinds: string; // per member: 'n' number, 'o' number or none, 'b' flag, 's' text
  count: number;
  numbers: Float64Array;
  texts: string;
}

export function isTable(value: unknown): value is Table {
  return typeof value === 'object' && value !== null && 'tableNames' in value && 'tableKinds' in value;
}

type Record = { [member: string]: unknown };

/** Whether two records hold the same values, member by member. */
export function sameRecord<T extends object>(a: T, b: T): boolean {
  const x = a as Record;
  const y = b as Record;
  for (const key in x) {
    if (!Object.is(x[key], y[key])) return false;
  }
  return true;
}

/**
 * The records of a table. A record equal to the one at its place in
 * `previous` is that same object, so views drawn from it can be skipped.
 */
export function tableRecords(table: Table, previous: readonly unknown[] = []): Record[] {
  const { tableNames: names, tableKinds: kinds, count, numbers } = table;
  const texts = JSON.parse(table.texts) as (string | null)[];
  const records: Record[] = new Array(count);
  let n = 0;
  let t = 0;
  for (let i = 0; i < count; i++) {
    const record: Record = {};
    for (let m = 0; m < names.length; m++) {
      const kind = kinds.charCodeAt(m);
      if (kind === 115 /* s */) {
        record[names[m]] = texts[t++];
      } else {
        const value = numbers[n++];
        record[names[m]] =
          kind === 98 /* b */ ? value === 1 : kind === 111 /* o */ && Number.isNaN(value) ? null : value;
      }
    }
    const before = previous[i] as Record | undefined;
    records[i] = before !== undefined && sameRecord(before, record) ? before : record;
  }
  return records;
}
