// The line under each setup field: what to type there, with an example, in
// the words of someone who has not read the help.

export const SETUP_HINTS = {
  initialActiveDose: "All of a day's doses together. Example: 15",
  initialPillWeight: 'All tablets of a day together, as weighed. Example: 3 × 100 mg → 300',
  initialLiquidMl: "The liquid a day's amount is dissolved in. Example: 100",
  initialDosesPerDay: 'How many times a day you take it. Example: 3',
  startDate: 'Day of the first cut. Example: 1 March 2026 or 2026-03-01',
  defaultInterval: 'Days each step is held. Example: 14',
  defaultRate: 'Each cut, in % of the step before. Example: 5',
  jumpDose: 'The daily amount at which you stop. Example: 0.5',
  scaleResolutionMg: 'What your scale reads to: 0.001 g or 1 mg. Empty: no scale',
  liquidResolutionMl: 'The smallest mark of your syringe. Example: 0.1. Empty: none',
  syringeSizeMl: 'How much your syringe holds. Example: 5. Empty: none',
  dateFormat: 'How the plan shows dates; you may type dates this way too',
} as const;
