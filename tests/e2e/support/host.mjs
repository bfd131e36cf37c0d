// A stand-in for the desktop host's bridge, for the document's side of it.

/**
 * A script that installs a host bridge recording its calls in
 * `window.hostCalls`; `answers` says how the save dialog and the command
 * answer (`{ reject: message }` for a failure). Usable as an init script or
 * evaluated in a running page.
 */
export const recordingHost = (answers) => `(() => {
  const answers = ${JSON.stringify(answers)};
  const answer = (value) => (value && value.reject ? Promise.reject(new Error(value.reject)) : Promise.resolve(value));
  window.hostCalls = [];
  window.vuoHost = {
    saveDialog: (options) => {
      window.hostCalls.push(['saveDialog', options]);
      return answer(answers.saveDialog);
    },
    invoke: (command, args) => {
      window.hostCalls.push(['invoke', command, args]);
      return answer(answers.invoke);
    },
  };
})();`;

/** Counts the browser's own print dialogs instead of opening them. */
export const countPrints = `(() => {
  window.printed = 0;
  window.print = () => window.printed++;
})();`;

/**
 * The program's store standing in for the host, as an init script: the plans
 * (`{ id: { id, name, created, changed, steps, record } }`, each record an
 * opaque text) and the remembered values, kept in the page's local storage so
 * that a reload is the program's next start; every write in
 * `window.storeWrites`. While `window.holdRecords` is set, a plan's record is
 * answered only at `window.releaseRecords()`.
 */
export const standInStore = (plans, values) => `(() => {
  const KEY = 'vuo-stand-in-store';
  const state = JSON.parse(localStorage.getItem(KEY) ?? 'null') ?? ${JSON.stringify({ plans, values })};
  const keep = () => localStorage.setItem(KEY, JSON.stringify(state));
  const held = [];
  window.storeWrites = [];
  window.holdRecords = false;
  window.releaseRecords = () => held.splice(0).forEach((answer) => answer());
  window.storedState = () => state;
  window.vuoRemembered = { ...state.values };
  const operations = {
    list: () => ({ plans: Object.values(state.plans).map(({ record, ...listing }) => listing), problem: null }),
    record: ({ id }) => state.plans[id]?.record ?? null,
    write: (write) => {
      window.storeWrites.push(write);
      for (const plan of write.records) state.plans[plan.id] = plan;
      for (const id of write.removed) delete state.plans[id];
      Object.assign(state.values, write.values);
      keep();
      return { copyProblem: null };
    },
  };
  window.vuoHost = {
    store: (op, params) =>
      new Promise((resolve) => {
        const answer = () => resolve(operations[op](params));
        if (op === 'record' && window.holdRecords) held.push(answer);
        else answer();
      }),
    invoke: () => Promise.resolve(null),
    saveDialog: () => Promise.resolve(null),
  };
})();`;
