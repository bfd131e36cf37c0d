// Blocking message and confirmation boxes of the web view, kept behind two
// functions so that every such box of the document passes through one place.

export function showMessage(text: string): void {
  window.alert(text);
}

export function askConfirmation(text: string): boolean {
  return window.confirm(text);
}
