// The print layout without a print dialog: Chromium takes the print media
// at once, and the document follows its media query a moment later (the
// table then draws every row), marking its root while it lays out a print.

/** Lays the page out for `media` ('print' or 'screen') and waits until the document has followed. */
export async function showAs(page, media) {
  await page.emulateMedia({ media });
  await page.waitForFunction(
    (printing) => document.documentElement.classList.contains('vuo-print-layout') === printing,
    media === 'print',
  );
}
