import { useState } from 'react';
import { showMessage } from '../adapters/messageBoxes';
import type { CoreCalls } from '../session/useCoreCalls';

export interface Generate {
  /** The generate confirmation's question while it is open (new rows wait in the core); else null. */
  asking: string | null;
  start(): void;
  confirm(): void;
  cancel(): void;
}

/** Generate and its confirmation: the core builds and holds the rows, the view only asks. */
export function useGenerate(calls: CoreCalls): Generate {
  const [asking, setAsking] = useState<string | null>(null);
  return {
    asking,
    start: () => {
      const outcome = calls.call((core) => core.generate());
      if (outcome?.kind === 'confirm') setAsking(outcome.message);
      else if (outcome?.kind === 'refused') showMessage(outcome.message);
    },
    confirm: () => {
      setAsking(null);
      calls.call((core) => core.confirmGenerate());
    },
    cancel: () => {
      setAsking(null);
      calls.call((core) => core.cancelGenerate());
    },
  };
}
