import assert from 'node:assert/strict';
import { describe, test } from 'node:test';
import { readProductVersion } from '../../tools/product-version.mjs';
import { screenshot, startAgreed, useBrowser } from './support/app.mjs';
import { eventually, eventuallyAttribute, eventuallyInnerText, eventuallyPasses } from './support/eventually.mjs';

useBrowser();

async function openReference(t, options) {
  const app = await startAgreed(t, options);
  await app.page.getByRole('tab', { name: 'Benzo Equiv. Table' }).click();
  await app.page.locator('table').waitFor();
  return app.page;
}

const cellTexts = (page) =>
  page.locator('table tr').evaluateAll((rows) => rows.map((row) => [...row.cells].map((cell) => cell.textContent)));

describe('reference page', () => {
  test('the pace marks are explained with the guidance they follow', async (t) => {
    const page = await openReference(t);
    const section = page.getByRole('region', { name: 'The pace of a taper' });
    await eventuallyPasses(
      () => section.innerText(),
      (text) => {
        for (const named of [
          'more than 10% of the daily amount per 14 days',
          'above 25% per 14 days',
          'ASAM',
          'NICE guideline NG222',
        ]) {
          assert.ok(text.includes(named), named);
        }
      },
    );
  });

  test('the equivalence table: headings, all rows in order, the separator, exact characters', async (t) => {
    const page = await openReference(t);
    await screenshot(page, 'reference-page', { fullPage: true });
    const rows = await eventually(
      () => cellTexts(page),
      (all) => all.length === 29,
      'the rows of the table',
    );
    assert.deepEqual(rows[0], ['Benzodiazepine', 'Approx. equivalent dose', 'Notes', 'Other published values']);
    const body = rows.slice(1);
    assert.deepEqual(body[0], ['Diazepam (Valium)', '10 mg \u2248 10 mg diazepam', 'Reference point', '']);
    // The spread of the published values, with their sources.
    assert.deepEqual(body[1], [
      'Alprazolam (Xanax)',
      '0.5 mg \u2248 10 mg diazepam',
      'High potency; equivalence varies by source',
      '1 mg (VA/DoD 2021 as tabulated in the joint ASAM 2025 guideline, Table 7; WHO 2009)',
    ]);
    assert.deepEqual(body[2], [
      'Bromazepam (Lexotan, Lexomil)',
      '5\u20136 mg \u2248 10 mg diazepam',
      'Approximate',
      '',
    ]);
    assert.deepEqual(body[7], [
      'Estazolam (ProSom)',
      '1\u20132 mg \u2248 10 mg diazepam',
      'Sedative\u2013hypnotic; approximate range',
      '',
    ]);
    assert.deepEqual(body[22], [
      'Triazolam (Halcion)',
      '0.5 mg \u2248 10 mg diazepam',
      'Very short-acting; high potency',
      "0.25 mg (joint ASAM 2025 guideline, Table 7; WHO 2009; NHS Scotland's switching guide)",
    ]);
    // The separator: one cell over the four columns, non-breaking hyphens.
    assert.deepEqual(body[23], ['Non\u2011benzodiazepines with similar effects (Z\u2011drugs)']);
    await eventuallyAttribute(page.locator('table tbody tr').nth(23).locator('td'), 'colspan', '4');
    // The notes of the Z-drugs: a plain hyphen, then a non-breaking one.
    assert.deepEqual(body[24], [
      'Zaleplon (Sonata)',
      '20 mg \u2248 10 mg diazepam',
      'Non-benzodiazepine (Z\u2011drug)',
      '',
    ]);
    assert.deepEqual(body[27], [
      'Eszopiclone (Lunesta)',
      '3 mg \u2248 10 mg diazepam',
      'Non-benzodiazepine (Z\u2011drug)',
      '',
    ]);
    assert.equal(body.filter((cells) => cells.length === 4).length, 27);
    assert.equal(body.filter((cells) => cells.length === 4 && cells[3] !== '').length, 7);
  });

  test('a line below every row but the separator and the last; the separator on grey in bold', async (t) => {
    const page = await openReference(t);
    const rows = () =>
      page.locator('table tbody tr').evaluateAll((all) =>
        all.map((row) => {
          const cell = getComputedStyle(row.cells[0]);
          return {
            line: cell.borderBottomStyle !== 'none' && cell.borderBottomWidth === '1px',
            background: cell.backgroundColor,
            weight: cell.fontWeight,
            color: cell.color,
          };
        }),
      );
    await eventuallyPasses(rows, (seen) => {
      const withoutLine = seen.flatMap((row, index) => (row.line ? [] : [index]));
      assert.deepEqual(withoutLine, [23, 27]);
      assert.deepEqual(seen[23], {
        line: false,
        background: 'rgb(241, 245, 249)',
        weight: '700',
        color: 'rgb(51, 65, 85)',
      });
    });
  });

  test('the texts around the table: disclaimer, box title, notes and version', async (t) => {
    const page = await openReference(t);
    const disclaimer = page.locator('p', { hasText: 'The information below is provided as a quick reference' });
    await eventuallyInnerText(
      disclaimer,
      /^The information below is provided as a quick reference and planning aid\. .* Always use clinical judgement and consult a suitably informed clinician\.$/s,
    );
    await eventually(
      () => disclaimer.locator('strong').allInnerTexts(),
      ['approximate', ' You use this reference at your own risk.', 'no responsibility'],
    );
    await page.getByText('Approximate diazepam equivalents (Ashton-style)', { exact: true }).waitFor();
    const notes = page.locator('p', { hasText: 'Sources and values may differ' });
    await eventuallyInnerText(
      notes,
      'Sources and values may differ across guidelines. Always cross-check and individualise.\n\nTip: regularly export your data as a backup, and print a copy when possible.',
    );
    await eventually(() => notes.locator('strong').allInnerTexts(), ['export', 'print']);
    await page.getByText(`Version ${readProductVersion().shown}`, { exact: true }).waitFor();
  });

  for (const locale of ['en-US', 'de-DE']) {
    test(`the converter, used by keyboard in a ${locale} browser: a drug and an amount give the diazepam range, and back`, async (t) => {
      const page = await openReference(t, { locale });
      const converter = page.getByRole('region', { name: 'Convert between diazepam and another drug' });
      const result = converter.locator('.vuo-converter__result');
      await converter.getByLabel('Drug').focus();
      // The list opens on alprazolam; the keyboard picks lorazepam by its first letters.
      await page.keyboard.type('Lora');
      await page.keyboard.press('Tab');
      await page.keyboard.press('Tab');
      await page.keyboard.type(locale === 'de-DE' ? '1,5' : '1.5');
      await eventuallyInnerText(
        result.locator('.vuo-converter__range'),
        '1.5 mg of lorazepam is about 7.5 to 15 mg of diazepam',
        'the range across the sources',
      );
      await eventually(
        () => result.locator('li').allInnerTexts(),
        [
          'Ashton Manual: 15 mg',
          "joint ASAM 2025 guideline, Table 7; WHO 2009; NHS Scotland's switching guide: 7.5 mg",
        ],
        "each source's figure",
      );
      // The other way: the arrow keys move the direction's choice.
      await page.keyboard.press('Shift+Tab');
      await page.keyboard.press('ArrowDown');
      await eventuallyInnerText(
        result.locator('.vuo-converter__range'),
        '1.5 mg of diazepam is about 0.15 to 0.3 mg of lorazepam',
        'diazepam to the drug',
      );
      await page.keyboard.press('Tab');
      await page.keyboard.press('ControlOrMeta+a');
      await page.keyboard.type('zwei');
      await eventuallyInnerText(
        result.getByRole('note'),
        'Not a number \u2014 type an amount in mg, such as 1',
        'a word is no amount',
      );
      if (locale === 'en-US') await screenshot(page, 'reference-converter', { fullPage: true });
    });
  }

  test('in a narrow window only the table scrolls sideways', async (t) => {
    const page = await openReference(t, { viewport: { width: 520, height: 800 } });
    const widths = () =>
      page.evaluate(() => {
        const scroller = document.querySelector('table').parentElement;
        return {
          page: document.documentElement.scrollWidth <= window.innerWidth,
          table: document.querySelector('table').offsetWidth,
          scrolls: scroller.scrollWidth > scroller.clientWidth,
        };
      });
    await eventually(widths, { page: true, table: 720, scrolls: true });
  });
});
