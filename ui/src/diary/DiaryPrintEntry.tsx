/**
 * The first lines of a step's diary, printed under the (hidden) diary
 * button; never shown on screen. A backslash followed by n prints as a line
 * break too.
 */
export function DiaryPrintEntry({ lines }: { lines: readonly string[] }) {
  return <div className="vuo-diary-print">{lines.join('\n').split('\\n').join('\n')}</div>;
}
