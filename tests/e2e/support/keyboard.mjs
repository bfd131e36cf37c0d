// Helpers for driving the document with the keyboard alone and reading
// where its focus is, as a keyboard or screen reader user meets it. Tab moves
// the focus as part of the key press, so the focus is read at once after it;
// where a view or dialog moves the focus itself, wait for it (`eventually`).

/** The focused element as a person would name it: role and accessible name ("button Cancel"). */
export function focused(page) {
  return page.evaluate(() => {
    const element = document.activeElement;
    if (!element || element === document.body) return 'body';
    const role =
      element.getAttribute('role') ??
      (element instanceof HTMLButtonElement
        ? 'button'
        : element instanceof HTMLAnchorElement
          ? 'link'
          : element instanceof HTMLInputElement
            ? element.type === 'text'
              ? 'textbox'
              : element.type
            : element.tagName.toLowerCase());
    const labelled = element.getAttribute('aria-labelledby');
    const name =
      element.getAttribute('aria-label') ??
      (labelled
        ? labelled
            .split(' ')
            .map((id) => document.getElementById(id)?.textContent ?? '')
            .join(' ')
        : null) ??
      (element.labels?.[0]?.textContent ?? element.textContent ?? '').trim();
    return `${role} ${name}`.trim();
  });
}

/** Whether the focused element lies inside `locator`'s element. */
export function focusInside(locator) {
  return locator.evaluate((element) => element.contains(document.activeElement));
}

/**
 * Presses Tab (or Shift+Tab) `times` times and returns the focused element's
 * name after each press.
 */
export async function tabThrough(page, times, key = 'Tab') {
  const seen = [];
  for (let i = 0; i < times; i++) {
    await page.keyboard.press(key);
    seen.push(await focused(page));
  }
  return seen;
}

/** The elements Tab should reach, in the document's order. */
export function tabbableCount(page) {
  return page.evaluate(`(${TABBABLE})().length`);
}

const TABBABLE = `() =>
  [...document.querySelectorAll('a[href], button, input, select, textarea, [tabindex]')].filter(
    (element) => element.tabIndex >= 0 && !element.disabled && element.getClientRects().length > 0,
  )`;

/**
 * Tab from the document's first control until the focus comes back round:
 * each focused element's name, its place on the page and its table row, in
 * order. Stops after `limit` presses.
 */
export async function tabOrder(page, limit = 400) {
  const stops = [];
  const visit = () =>
    page.evaluate(() => {
      const element = document.activeElement;
      if (!element || element === document.body) return null;
      element.dataset.tabVisit = String(Number(element.dataset.tabVisit ?? 0) + 1);
      const box = element.getBoundingClientRect();
      return {
        visits: Number(element.dataset.tabVisit),
        x: box.x + window.scrollX,
        y: box.y + window.scrollY,
        row: element.closest('tr[data-position]')?.dataset.position ?? null,
      };
    });
  await page.evaluate(`(${TABBABLE})()[0].focus()`);
  for (let i = 0; i < limit; i++) {
    const stop = await visit();
    if (stop === null || stop.visits > 1) break;
    stops.push({ name: await focused(page), ...stop });
    await page.keyboard.press('Tab');
  }
  return stops;
}
