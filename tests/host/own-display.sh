#!/usr/bin/env bash
# Runs a command on an X server of its own. Xvfb picks a free display itself
# and names it once it listens (-displayfd), as a real second display would
# be, so suites started at the same moment never share or race for one.
# The server does not reset when its last client goes (-noreset): a test
# that closes the program and starts it again would otherwise connect while
# the server resets, and be refused on a loaded machine.
# Usage: own-display.sh COMMAND [ARG]...
set -u
dir=$(mktemp -d "${TMPDIR:-/tmp}/vuo-display.XXXXXX") || exit 2
mkfifo "$dir/display" || exit 2
Xvfb -displayfd 3 -screen 0 1920x1080x24 -nolisten tcp -noreset 3>"$dir/display" 2>"$dir/xvfb.log" &
xvfb=$!
stop() {
  kill "$xvfb" 2>/dev/null
  wait "$xvfb" 2>/dev/null
  rm -rf "$dir"
}
trap stop EXIT
# The number arrives once the server is ready; a server that fails closes the pipe.
if ! read -r number <"$dir/display" || [ -z "$number" ]; then
  echo "Xvfb did not start:" >&2
  cat "$dir/xvfb.log" >&2
  exit 2
fi
DISPLAY=":$number" "$@"
status=$?
# A failure says what became of the server, so a refused display can be told apart.
if [ "$status" -ne 0 ]; then
  if kill -0 "$xvfb" 2>/dev/null; then state="still running"; else state="gone"; fi
  echo "own-display.sh: the X server of display :$number is $state; it wrote:" >&2
  cat "$dir/xvfb.log" >&2
fi
exit "$status"
