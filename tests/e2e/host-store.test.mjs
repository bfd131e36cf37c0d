// The document's side of the program's plan database: writes handed to the
// host one request at a time and in order, each counted as saved only once
// the host answers; a refused or unanswered write kept, sent again and told.
import assert from 'node:assert/strict';
import { before, describe, test } from 'node:test';
import { importUiModule } from './support/bundle.mjs';

let store;
before(async () => {
  store = await importUiModule('adapters/hostStore.ts');
});

/** A host whose answers the test gives, one request at a time. */
function scriptedHost() {
  const requests = [];
  const call = (op, params) => new Promise((resolve, reject) => requests.push({ op, params, resolve, reject }));
  return { requests, call };
}

const listing = (id) => ({ id, name: id.toUpperCase(), created: '', changed: '', steps: 0 });
const plan = (id, text = `{"id":"${id}"}`) => ({ ...listing(id), record: text });
const write = (records, removed = [], backup = '') => ({ records, removed, backup });
const flush = () => new Promise((resolve) => setImmediate(resolve));

describe('host store', () => {
  test('writes go one at a time, in order; what comes meanwhile goes next as one, newest text of each plan', async () => {
    const host = scriptedHost();
    const hostStore = store.createHostStore(host.call, { vuo_eula_accepted_v1: 'yes' });
    assert.equal(hostStore.get('vuo_eula_accepted_v1'), 'yes');
    hostStore.writePlans(write([plan('a', '1')]));
    hostStore.writePlans(write([plan('b')]));
    hostStore.writePlans(write([plan('a', '2')], ['c'], 'delete'));
    hostStore.set('vuo_eula_accepted_v1', 'yes');
    assert.equal(host.requests.length, 1);
    assert.deepEqual(host.requests[0].params, { records: [plan('a', '1')], removed: [], values: {}, backup: '' });

    let settled;
    void hostStore.settled().then((unsaved) => (settled = unsaved));
    host.requests[0].resolve(null);
    await flush();
    assert.equal(settled, undefined);
    assert.deepEqual(host.requests[1].params, {
      records: [plan('b'), plan('a', '2')],
      removed: ['c'],
      values: { vuo_eula_accepted_v1: 'yes' },
      backup: 'delete',
    });
    host.requests[1].resolve(null);
    await flush();
    assert.equal(settled, null);
    assert.equal(hostStore.saveProblem(), null);
  });

  test('a refused write is told, kept before what came after it, and sent again until it is saved', async (t) => {
    t.mock.timers.enable({ apis: ['setTimeout'] });
    const host = scriptedHost();
    const hostStore = store.createHostStore(host.call);
    const told = [];
    hostStore.subscribe(() => told.push(hostStore.saveProblem()));
    hostStore.writePlans(write([plan('a', '1')], [], 'import'));
    host.requests[0].reject(new Error('the disk is full'));
    await flush();
    assert.deepEqual(told, ['the disk is full']);
    // Closing does not wait for a write that cannot be saved: it is told what would be lost.
    assert.equal(await hostStore.settled(), 'the disk is full');

    hostStore.writePlans(write([plan('b')]));
    hostStore.writePlans(write([plan('a', '2')]));
    assert.equal(host.requests.length, 1); // waits for the retry
    t.mock.timers.tick(store.RETRY_DELAYS_MS[0]);
    assert.deepEqual(host.requests[1].params.records, [plan('a', '2'), plan('b')]);
    assert.equal(host.requests[1].params.backup, 'import');
    host.requests[1].reject(new Error('the disk is full'));
    await flush();
    t.mock.timers.tick(store.RETRY_DELAYS_MS[1]);
    host.requests[2].resolve(null);
    await flush();
    assert.deepEqual(told, ['the disk is full', null]);
    assert.equal(host.requests.length, 3);
  });

  test("the host's word that it could make no copy of the plans is told until a write's answer no longer says it", async () => {
    const host = scriptedHost();
    const hostStore = store.createHostStore(host.call);
    const told = [];
    hostStore.subscribe(() => told.push([hostStore.saveProblem(), hostStore.copyProblem()]));
    hostStore.writePlans(write([plan('a')]));
    host.requests[0].resolve({ copyProblem: 'the folder that holds them cannot be written to' });
    await flush();
    hostStore.writePlans(write([plan('a', '2')]));
    host.requests[1].resolve({ copyProblem: 'the folder that holds them cannot be written to' });
    await flush();
    hostStore.writePlans(write([plan('a', '3')]));
    host.requests[2].resolve(null);
    await flush();
    assert.deepEqual(told, [
      [null, 'the folder that holds them cannot be written to'],
      [null, null],
    ]);
  });

  test('a write the host does not answer counts as not saved and is sent again; its late answer changes nothing', async (t) => {
    t.mock.timers.enable({ apis: ['setTimeout'] });
    const host = scriptedHost();
    const hostStore = store.createHostStore(host.call);
    hostStore.writePlans(write([plan('a')]));
    t.mock.timers.tick(store.ANSWER_WAIT_MS);
    await flush();
    assert.equal(hostStore.saveProblem(), store.UNANSWERED);
    t.mock.timers.tick(store.RETRY_DELAYS_MS[0]);
    assert.equal(host.requests.length, 2);
    host.requests[0].resolve(null); // too late
    await flush();
    assert.equal(hostStore.saveProblem(), store.UNANSWERED);
    host.requests[1].resolve(null);
    await flush();
    assert.equal(hostStore.saveProblem(), null);
  });

  test('the start reads the listings and the problem the host found; a record comes when asked for, the newest one waiting first', async () => {
    const host = scriptedHost();
    const hostStore = store.createHostStore(host.call);
    const loading = hostStore.load();
    assert.equal(host.requests[0].op, 'list');
    host.requests[0].resolve({
      plans: [listing('a'), listing('b')],
      problem: 'the folder that holds them cannot be written to',
    });
    await loading;
    assert.deepEqual(hostStore.readListings(), [listing('a'), listing('b')]);
    assert.equal(hostStore.saveProblem(), 'the folder that holds them cannot be written to');

    const fetching = hostStore.fetchRecord('a');
    assert.deepEqual([host.requests[1].op, host.requests[1].params], ['record', { id: 'a' }]);
    host.requests[1].resolve('{"id":"a","v":1}');
    await fetching;
    assert.equal(hostStore.readRecord('a'), '{"id":"a","v":1}');
    assert.equal(hostStore.readRecord('a'), null); // given once: the core keeps it while it needs it
    // A write still on its way holds the newest text; the host is not asked.
    hostStore.writePlans(write([plan('b', '{"id":"b","v":2}')]));
    hostStore.writePlans(write([plan('b', '{"id":"b","v":3}')]));
    await hostStore.fetchRecord('b');
    assert.equal(hostStore.readRecord('b'), '{"id":"b","v":3}');
    assert.equal(host.requests.length, 3); // the list, the record of a, the first write
    host.requests[2].resolve(null);
    await flush();
    host.requests[3].resolve(null);
    await hostStore.settled();
  });

  test('a restore waits for the writes, then drops later ones', async () => {
    const fresh = scriptedHost();
    const restoring = store.createHostStore(fresh.call);
    restoring.writePlans(write([plan('a')]));
    const restored = restoring.restore('plans-x-daily.sqlite3');
    await flush();
    assert.equal(fresh.requests.length, 1); // the write first
    fresh.requests[0].resolve(null);
    await flush();
    assert.deepEqual(
      [fresh.requests[1].op, fresh.requests[1].params],
      ['restore', { backup: 'plans-x-daily.sqlite3' }],
    );
    restoring.writePlans(write([plan('late')]));
    fresh.requests[1].resolve(null);
    await restored;
    await flush();
    assert.equal(fresh.requests.length, 2);
  });
});
