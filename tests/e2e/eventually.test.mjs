// The waiting check itself: it waits for the state, and when the state never
// comes it says what it saw last.
import assert from 'node:assert/strict';
import { describe, test } from 'node:test';
import { eventually } from './support/eventually.mjs';

function changesAfter(reads, before, after) {
  let count = 0;
  return () => (++count > reads ? after : before);
}

describe('eventually', () => {
  test('waits until the read equals, matches or passes what is expected', async () => {
    assert.deepEqual(await eventually(changesAfter(3, ['a'], ['a', 'b']), ['a', 'b']), ['a', 'b']);
    assert.equal(await eventually(changesAfter(3, 'Saving…', 'Saved at 9:00'), /^Saved/), 'Saved at 9:00');
    assert.equal(await eventually(changesAfter(3, 1, 5), (n) => n > 4), 5);
  });

  test('a read that throws is tried again', async () => {
    let count = 0;
    const read = () => {
      if (++count < 3) throw new Error('not there yet');
      return 'there';
    };
    assert.equal(await eventually(read, 'there'), 'there');
  });

  test('fails after its bound with the last value and what was expected', async () => {
    const options = { timeout: 50 };
    await assert.rejects(
      eventually(() => ['x'], ['y'], 'the notes', options),
      (error) => {
        assert.match(error.message, /the notes: after 50 ms/);
        assert.deepEqual([error.actual, error.expected], [['x'], ['y']]);
        return true;
      },
    );
    await assert.rejects(
      eventually(() => 'Saving…', /^Saved/, '', options),
      /Saving…/,
    );
    await assert.rejects(
      eventually(
        () => 3,
        (n) => n > 4,
        '',
        options,
      ),
      /last value read was 3; expected a value for which/,
    );
    await assert.rejects(
      eventually(
        () => {
          throw new Error('no such element');
        },
        'x',
        '',
        options,
      ),
      /kept failing for 50 ms \(no such element\)/,
    );
  });
});
