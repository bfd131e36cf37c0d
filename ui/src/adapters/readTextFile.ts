// A chosen file's text: UTF-8 unless a byte-order mark names UTF-16; the mark
// itself is dropped and invalid bytes become U+FFFD (TextDecoder's default).

type Encoding = 'utf-8' | 'utf-16le' | 'utf-16be';

function encodingOf(bytes: Uint8Array): { encoding: Encoding; markLength: number } {
  if (bytes[0] === 0xef && bytes[1] === 0xbb && bytes[2] === 0xbf) return { encoding: 'utf-8', markLength: 3 };
  if (bytes[0] === 0xff && bytes[1] === 0xfe) return { encoding: 'utf-16le', markLength: 2 };
  if (bytes[0] === 0xfe && bytes[1] === 0xff) return { encoding: 'utf-16be', markLength: 2 };
  return { encoding: 'utf-8', markLength: 0 };
}

export function decodeFileBytes(bytes: Uint8Array): string {
  const { encoding, markLength } = encodingOf(bytes);
  // ignoreBOM: the mark is cut off here, so a second mark right after it
  // is text and stays.
  return new TextDecoder(encoding, { ignoreBOM: true }).decode(bytes.subarray(markLength));
}

export async function readTextFile(file: Blob): Promise<string> {
  return decodeFileBytes(new Uint8Array(await file.arrayBuffer()));
}
