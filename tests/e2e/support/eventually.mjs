// The waiting check: after an action the page may take a few frames (or, on a
// loaded machine, much longer) to show its result, so a test reads the state
// again and again until it is the one it expects. A read done once, right
// after the action, passes where timing happens to suit it and fails elsewhere.
import assert from 'node:assert/strict';
import { isDeepStrictEqual, inspect } from 'node:util';

/** How long a state may take to come; a bound for a hung page, not a speed target. */
export const WAIT_BOUND_MS = Number(process.env.VUO_WAIT_BOUND_MS ?? 20_000);

function meets(value, expected) {
  if (expected instanceof RegExp) return typeof value === 'string' && expected.test(value);
  if (typeof expected === 'function') return expected(value) === true;
  return isDeepStrictEqual(value, expected);
}

function described(expected) {
  if (typeof expected === 'function') return `a value for which ${expected.toString()} holds`;
  return inspect(expected, { depth: 6 });
}

/**
 * Reads `read()` until its value equals `expected` (deeply), matches it (a
 * RegExp) or passes it (a function returning true), and returns that value.
 * An assertion the function fails counts as not yet, and is the one reported
 * if the state never comes (see `eventuallyPasses`).
 * After `timeout` ms it fails with the last value read and what was expected.
 * A read that throws (an element not there yet) is read again.
 */
export async function eventually(read, expected, message = '', { timeout = WAIT_BOUND_MS } = {}) {
  const end = Date.now() + timeout;
  let last;
  let failure = null;
  let mismatch = null;
  for (let pause = 5; ; pause = Math.min(pause * 2, 100)) {
    failure = null;
    mismatch = null;
    try {
      last = await read();
    } catch (error) {
      failure = error;
    }
    if (!failure) {
      try {
        if (meets(last, expected)) return last;
      } catch (error) {
        if (!(error instanceof assert.AssertionError)) throw error;
        mismatch = error;
      }
    }
    if (Date.now() >= end) break;
    await new Promise((resolve) => setTimeout(resolve, pause));
  }
  const what = message ? `${message}: ` : '';
  if (mismatch) {
    throw new assert.AssertionError({
      message: `${what}after ${timeout} ms still ${mismatch.message}`,
      actual: mismatch.actual,
      expected: mismatch.expected,
      operator: 'eventually',
    });
  }
  if (failure) {
    throw new assert.AssertionError({
      message: `${what}the read kept failing for ${timeout} ms (${failure.message}); expected ${described(expected)}`,
    });
  }
  throw new assert.AssertionError({
    message: `${what}after ${timeout} ms the last value read was ${inspect(last, { depth: 6 })}; expected ${described(expected)}`,
    actual: last,
    expected,
    operator: 'eventually',
  });
}

/**
 * Reads `read()` until `check(value)` runs without failing an assertion: a
 * check of many rows keeps its own message for the row that is wrong.
 */
export const eventuallyPasses = (read, check, message, options) =>
  eventually(
    read,
    (value) => {
      check(value);
      return true;
    },
    message,
    options,
  );

/** Text of a locator, once it is `expected` (see `eventually`). */
export const eventuallyText = (locator, expected, message) =>
  eventually(() => locator.textContent({ timeout: 1000 }), expected, message);

/** Text of a locator as it is drawn (line breaks, hidden parts left out), once it is `expected`. */
export const eventuallyInnerText = (locator, expected, message) =>
  eventually(() => locator.innerText({ timeout: 1000 }), expected, message);

/** An attribute of a locator, once it is `expected`. */
export const eventuallyAttribute = (locator, name, expected, message) =>
  eventually(() => locator.getAttribute(name, { timeout: 1000 }), expected, message);

/** The value of a form field, once it is `expected`. */
export const eventuallyValue = (locator, expected, message) =>
  eventually(() => locator.inputValue({ timeout: 1000 }), expected, message);

/** The number of elements a locator finds, once it is `expected`. */
export const eventuallyCount = (locator, expected, message) => eventually(() => locator.count(), expected, message);
