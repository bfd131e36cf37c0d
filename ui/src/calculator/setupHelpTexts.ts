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
  scaleResolutionMg:
    'The smallest step your scale shows, in mg: 1 for a scale that reads 0.001 g, 0.1 for one that reads 0.0001 g. A change smaller than ten of these steps cannot be weighed reliably, so the table marks the steps that change less than that and shows what your scale will really read. Leave it empty if you do not weigh your doses.',
  liquidResolutionMl:
    'The smallest mark on your oral syringe or measuring cup, in ml: for example 0.1, 0.05 or 0.01. A change smaller than ten of these marks cannot be measured reliably, so the table marks the steps that change less than that and shows what you will really draw. Leave it empty if you do not measure liquid.',
  syringeSizeMl:
    'How much your syringe holds, in ml: 1, 5 or 10, say. Today tells how many draws the liquid to remove takes; more than 10 draws add up errors, so such steps are marked like coarse ones. Leave it empty if you do not measure liquid.',
} as const;
