#!/usr/bin/env bash
# Start-up of the desktop host under Xvfb against a bare WebKitGTK window in
# the same run (vuo-window-probe): window mapped, first drawn frame, plan
# list drawn; the first round on empty profiles, then warm starts.
#
#   bench/host-startup.sh [build-dir] [rounds]
set -euo pipefail
cd "$(dirname "$0")/.."
build=${1:-build}
rounds=${2:-8}
[ -x "$build/bin/vuo" ] || { echo "no $build/bin/vuo: build it first (make)" >&2; exit 1; }
# An X server of its own that does not reset between the programs' runs.
exec bash tests/host/own-display.sh \
  "$build/bin/vuo-window-probe" "$build/bin/vuo" "$build/bin/vuo-bare-window" "$rounds"
