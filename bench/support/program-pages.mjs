// The in-page functions that the benchmarks of the real program find their
// way through its pages with, as a user does: plain functions without outside
// names, so that their text can be sent into the page.

/** In the page: clicks the enabled button that reads `text`, once there is one. */
export async function clickButton(text) {
  const end = Date.now() + 15_000;
  for (;;) {
    const found = [...document.querySelectorAll('button')].find(
      (button) => button.textContent.trim() === text && !button.disabled,
    );
    if (found) return found.click();
    if (Date.now() > end) throw new Error(`no button "${text}"`);
    await new Promise((wake) => setTimeout(wake, 50));
  }
}

/** In the page: waits until `selector` names an element. */
export async function whenDrawn(selector) {
  const end = Date.now() + 15_000;
  while (!document.querySelector(selector)) {
    if (Date.now() > end) throw new Error(`nothing drawn at ${selector}`);
    await new Promise((wake) => setTimeout(wake, 50));
  }
}

/** In the page: the steps of the open plan, as the summary bar's first chip says them. */
export function planSteps() {
  return document.querySelector('.vuo-summary__chip b')?.textContent ?? '?';
}
