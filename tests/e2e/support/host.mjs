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
