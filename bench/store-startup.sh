#!/usr/bin/env bash
# The plan store's room: the program's start under Xvfb with 20 plans of
# 3,000 daily steps with full histories and diaries, against its start with
# one such plan, in the same rounds (vuo-window-probe --stores); the sizes of
# both databases.
#
#   bench/store-startup.sh [build-dir] [rounds]
set -euo pipefail
cd "$(dirname "$0")/.."
build=${1:-build}
rounds=${2:-6}
for tool in vuo vuo-bench-fill-store vuo-window-probe; do
  [ -x "$build/bin/$tool" ] || { echo "no $build/bin/$tool: build it first (make)" >&2; exit 1; }
done
homes=$(mktemp -d)
trap 'rm -rf "$homes"' EXIT
echo "one plan:      $("$build/bin/vuo-bench-fill-store" "$homes/one" 1 3000)"
echo "twenty plans:  $("$build/bin/vuo-bench-fill-store" "$homes/twenty" 20 3000)"
xvfb-run -a -s "-screen 0 1920x1080x24 -nolisten tcp" \
  "$build/bin/vuo-window-probe" "$build/bin/vuo" --stores "$homes/one" "$homes/twenty" "$rounds"
