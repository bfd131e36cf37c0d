export type TabId = 'manager' | 'today' | 'calculator' | 'reference' | 'about';

/** The tabs in the order of the tab bar. Their labels are fixed texts, not strings of the table. */
export const TABS: readonly { id: TabId; label: string }[] = [
  { id: 'manager', label: 'Manager' },
  { id: 'today', label: 'Today' },
  { id: 'calculator', label: 'Calculator' },
  { id: 'reference', label: 'Benzo Equiv. Table' },
  { id: 'about', label: 'About' },
];
