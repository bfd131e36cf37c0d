// How a text field keeps a change within what the core keeps: the end of
// what was inserted is left out, never the text already there nor half of a
// character, and the note says what was left out.
import assert from 'node:assert/strict';
import { before, describe, test } from 'node:test';
import { importUiModule } from './support/bundle.mjs';

let entry;
before(async () => {
  entry = await importUiModule('entry/boundedEntry.ts');
});

describe('bounded entry', () => {
  test('a change beyond the limit loses the end of what it inserted, where it was inserted', () => {
    const cases = [
      { what: 'within the limit', before: 'ab', after: 'abcd', most: 4, value: 'abcd', caret: -1, cut: [] },
      { what: 'pasted at the end', before: 'ab', after: 'abcdef', most: 4, value: 'abcd', caret: 4, cut: ['ef'] },
      { what: 'pasted inside', before: 'a|z', after: 'a|XYZz', most: 5, value: 'a|XYz', caret: 4, cut: ['Z'] },
      { what: 'over a selection', before: 'aSELz', after: 'a123456z', most: 6, value: 'a1234z', caret: 5, cut: ['56'] },
      { what: 'a key at the limit', before: 'abcd', after: 'abcXd', most: 4, value: 'abcd', caret: 3, cut: ['X'] },
      {
        what: 'a pair of units kept whole or not at all',
        before: 'a',
        after: 'ab🌿c',
        most: 3,
        value: 'ab',
        caret: 2,
        cut: ['🌿c'],
      },
      {
        what: 'a text already longer takes nothing more',
        before: 'abcdef',
        after: 'abcdefg',
        most: 4,
        value: 'abcdef',
        caret: 6,
        cut: ['g'],
      },
    ];
    for (const c of cases) {
      assert.deepEqual(
        entry.boundedChange(c.before, c.after, c.most),
        { value: c.value, caret: c.caret, cut: c.cut },
        c.what,
      );
    }
  });

  test('each name of a list keeps the limit as the core trims it; the caret keeps its place', () => {
    const cases = [
      {
        what: 'names that fit',
        after: ' Calm ,  Nausea',
        caret: 15,
        value: ' Calm ,  Nausea',
        moved: -1,
        cut: [],
      },
      {
        what: 'one name too long',
        after: 'Nausea, abcdefgh',
        caret: 16,
        value: 'Nausea, abcdef',
        moved: 14,
        cut: ['gh'],
      },
      {
        what: 'two, the caret after both',
        after: 'abcdefg , xyzxyzq',
        caret: 17,
        value: 'abcdef, xyzxyz',
        moved: 14,
        cut: ['g', 'q'],
      },
      { what: 'the caret before the cut', after: 'ab, abcdefgh', caret: 2, value: 'ab, abcdef', moved: 2, cut: ['gh'] },
    ];
    for (const c of cases) {
      assert.deepEqual(entry.boundedNames(c.after, 6, c.caret), { value: c.value, caret: c.moved, cut: c.cut }, c.what);
    }
  });

  test('the note names the limit and shows what was left out, its beginning when it is long', () => {
    assert.equal(
      entry.cutNote(200, "a plan's name", ['bc']),
      "Only 200 characters fit in a plan's name: “bc” was left out.",
    );
    assert.equal(
      entry.cutNote(40, "a symptom's name", ['gh', 'q']),
      "Only 40 characters fit in a symptom's name: “gh”, “q” were left out.",
    );
    assert.equal(
      entry.cutNote(2000, 'a comment', [`${'x'.repeat(39)}🌿${'y'.repeat(460)}`]),
      `Only 2000 characters fit in a comment: “${'x'.repeat(39)}🌿…” (500 characters in all) was left out.`,
    );
  });
});
