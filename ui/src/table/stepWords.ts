import type { TableRow } from '../core/types';

/** How a sentence about a step's typed text names the step: "step 3", "the Initial row". */
export const stepOf = (row: TableRow) => (row.isInitial ? 'the Initial row' : `step ${row.stepText}`);
