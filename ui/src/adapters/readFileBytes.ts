// A chosen file's bytes, as they are on disk: the core decodes them, so the
// import and `vuo-plan show` read every file alike.
export async function readFileBytes(file: Blob): Promise<Uint8Array> {
  return new Uint8Array(await file.arrayBuffer());
}
