import type { DateFormatKey } from '../core/types';

/** The Date Format list: each stored key with its label, in the order the list offers them. */
export const DATE_FORMAT_OPTIONS: readonly { key: DateFormatKey; label: string }[] = [
  { key: 'ordinal', label: '1st Mar 2026' },
  { key: 'dd/mm/yyyy', label: 'DD/MM/YYYY' },
  { key: 'mm/dd/yyyy', label: 'MM/DD/YYYY' },
  { key: 'yyyy-mm-dd', label: 'YYYY-MM-DD' },
  { key: 'long-us', label: 'Mar 1, 2026' },
  { key: 'long-eu', label: '1 Mar 2026' },
];
