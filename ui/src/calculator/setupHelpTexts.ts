// Help texts of the setup panel's fields, shown by their "?" tooltips.
import { LIQUID_VOLUME_HELP_TEXT } from '../publisher/liquidVolumeHelp';

export const SETUP_HELP = {
  initialActiveDose:
    'The active pharmaceutical dose you are currently taking per DAY (we will calculate individual doses later). For example, if I take 15mg of diazepam a day in three pills divided to a morning and evening dose of 7.5mg each then the daily amount is 15.',
  initialPillWeight:
    "The actual average weight on the jeweller's scale of the pill/s, crumbs, powder or beads for the amount of active pharmaceutical ingredient you are taking daily. For example - if you take 3 pills daily (containing for example 5mg of diazepam) that weigh 100mg each in average - put 300",
  initialLiquidMl: LIQUID_VOLUME_HELP_TEXT,
  initialDosesPerDay: 'For example, if you take lorazepam 3 times a day - put 3',
  startDate: 'Step 1 date (first cut). The baseline Initial row is automatically the day before.',
  defaultInterval:
    'Initial default interval in days between dose reductions. This is used when generating the schedule and when adding new rows.',
  defaultRate:
    'Default percentage reduction used when you click Generate and when adding new rows. Example: 5 means a 5% cut per step.',
  jumpDose:
    "The minimal dose at which you can stop taking the drug completely. For benzodiazepines and z-drugs - this is usually recommended to be 0.5mg equivalent of Diazepam by the ashton manual (please check the 'Benzo Equiv. Table' tab), however lower is possible.",
  dateFormat:
    "The date displayed in the tapering plan. Please note that editing is always displayed by the locale and can't be changed. Please double check accuracy after editing.",
} as const;
