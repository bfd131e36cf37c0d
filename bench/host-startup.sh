#!/usr/bin/env bash
# Start-to-painted time of the desktop host under Xvfb: from starting the
# program until its window shows the drawn interface document, measured from
# outside by vuo-window-probe (first run on an empty profile, then warm runs).
#
#   bench/host-startup.sh [build-dir] [runs]
#
# Uses <build-dir>/bin/vuo, or the fixture driver when the interface document
# has not been built.
set -euo pipefail
cd "$(dirname "$0")/.."
build=${1:-build}
runs=${2:-6}
program=$build/bin/vuo
[ -x "$program" ] || program=$build/bin/vuo-host-driver-fixture
echo "program: $program"
exec xvfb-run -a -s "-screen 0 1920x1080x24 -nolisten tcp" \
  "$build/bin/vuo-window-probe" "$program" "$runs"
