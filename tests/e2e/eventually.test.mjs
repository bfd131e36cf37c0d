// The waiting check itself: it waits for the state, and when the state never
// comes it says what it saw last.
import assert from 'node:assert/strict';
import { describe, test } from 'node:test';
import { eventually, eventuallyPasses } from './support/eventually.mjs';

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

  test('a check of many values waits until its assertions pass, and reports the one that failed last', async () => {
    const rows = (values) => (table) => values.forEach((value, i) => assert.equal(table[i], value, `row ${i}`));
    assert.deepEqual(await eventuallyPasses(changesAfter(3, [1, 1], [1, 2]), rows([1, 2])), [1, 2]);
    await assert.rejects(
      eventuallyPasses(() => [1, 3], rows([1, 2]), 'the table', { timeout: 50 }),
      (error) => {
        assert.match(error.message, /^the table: after 50 ms still row 1/);
        assert.deepEqual([error.actual, error.expected], [3, 2]);
        return true;
      },
    );
    // A check that breaks for another reason is a fault of the test: it is not read again.
    let reads = 0;
    const broken = () => {
      reads++;
      return null;
    };
    await assert.rejects(
      eventuallyPasses(broken, (value) => value.length),
      TypeError,
    );
    assert.equal(reads, 1);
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
