import type { SetupFieldInfo } from '../core/types';
import type { Translate } from '../i18n/StringsContext';

/** A setup field's label as the panel shows it: the string table's where the core names a key, else the core's text. */
export function setupFieldLabel(info: Pick<SetupFieldInfo, 'label' | 'labelKey'>, t: Translate): string {
  return info.labelKey === '' ? info.label : t(info.labelKey);
}
