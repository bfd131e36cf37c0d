// The schedule table in the printed report: Chromium prints the real page to
// PDF, which poppler-utils turns back into text and pictures.
import assert from 'node:assert/strict';
import { execFileSync } from 'node:child_process';
import { mkdir, mkdtemp, readFile, rm } from 'node:fs/promises';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import { describe, test } from 'node:test';
import { OUTPUT_DIR, useBrowser } from './support/app.mjs';
import { eventually, eventuallyCount, eventuallyInnerText, eventuallyPasses } from './support/eventually.mjs';
import { showAs } from './support/media.mjs';
import { cellAt, openGenerated } from './table-fixtures.mjs';

useBrowser();

/** Prints the page to a PDF in a temporary folder (removed after the test); its path. */
async function printToPdf(t, page, name) {
  const folder = await mkdtemp(join(tmpdir(), 'vuo-print-'));
  t.after(() => rm(folder, { recursive: true, force: true }));
  const path = join(folder, `${name}.pdf`);
  // Backgrounds are left to the page: the report asks for exact colours itself.
  await page.pdf({ path, preferCSSPageSize: true });
  return path;
}

/** The text of each page, laid out as printed. */
function pageTexts(pdf) {
  return execFileSync('pdftotext', ['-layout', pdf, '-'], { maxBuffer: 64 << 20 })
    .toString()
    .split('\f')
    .slice(0, -1);
}

function pageSizes(pdf) {
  const info = execFileSync('pdfinfo', ['-f', '1', '-l', '999', pdf]).toString();
  return [...info.matchAll(/Page\s+\d+ size:\s+([\d.]+) x ([\d.]+)/g)].map((m) => [Number(m[1]), Number(m[2])]);
}

/** Page `n` as pixels (PPM, 40 dots per inch): { width, height, at(x, y) → [r, g, b] }. */
async function pagePixels(pdf, n, folder) {
  const base = join(folder, `page${n}`);
  execFileSync('pdftoppm', ['-f', String(n), '-l', String(n), '-r', '40', '-singlefile', pdf, base]);
  const data = await readFile(`${base}.ppm`);
  const [, width, height] = data
    .toString('latin1', 0, 20)
    .match(/^P6\s+(\d+)\s+(\d+)\s+255\s/)
    .map(Number);
  const start = data.length - width * height * 3;
  return {
    width,
    height,
    at: (x, y) => [...data.subarray(start + 3 * (y * width + x), start + 3 * (y * width + x) + 3)],
  };
}

function countColour(pixels, [r, g, b]) {
  let count = 0;
  for (let y = 0; y < pixels.height; y++) {
    for (let x = 0; x < pixels.width; x++) {
      const [pr, pg, pb] = pixels.at(x, y);
      if (Math.abs(pr - r) <= 3 && Math.abs(pg - g) <= 3 && Math.abs(pb - b) <= 3) count++;
    }
  }
  return count;
}

const EIGHT_LINES = Array.from({ length: 8 }, (_, i) => `Diary line ${i + 1}`).join('\n');
const LONG_COMMENT =
  'Reduced slowly because the previous cut brought back insomnia and irritability for about ten days; holding until stable';

describe('print report: the schedule table', () => {
  test('a 120-step plan prints on landscape pages, the heading row on each, no row split, highlights in colour', async (t) => {
    const { page } = await openGenerated(t, { defaultRate: 2.24 });
    await eventuallyInnerText(cellAt(page, 120, 'step'), '120JUMP');
    await cellAt(page, 2, 'diary').getByRole('button').click();
    await page.getByLabel('Diary notes').fill(EIGHT_LINES);
    await page.getByRole('button', { name: 'Save', exact: true }).click();
    await eventuallyInnerText(cellAt(page, 2, 'diary').getByRole('button'), '📝');
    await cellAt(page, 3, 'comment').getByRole('button').click();
    await page.keyboard.type(LONG_COMMENT);
    await page.keyboard.press('Enter');
    await eventuallyInnerText(cellAt(page, 3, 'comment'), LONG_COMMENT);

    const pdf = await printToPdf(t, page, 'report-120');
    const sizes = pageSizes(pdf);
    const texts = pageTexts(pdf);
    assert.ok(texts.length >= 3, `pages: ${texts.length}`);
    assert.equal(sizes.length, texts.length);
    for (const [width, height] of sizes) assert.ok(width > height, 'landscape');

    const ROW = /^\s*(Initial|\d+)\s+\d+\w\w \w{3} \d{4}/;
    const NOTE = /(^|\s)\+\d+d(\s|$)/;
    const steps = [];
    texts.forEach((text, index) => {
      // Whose plan, and which page of how many: a loose page still says so.
      assert.ok(text.includes('Test plan'), `page ${index + 1} names the plan`);
      assert.ok(text.includes(`Page ${index + 1} of ${texts.length}`), `page ${index + 1} of ${texts.length}`);
      const lines = text.split('\n').filter((line) => line.trim() !== '');
      // Every page begins its table with the heading row, then a whole row (not the end of one).
      const heading = lines.findIndex((line) => /\bSTEP\s+DATE\s+DIARY\s+DAY\b/.test(line));
      assert.ok(heading >= 0, `page ${index + 1} has the heading row`);
      const firstRow = lines.findIndex((line, at) => at > heading && ROW.test(line));
      const headingBlock = lines.slice(heading, firstRow).join('\n');
      for (const word of ['COMMENT', 'LEFT', 'INGREDIENT', 'REMOVAL', 'WT/DOSE']) {
        assert.ok(headingBlock.includes(word), `page ${index + 1}: heading ${word}`);
      }
      assert.ok(
        lines.slice(heading, firstRow).every((line) => !NOTE.test(line)),
        `page ${index + 1} starts with a whole row`,
      );
      const rows = lines.map((line, at) => [line, at]).filter(([line, at]) => at >= firstRow && ROW.test(line));
      steps.push(...rows.map(([line]) => line.match(ROW)[1]));
      // A step's days-since note, under its date, is on the same page as the step.
      const [lastLine, lastAt] = rows.at(-1);
      if (!lastLine.includes('Initial')) {
        assert.ok(
          lines.slice(lastAt + 1).some((line) => NOTE.test(line)),
          `page ${index + 1} ends with a whole row`,
        );
      }
    });
    assert.deepEqual(steps, ['Initial', ...Array.from({ length: 120 }, (_, i) => String(i + 1))]);

    // The values the plan was made from, on the first page.
    const firstText = texts[0].replace(/\s+/g, ' ');
    for (const value of ['Daily Active Ingredient (mg): 7.5', 'Default % cut: 2.24', 'Start Date: 1st March 2026']) {
      assert.ok(firstText.includes(value), value);
    }
    const all = texts.join('\n');
    for (const screenOnly of ['+ Add Row', 'Light blue cells', 'Schedule\n', '×', 'Write notes']) {
      assert.ok(!all.includes(screenOnly), `"${screenOnly}" is not printed`);
    }
    for (let i = 1; i <= 6; i++) assert.ok(all.includes(`Diary line ${i}`), `diary line ${i}`);
    assert.ok(!all.includes('Diary line 7') && !all.includes('Diary line 8'));
    // The long comment wraps inside its column, whole.
    const commentWords = LONG_COMMENT.split(' ');
    for (const word of commentWords) assert.ok(all.includes(word), word);

    // The Initial row pale teal on page 1, the jump row amber on the last page.
    const folder = await mkdtemp(join(tmpdir(), 'vuo-pixels-'));
    t.after(() => rm(folder, { recursive: true, force: true }));
    const first = await pagePixels(pdf, 1, folder);
    const last = await pagePixels(pdf, texts.length, folder);
    assert.ok(countColour(first, [0xf0, 0xfd, 0xfa]) > 200, 'pale teal Initial row');
    assert.ok(countColour(last, [0xfd, 0xe6, 0x8a]) > 200, 'amber jump row');
    assert.equal(countColour(first, [0xfd, 0xe6, 0x8a]), 0);

    // Pictures of the pages, to look at.
    await mkdir(OUTPUT_DIR, { recursive: true });
    execFileSync('pdftoppm', ['-png', '-r', '80', pdf, join(OUTPUT_DIR, 'print-report-120')]);
  });

  test('every row of a long plan prints, though the screen draws only those in view', async (t) => {
    const { page } = await openGenerated(t, { defaultRate: 0 });
    const drawn = page.locator('.vuo-schedule-table tbody tr[data-position]');
    await eventually(
      () => drawn.count(),
      (count) => count < 200,
      'the rows drawn on screen',
    );
    const texts = pageTexts(await printToPdf(t, page, 'report-1000'));
    const steps = texts
      .join('\n')
      .match(/^\s*(Initial|\d+)\s+\d+\w\w \w{3} \d{4}/gm)
      .map((line) => line.trim().split(/\s+/)[0]);
    assert.deepEqual(steps, ['Initial', ...Array.from({ length: 1000 }, (_, i) => String(i + 1))]);
    // Back on screen, the table draws the rows in view again.
    await eventually(
      () => drawn.count(),
      (count) => count < 200,
      'the rows drawn on screen after the print',
    );
  });

  test('printed columns: no figure cut off; the fixed widths stay when the dry and liquid columns go', async (t) => {
    const { page } = await openGenerated(t, {
      initialActiveDose: 40,
      initialPillWeight: 2400,
      initialLiquidMl: 1000,
      initialDosesPerDay: 1,
    });
    const comment = 'Atypically-long-unbroken-comment-text-that-must-wrap-inside-its-own-column';
    await cellAt(page, 1, 'comment').getByRole('button').click();
    await page.keyboard.type(comment);
    await page.keyboard.press('Enter');
    await eventuallyInnerText(cellAt(page, 1, 'comment'), new RegExp(`^${comment}`));
    await cellAt(page, 2, 'dosesPerDay').getByRole('button').click(); // an entry open while printing
    const entry = cellAt(page, 2, 'dosesPerDay').locator('input');
    await entry.waitFor();
    await showAs(page, 'print');
    const clipped = () =>
      page.locator('.vuo-schedule-table').evaluate((table) =>
        [...table.querySelectorAll('th, td')]
          .filter((cell) => getComputedStyle(cell).display !== 'none')
          .filter((cell) => cell.scrollWidth > cell.clientWidth + 0.5 || cell.scrollHeight > cell.clientHeight + 0.5)
          .map((cell) => `${cell.className}: ${cell.innerText}`),
      );
    await eventually(clipped, [], 'cells cut off in print');
    const entryStyle = () =>
      entry.evaluate((input) => {
        const style = getComputedStyle(input);
        return [
          style.borderTopStyle,
          style.backgroundColor,
          style.paddingLeft,
          input.offsetWidth <= input.parentElement.clientWidth,
        ];
      });
    await eventually(entryStyle, ['none', 'rgba(0, 0, 0, 0)', '0px', true]);

    const widths = () =>
      page
        .locator('.vuo-schedule-table thead th')
        .evaluateAll((cells) =>
          Object.fromEntries(cells.map((th) => [th.className, th.getBoundingClientRect().width])),
        );
    const all = await eventually(widths, (seen) => seen['vuo-col-delete'] === 0, 'no room for the delete buttons');
    await showAs(page, 'screen');
    await page.getByLabel('Show Dry Columns').uncheck();
    await page.getByLabel('Show Liquid Columns').uncheck();
    await eventuallyCount(page.locator('.vuo-schedule-table thead th'), 11);
    await showAs(page, 'print');
    await eventuallyPasses(widths, (fewer) => {
      for (const key of ['step', 'date', 'day', 'cut', 'dose', 'dosesPerDay', 'perDose', 'left']) {
        assert.ok(Math.abs(fewer[`vuo-col-${key}`] - all[`vuo-col-${key}`]) < 0.5, key);
      }
      assert.ok(fewer['vuo-col-comment'] > all['vuo-col-comment']);
    });
  });
});
