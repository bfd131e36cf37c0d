import type { SetupField } from '../core/types';
import type { Translate } from '../i18n/StringsContext';

/** The setup fields' labels: from the string table, or fixed texts where the panel has them. */
export function setupLabel(field: SetupField, t: Translate): string {
  switch (field) {
    case 'initialActiveDose':
      return t('ui.daily_active_ingredient_mg');
    case 'initialPillWeight':
      return t('ui.pill_weight_mg_day');
    case 'initialLiquidMl':
      return t('ui.liquid_volume_ml');
    case 'initialDosesPerDay':
      return t('ui.doses_per_day');
    case 'startDate':
      return t('ui.start_date');
    case 'defaultInterval':
      return 'Interval between cuts (days)';
    case 'defaultRate':
      return 'Default % cut';
    case 'jumpDose':
      return t('ui.jump_dose_mg');
    case 'scaleResolutionMg':
      return 'Scale reads to (mg)';
    case 'liquidResolutionMl':
      return 'Syringe graduation (ml)';
    case 'syringeSizeMl':
      return 'Syringe size (ml)';
    case 'useLiquidMethod':
      return t('ui.show_liquid_columns');
    case 'showDryTaper':
      return t('ui.show_dry_columns');
    case 'dateFormat':
      return t('ui.date_format');
    case 'cutMethod':
      return 'Cut method';
    case 'cutAmountMg':
      return 'Cut per step (mg)';
    case 'dailySteps':
      return 'Spread each cut over daily steps';
    case 'tabletStrengthsMg':
      return 'Tablet strengths (mg)';
    case 'tabletSplits':
      return 'Tablets split into';
    case 'doseTimes':
      return 'Dose times';
  }
}
