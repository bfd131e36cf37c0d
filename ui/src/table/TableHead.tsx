import { Fragment, type RefObject } from 'react';
import { HeaderTooltip } from '../shell/HeaderTooltip';
import { useStrings } from '../i18n/StringsContext';
import type { TableColumn } from '../core/types';

/**
 * A heading's words one per line. A word may break after a slash
 * ("Doses/" "Day") when its column is narrow; the help mark follows the
 * last word, on the same line.
 */
export function HeaderLabel({ label, help }: { label: string; help: string }) {
  const words = label === '' ? [] : label.split(' ');
  return (
    <>
      {words.map((word, index) => {
        const parts = word.split(/(?<=\/)/);
        const last = parts.pop();
        return (
          <span key={index} className="vuo-th-word">
            {parts.map((part, partIndex) => (
              <Fragment key={partIndex}>
                {part}
                <wbr />
              </Fragment>
            ))}
            <span className="vuo-th-tail">
              {last}
              {help !== '' && index === words.length - 1 && <HeaderTooltip text={help} topic={label} />}
            </span>
          </span>
        );
      })}
    </>
  );
}

export function TableHead({
  columns,
  headRef,
}: {
  columns: readonly TableColumn[];
  headRef?: RefObject<HTMLTableSectionElement>;
}) {
  const t = useStrings();
  return (
    <thead ref={headRef}>
      <tr>
        {columns.map((column) => (
          // Named by its words in one line: split over lines, they would read as nothing or as pieces.
          <th
            key={column.key}
            scope="col"
            className={`vuo-col-${column.key}`}
            aria-label={column.key === 'date' ? t('ui.date') : column.heading || undefined}
          >
            {column.key === 'date' ? (
              <span className="vuo-th-word">{t('ui.date')}</span>
            ) : (
              <HeaderLabel label={column.heading} help={column.help} />
            )}
          </th>
        ))}
      </tr>
    </thead>
  );
}
