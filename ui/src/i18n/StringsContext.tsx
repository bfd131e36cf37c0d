import { createContext, useContext, useMemo, type ReactNode } from 'react';
import { EMPTY_TABLE, translateForDisplay, type NamedValues, type StringTable } from './translate';

export type Translate = (key: string, values?: NamedValues) => string;

const StringsContext = createContext<Translate>((key) => key);

export function StringsProvider({ table = EMPTY_TABLE, children }: { table?: StringTable; children: ReactNode }) {
  const t = useMemo<Translate>(() => (key, values) => translateForDisplay(table, key, values), [table]);
  return <StringsContext.Provider value={t}>{children}</StringsContext.Provider>;
}

/** `t` of the string table; every view that uses it redraws when the table arrives. */
export function useStrings(): Translate {
  return useContext(StringsContext);
}
