// The program's version, read from the one place it is written: CMake's
// project(VERSION) in the top CMakeLists.txt. The interface's build carries it
// into the document and the tests compare what is shown with it.
import { readFileSync } from 'node:fs';

const CMAKE_LISTS = new URL('../CMakeLists.txt', import.meta.url);

/** The version in full ("1.1.0") and as the pages show it ("1.1"). */
export function readProductVersion() {
  const found = /^project\(\s*\S+\s+VERSION\s+(\d+)\.(\d+)\.(\d+)\b/m.exec(readFileSync(CMAKE_LISTS, 'utf8'));
  if (!found) throw new Error(`no project(<name> VERSION x.y.z) in ${CMAKE_LISTS.pathname}`);
  const [, major, minor, patch] = found;
  return { full: `${major}.${minor}.${patch}`, shown: `${major}.${minor}` };
}
