// A chosen file's bytes, as they are on disk: the core decodes them, so the
// import and `vuo-plan show` read every file alike. `onProgress` hears the
// share read so far (0 to 1) while a large file is read.
export function readFileBytes(file: Blob, onProgress: (share: number) => void): Promise<Uint8Array> {
  return new Promise((resolve, reject) => {
    const reader = new FileReader();
    reader.onprogress = (event) => {
      if (event.lengthComputable && event.total > 0) onProgress(event.loaded / event.total);
    };
    reader.onload = () => resolve(new Uint8Array(reader.result as ArrayBuffer));
    reader.onerror = () => reject(reader.error ?? new Error('the file could not be read'));
    reader.readAsArrayBuffer(file);
  });
}
