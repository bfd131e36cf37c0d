import type { Core, SetupField, SetupFieldInfo } from '../core/types';
import type { Translate } from '../i18n/StringsContext';
import { setupFieldLabel } from './setupFieldLabel';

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
  'cutAmountMg',
  'jumpDose',
];

const TOOLS: readonly SetupField[] = ['scaleResolutionMg', 'liquidResolutionMl', 'syringeSizeMl'];

/**
 * The plan's starting values as the setup panel shows them, for the first
 * page of the printed report: a reader of the paper sees what the schedule
 * was made from. The cut of the plan's method; the pill weight, the liquid
 * and the measuring tools only where the plan uses them: a value it does not
 * use would read as part of it; the method, daily steps, dose times and
 * tablets where they are set.
 */
export function reportSetupLines(core: Core, t: Translate): SetupLine[] {
  const setup = core.setup();
  const fields = new Map(core.setupFields().map((info) => [info.field, info]));
  const info = (field: SetupField) => fields.get(field) as SetupFieldInfo;
  const label = (field: SetupField) => setupFieldLabel(info(field), t);
  const line = (field: SetupField, value: string) => ({ label: label(field), value });
  const choice = (field: SetupField) =>
    core.setupChoices(field).find((option) => option.key === String(setup[field]))?.label ?? '';
  const unused = new Set<SetupField>();
  if (!setup.showDryTaper) unused.add('initialPillWeight');
  if (!setup.useLiquidMethod) unused.add('initialLiquidMl');
  const lines = NUMBERS.filter((field) => info(field).shown && !unused.has(field)).map((field) =>
    line(field, core.numberText(setup[field] as number)),
  );
  const afterDoses = lines.findIndex((l) => l.label === label('initialDosesPerDay')) + 1;
  lines.splice(afterDoses, 0, line('startDate', core.longOrdinal(setup.startDate)));
  if (setup.cutMethod !== 'percent') lines.splice(afterDoses + 1, 0, line('cutMethod', choice('cutMethod')));
  if (setup.dailySteps) lines.push(line('dailySteps', 'Yes'));
  if (setup.doseTimes !== '') lines.push(line('doseTimes', setup.doseTimes));
  if (setup.tabletStrengthsMg !== '') {
    lines.push(line('tabletStrengthsMg', setup.tabletStrengthsMg), line('tabletSplits', choice('tabletSplits')));
  }
  for (const tool of TOOLS) {
    const value = setup[tool] as number;
    if (info(tool).shown && value > 0) lines.push(line(tool, core.numberText(value)));
  }
  return lines;
}
