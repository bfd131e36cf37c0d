import type { Core, SetupField } from '../core/types';
import type { Translate } from '../i18n/StringsContext';
import { setupLabel } from './setupLabels';

export interface SetupLine {
  label: string;
  value: string;
}

const NUMBERS: readonly SetupField[] = [
  'initialActiveDose',
  'initialPillWeight',
  'initialLiquidMl',
  'initialDosesPerDay',
  'defaultInterval',
  'defaultRate',
  'jumpDose',
];

/**
 * The plan's starting values as the setup panel shows them, for the first
 * page of the printed report: a reader of the paper sees what the schedule
 * was made from. The measuring tools only where they are set.
 */
export function reportSetupLines(core: Core, t: Translate): SetupLine[] {
  const setup = core.setup();
  const line = (field: SetupField, value: string) => ({ label: setupLabel(field, t), value });
  const lines = NUMBERS.map((field) => line(field, core.numberText(setup[field] as number)));
  lines.splice(4, 0, line('startDate', core.longOrdinal(setup.startDate)));
  if (setup.scaleResolutionMg > 0) lines.push(line('scaleResolutionMg', core.numberText(setup.scaleResolutionMg)));
  if (setup.liquidResolutionMl > 0) lines.push(line('liquidResolutionMl', core.numberText(setup.liquidResolutionMl)));
  return lines;
}
