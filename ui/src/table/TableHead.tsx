import type { RefObject } from 'react';
import { HeaderTooltip } from '../shell/HeaderTooltip';
import { useStrings } from '../i18n/StringsContext';
import type { Column } from './columns';

/** A heading's words one per line; the help mark follows the last word, on the same line. */
function HeaderLabel({ label, help }: { label: string; help?: string }) {
  const words = label === '' ? [] : label.split(' ');
  return (
    <>
      {words.map((word, index) => (
        <span key={index} className="vuo-th-word">
          {word}
          {help !== undefined && index === words.length - 1 && <HeaderTooltip text={help} />}
        </span>
      ))}
    </>
  );
}

export function TableHead({
  columns,
  headRef,
}: {
  columns: readonly Column[];
  headRef?: RefObject<HTMLTableSectionElement>;
}) {
  const t = useStrings();
  return (
    <thead ref={headRef}>
      <tr>
        {columns.map((column) => (
          <th key={column.key} scope="col" className={`vuo-col-${column.key}`}>
            {column.key === 'date' ? (
              <span className="vuo-th-word">{t('ui.date')}</span>
            ) : (
              <HeaderLabel label={column.label} help={column.help} />
            )}
          </th>
        ))}
      </tr>
    </thead>
  );
}
