// Which elements the keyboard reaches, for the dialogs and menus that keep
// the focus among their own controls.

const CANDIDATES = [
  'a[href]',
  'button',
  'input:not([type="hidden"])',
  'select',
  'textarea',
  '[tabindex]',
  '[contenteditable="true"]',
].join(',');

/** The elements of `container` that Tab visits, in document order. */
export function tabbableIn(container: HTMLElement): HTMLElement[] {
  return [...container.querySelectorAll<HTMLElement>(CANDIDATES)].filter(
    (element) =>
      element.tabIndex >= 0 &&
      !(element as HTMLButtonElement).disabled &&
      !element.closest('[inert]') &&
      // Only the checked one of a group of radio buttons takes a Tab stop.
      !(element instanceof HTMLInputElement && element.type === 'radio' && !element.checked && element.name !== '') &&
      element.getClientRects().length > 0,
  );
}

/** A control where typing goes into the control: its own keys (Enter, Ctrl+Z) stay its own. */
export function isTextEntry(target: EventTarget | null): boolean {
  if (target instanceof HTMLTextAreaElement) return true;
  if (target instanceof HTMLElement && target.isContentEditable) return true;
  if (!(target instanceof HTMLInputElement)) return false;
  return !['button', 'checkbox', 'radio', 'submit', 'reset', 'range', 'color', 'file', 'image'].includes(target.type);
}
