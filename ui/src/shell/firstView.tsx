// The first view as static markup, written into the document when it is built
// (build/firstViewPlugin.ts): the window shows the shell, and on a first start
// the terms gate, from plain HTML and CSS while the script is still being
// read. The script's first drawing replaces it with the same shell.
import { renderToStaticMarkup } from 'react-dom/server';
import type { StoragePort } from '../core/types';
import type { StringTable } from '../i18n/translate';
import { App, TERMS_AGREED, TERMS_KEY } from './App';

// Texts of the string table are left blank: until the table has been read the
// views show its keys, which are no first view.
const BLANK_STRINGS: StringTable = new Proxy(
  {},
  {
    getOwnPropertyDescriptor: () => ({ value: '', writable: false, enumerable: true, configurable: true }),
    get: () => '',
  },
);

// The terms are not agreed to here: the gate is part of the markup, and the
// document hides it before drawing when they are (termsCheckScript).
const NOT_AGREED: StoragePort = { get: () => null, set: () => false };

/** The class on the root element while the terms flag says the user has agreed. */
export const TERMS_AGREED_CLASS = 'vuo-terms-agreed';

/**
 * The shell's markup with every button disabled: until the script has taken
 * the view over, a click on "I Agree" or a tab would do nothing and be lost.
 */
export function firstViewMarkup(): string {
  const markup = renderToStaticMarkup(<App storage={NOT_AGREED} core={null} initialStrings={BLANK_STRINGS} />);
  return markup.replace(/<button /g, '<button disabled="" ');
}

/**
 * A script for the document's head: marks the root element when the terms
 * flag is set, in the values the program's host put into the page before any
 * script of it ran, or else in a browser's local storage.
 */
export function termsCheckScript(): string {
  const key = JSON.stringify(TERMS_KEY);
  return (
    `try{const r=window.vuoRemembered;` +
    `if((r?r[${key}]:localStorage.getItem(${key}))===${JSON.stringify(TERMS_AGREED)})` +
    `document.documentElement.classList.add(${JSON.stringify(TERMS_AGREED_CLASS)})}catch(e){}`
  );
}
