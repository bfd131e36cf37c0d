import { useEffect, useState } from 'react';
import { loadStringTable } from './loadStringTable';
import { EMPTY_TABLE, type StringTable } from './translate';

/** The string table: empty at first (the views show keys), then as loaded, once per start. */
export function useStringTable(): StringTable {
  const [table, setTable] = useState<StringTable>(EMPTY_TABLE);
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
