#!/usr/bin/env bash
# Checks a built vuoplan package as a Debian user meets it: lintian finds no
# error, the desktop entry and the AppStream metadata validate, and the
# programs unpacked with dpkg -x into a fresh folder tree run: vuo-plan
# answers --version, and vuo starts under Xvfb on an empty profile, draws its
# plan list and ends on a close request.
# Usage: tools/check-deb.sh PACKAGE.deb
set -euo pipefail
package=$(realpath "$1")
version=$(dpkg-deb -f "$package" Version)

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
fail() {
  echo "check-deb: $*" >&2
  exit 1
}

# Errors fail the check; warnings are shown for whoever reads the log.
lintian --tag-display-limit 0 "$package" | tee "$work/lintian.txt"
! grep -q '^E: ' "$work/lintian.txt" || fail "lintian reports errors"

tree=$work/tree
dpkg -x "$package" "$tree"
desktop-file-validate "$tree/usr/share/applications/com.zelkoworks.vuo.desktop"
appstreamcli validate --no-net --pedantic "$tree/usr/share/metainfo/com.zelkoworks.vuo.metainfo.xml"
for size in 16 32 48 64 128 256; do
  [ -s "$tree/usr/share/icons/hicolor/${size}x${size}/apps/com.zelkoworks.vuo.png" ] || fail "no ${size}px icon"
done

answer=$("$tree/usr/bin/vuo-plan" --version)
[ "$answer" = "vuo-plan $version" ] || fail "vuo-plan --version says '$answer', the package is $version"

# A start on an empty profile of its own, without a session bus, as under a
# plain X server: the document reports on its console when the plan list is drawn.
mkdir -p "$work/data" "$work/cache" "$work/config"
XDG_DATA_HOME=$work/data XDG_CACHE_HOME=$work/cache XDG_CONFIG_HOME=$work/config \
  DBUS_SESSION_BUS_ADDRESS=disabled: VUO_WRITE_CONSOLE=1 \
  xvfb-run -a -s "-screen 0 1280x800x24 -nolisten tcp" \
  sh -c 'echo $$ >"$1"; exec "$2"' sh "$work/vuo.pid" "$tree/usr/bin/vuo" >"$work/vuo.log" 2>&1 &
runner=$!
for _ in $(seq 1 600); do
  grep -q 'vuo:plan-list-drawn' "$work/vuo.log" && break
  kill -0 "$runner" 2>/dev/null || break
  sleep 0.1
done
drawn=0
grep -q 'vuo:plan-list-drawn' "$work/vuo.log" && drawn=1
# SIGTERM, which the program answers like its window's close button.
[ -s "$work/vuo.pid" ] && kill -TERM "$(cat "$work/vuo.pid")" 2>/dev/null || true
status=0
wait "$runner" || status=$?
[ "$drawn" -eq 1 ] || { cat "$work/vuo.log" >&2; fail "the unpacked vuo did not draw its plan list"; }
grep "vuo:plan-list-drawn" "$work/vuo.log"
[ "$status" -eq 0 ] || { cat "$work/vuo.log" >&2; fail "the unpacked vuo ended with status $status"; }
echo "check-deb: $(basename "$package"): lintian without errors, vuo-plan $version, vuo started and closed"
