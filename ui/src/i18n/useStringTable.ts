import { useEffect, useState } from 'react';
import { loadStringTable } from './loadStringTable';
import { EMPTY_TABLE, type StringTable } from './translate';

/**
 * The string table: `initial` at first (empty: the views show keys), then as
 * loaded, once per start.
 */
export function useStringTable(initial: StringTable = EMPTY_TABLE): StringTable {
  const [table, setTable] = useState<StringTable>(initial);
  useEffect(() => {
    let mounted = true;
    void loadStringTable().then((loaded) => {
      if (mounted) setTable(loaded);
    });
    return () => {
      mounted = false;
    };
  }, []);
  return table;
}
