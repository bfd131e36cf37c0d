// The table's columns in their order: heading, help text, and which columns
// follow the dry and liquid switches of the plan.

export type ColumnKey =
  | 'step'
  | 'date'
  | 'diary'
  | 'day'
  | 'cut'
  | 'dose'
  | 'dosesPerDay'
  | 'perDose'
  | 'pillWeight'
  | 'pillPerDose'
  | 'liquid'
  | 'liquidRemove'
  | 'liquidPerDose'
  | 'left'
  | 'comment'
  | 'delete';

export interface Column {
  key: ColumnKey;
  /** Fixed English heading; the Date heading comes from the string table instead. */
  label: string;
  help?: string;
  group?: 'dry' | 'liquid';
}

export const COLUMNS: readonly Column[] = [
  { key: 'step', label: 'Step' },
  { key: 'date', label: 'Date' },
  { key: 'diary', label: 'Diary', help: 'Click to add/edit diary.' },
  { key: 'day', label: 'Day' },
  { key: 'cut', label: '% Cut', help: '% reduction from previous' },
  { key: 'dose', label: 'Daily Active Ingredient (mg)', help: 'Total daily active ingredient.' },
  { key: 'dosesPerDay', label: 'Doses/Day', help: 'Number of daily doses.' },
  { key: 'perDose', label: 'API Per Dose (mg)', help: 'Amount in each dose.' },
  {
    key: 'pillWeight',
    label: 'Total Daily Pill Wt (mg)',
    help: 'The total combined weight (in mg) of your pills, powder, or crumbs for the entire day. This applies to this step and all subsequent days until the next reduction.',
    group: 'dry',
  },
  {
    key: 'pillPerDose',
    label: 'Pill Wt/Dose (mg)',
    help: 'IMPORTANT: The specific weight (in mg) of pills, powder, or crumbs you need to prepare and take for each individual dose.',
    group: 'dry',
  },
  {
    key: 'liquid',
    label: 'Total Daily Liquid',
    help: 'The starting total volume of liquid (in ml) that you prepare for the entire day.',
    group: 'liquid',
  },
  {
    key: 'liquidRemove',
    label: 'Total Daily ML Removal',
    help: 'The volume of liquid in milliliters to remove and discard from your total daily preparation to achieve the correct dose.',
    group: 'liquid',
  },
  {
    key: 'liquidPerDose',
    label: 'ML Per Dose',
    help: 'IMPORTANT: The calculated volume of liquid (in ml) you should drink for each individual dose.',
    group: 'liquid',
  },
  {
    key: 'left',
    label: '% Left',
    help: 'The percentage of the original starting dose that remains at this step.',
  },
  { key: 'comment', label: 'Comment' },
  { key: 'delete', label: '' },
];

export interface ColumnSwitches {
  dry: boolean;
  liquid: boolean;
}

/** The columns drawn while the dry and liquid columns are switched as given. */
export function visibleColumns({ dry, liquid }: ColumnSwitches): readonly Column[] {
  return COLUMNS.filter((column) => (column.group === 'dry' ? dry : column.group === 'liquid' ? liquid : true));
}
