// The schedule table arrives from the core as columns: one Float64Array of
// every row's numbers and one JSON array of their texts, in the order the
// bindings write them (ui/bindings/core_facade.cpp).
import type { TableRow } from './types';

const NUMBERS = 15;
const TEXTS = 6;

export interface Columns {
  count: number;
  numbers: Float64Array;
  texts: string;
}

function rowAt(position: number, n: Float64Array, t: string[]): TableRow {
  const a = position * NUMBERS;
  const s = position * TEXTS;
  return {
    position,
    id: n[a],
    isInitial: n[a + 1] === 1,
    dosesPerDay: n[a + 2],
    reductionPercent: n[a + 3],
    dose: n[a + 4],
    pillWeight: n[a + 5],
    dosePerServing: n[a + 6],
    pillPerServing: n[a + 7],
    liquidMl: n[a + 8],
    liquidRemove: n[a + 9],
    liquidPerDose: n[a + 10],
    percentOfOriginal: n[a + 11],
    atJumpDose: n[a + 12] === 1,
    daysFromPrev: n[a + 13],
    hasDiary: n[a + 14] === 1,
    date: t[s],
    dateText: t[s + 1],
    dayName: t[s + 2],
    comment: t[s + 3],
    commentText: t[s + 4],
    diaryText: t[s + 5],
  };
}

function sameRow(a: TableRow, b: TableRow): boolean {
  for (const key of Object.keys(a) as (keyof TableRow)[]) {
    if (!Object.is(a[key], b[key])) return false;
  }
  return true;
}

/** The rows of the columns; a row equal to the one before keeps its object, so views can skip it. */
export function tableRows(columns: Columns, previous: readonly TableRow[]): TableRow[] {
  const texts = JSON.parse(columns.texts) as string[];
  const rows: TableRow[] = new Array(columns.count);
  for (let i = 0; i < columns.count; i++) {
    const row = rowAt(i, columns.numbers, texts);
    const before = previous[i];
    rows[i] = before !== undefined && sameRow(before, row) ? before : row;
  }
  return rows;
}
