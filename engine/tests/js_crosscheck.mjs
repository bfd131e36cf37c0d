// Compares the core's number text, fixed-point text, base-36 fractions,
// number readings and file decoding with Node.js on many generated cases.
// Usage: node js_crosscheck.mjs <probe command...>
import { execFileSync } from 'node:child_process';
import { mkdtempSync, writeFileSync, rmSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join } from 'node:path';

let seed = 0x5eed1234;
function random() {
  // xorshift32: the same cases on every run.
  seed ^= seed << 13;
  seed >>>= 0;
  seed ^= seed >>> 17;
  seed ^= seed << 5;
  seed >>>= 0;
  return seed / 4294967296;
}
const pick = (items) => items[Math.floor(random() * items.length)];

function numbers() {
  const view = new DataView(new ArrayBuffer(8));
  const out = [];
  for (let i = 0; i < 60000; i++) {
    // any bit pattern
    view.setUint32(0, Math.floor(random() * 2 ** 32));
    view.setUint32(4, Math.floor(random() * 2 ** 32));
    const v = view.getFloat64(0);
    if (!Number.isNaN(v)) out.push(v);
  }
  for (let i = 0; i < 60000; i++) out.push(Math.floor(random() * 1e9) / 10 ** Math.floor(random() * 12));
  for (let i = 0; i < 60000; i++) out.push(random());
  let amount = 7.5;
  for (let i = 0; i < 20000; i++) {
    // amounts as the schedule computes them
    amount = amount - (amount * pick([5, 2.5, 10, 7.25, 33.3, -5])) / 100;
    if (amount < 1e-300 || amount > 1e300) amount = 7.5;
    out.push(amount, (amount / 7.5) * 200, (300 * amount) / 7.5, amount / 3);
  }
  for (let e = -1074; e <= 1023; e += 7) out.push(2 ** e, -(2 ** e) * 3);
  out.push(0.5, 0.25, 0.125, 1.5, 2.5, 1.25, 0.05, 0.15, 1.005, 1e21, 999999999999999900000);
  return out;
}

function texts() {
  const pieces = [
    ' ',
    '\t',
    '\u00a0',
    '\u3000',
    '-',
    '+',
    '.',
    'e',
    'E',
    '0x',
    '0X',
    'x',
    'mg',
    '1',
    '7',
    '0',
    '9',
    '12',
    '3.5',
    '1e3',
    'e-2',
    'abc',
    'f',
    'Infinity',
    '00',
    '99999999999999999999',
  ];
  const out = [];
  for (let i = 0; i < 8000; i++) {
    let s = '';
    const n = 1 + Math.floor(random() * 5);
    for (let j = 0; j < n; j++) s += pick(pieces);
    out.push(s);
  }
  return out;
}

// Byte strings near the edges of UTF-8 and UTF-16: marks, lead bytes,
// continuation bytes, surrogates, truncated ends.
function byteStrings() {
  const marks = [[], [], [0xef, 0xbb, 0xbf], [0xff, 0xfe], [0xfe, 0xff], [0xff]];
  const bytes = [
    0x00, 0x0a, 0x2c, 0x61, 0x7f, 0x80, 0x8f, 0x90, 0x9f, 0xa0, 0xbf, 0xc0, 0xc1, 0xc2, 0xc3, 0xdf, 0xd8, 0xdb, 0xdc,
    0xdf, 0xe0, 0xe2, 0xed, 0xef, 0xf0, 0xf3, 0xf4, 0xf5, 0xfe, 0xff, 0x3d, 0x4a,
  ];
  const out = [];
  for (let i = 0; i < 6000; i++) {
    const b = [...pick(marks)];
    const n = Math.floor(random() * 9);
    for (let j = 0; j < n; j++) b.push(pick(bytes));
    out.push(b);
  }
  return out;
}

// What a browser's import read: the mark names the encoding and is dropped.
function decodeAsBrowser(b) {
  const [encoding, mark] =
    b[0] === 0xef && b[1] === 0xbb && b[2] === 0xbf
      ? ['utf-8', 3]
      : b[0] === 0xff && b[1] === 0xfe
        ? ['utf-16le', 2]
        : b[0] === 0xfe && b[1] === 0xff
          ? ['utf-16be', 2]
          : ['utf-8', 0];
  return new TextDecoder(encoding, { ignoreBOM: true }).decode(Uint8Array.from(b.slice(mark)));
}

const hexOf = (bytes) => Buffer.from(bytes).toString('hex');
const text = (v) => (Object.is(v, -0) ? '0' : String(v));
const lines = [];
const expected = [];
const view = new DataView(new ArrayBuffer(8));
for (const v of numbers()) {
  view.setFloat64(0, v);
  const hex = view.getUint32(0).toString(16).padStart(8, '0') + view.getUint32(4).toString(16).padStart(8, '0');
  lines.push(`n ${hex}`);
  const small = Math.abs(v) < 1e21;
  const b36 = v >= 0 && v < 1 ? v.toString(36).replace(/^0\.?/, '') : '';
  expected.push([text(v), small ? v.toFixed(0) : '', v.toFixed(1), v.toFixed(2), b36].join('|'));
}
for (const s of texts()) {
  lines.push(`i ${JSON.stringify(s)}`);
  const i = parseInt(s);
  expected.push(Number.isNaN(i) ? 'none' : text(i));
  lines.push(`d ${JSON.stringify(s)}`);
  const d = parseFloat(s);
  expected.push(Number.isFinite(d) ? text(d) : 'none');
}
for (const b of byteStrings()) {
  lines.push(`t ${hexOf(b)}`);
  expected.push(hexOf(Buffer.from(decodeAsBrowser(b), 'utf8')));
}

const dir = mkdtempSync(join(tmpdir(), 'vuo-crosscheck-'));
const file = join(dir, 'cases.txt');
writeFileSync(file, lines.join('\n') + '\n');
const [command, ...args] = process.argv.slice(2);
const actual = execFileSync(command, [...args, file], { maxBuffer: 1 << 28 })
  .toString()
  .split('\n');
rmSync(dir, { recursive: true });

let failures = 0;
for (let i = 0; i < expected.length; i++) {
  if (actual[i] !== expected[i]) {
    if (++failures <= 20) console.error(`case ${lines[i]}: core ${actual[i]} != node ${expected[i]}`);
  }
}
console.log(`${expected.length} cases, ${failures} differences`);
process.exit(failures ? 1 : 0);
