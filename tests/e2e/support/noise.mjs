/** Bytes that are no text: a picture's header, then noise from a fixed seed. */
export function noise(length) {
  const bytes = Buffer.alloc(length);
  let seed = 20260301;
  for (let i = 0; i < length; i++) {
    seed = (seed * 1103515245 + 12345) % 2147483648;
    bytes[i] = seed >> 16;
  }
  Buffer.from('\x89PNG\r\n\x1a\n', 'latin1').copy(bytes);
  return bytes;
}
