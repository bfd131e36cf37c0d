/** Hands a text to the browser as a download under the given file name. */
export function downloadTextFile(text: string, fileName: string, mediaType: string): void {
  const blob = new Blob([text], { type: `${mediaType};charset=utf-8` });
  const url = URL.createObjectURL(blob);
  const link = document.createElement('a');
  link.href = url;
  link.download = fileName;
  link.style.display = 'none';
  document.body.appendChild(link);
  link.click();
  link.remove();
  // Revoked later: some engines read the blob only after click() returns.
  setTimeout(() => URL.revokeObjectURL(url), 10_000);
}
