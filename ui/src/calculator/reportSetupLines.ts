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
 * was made from. The pill weight, the liquid and the measuring tools only
 * where the plan uses them: a value it does not use would read as part of it.
 */
export function reportSetupLines(core: Core, t: Translate): SetupLine[] {
  const setup = core.setup();
  const line = (field: SetupField, value: string) => ({ label: setupLabel(field, t), value });
  const unused = new Set<SetupField>();
  if (!setup.showDryTaper) unused.add('initialPillWeight');
  if (!setup.useLiquidMethod) unused.add('initialLiquidMl');
  const lines = NUMBERS.filter((field) => !unused.has(field)).map((field) =>
    line(field, core.numberText(setup[field] as number)),
  );
  lines.splice(
    lines.findIndex((l) => l.label === setupLabel('initialDosesPerDay', t)) + 1,
    0,
    line('startDate', core.longOrdinal(setup.startDate)),
  );
  if (setup.showDryTaper && setup.scaleResolutionMg > 0) {
    lines.push(line('scaleResolutionMg', core.numberText(setup.scaleResolutionMg)));
  }
  if (setup.useLiquidMethod && setup.liquidResolutionMl > 0) {
    lines.push(line('liquidResolutionMl', core.numberText(setup.liquidResolutionMl)));
  }
  if (setup.useLiquidMethod && setup.syringeSizeMl > 0) {
    lines.push(line('syringeSizeMl', core.numberText(setup.syringeSizeMl)));
  }
  return lines;
}
