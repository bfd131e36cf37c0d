#!/usr/bin/env bash
# Installs the Debian packages the build and the tests need, only those missing,
# so a fresh Debian 12 machine can run `make test` and `make run` unattended.
set -euo pipefail

packages=(
  build-essential cmake ninja-build pkg-config
  googletest libgtest-dev libbenchmark-dev
  nlohmann-json3-dev libfmt-dev libbrotli-dev
  emscripten
  libgtk-3-dev libwebkit2gtk-4.1-dev libx11-dev libxtst-dev libsqlite3-dev
  chromium xvfb xauth dbus-x11 at-spi2-core iproute2
  poppler-utils
  lintian appstream desktop-file-utils python3-pyatspi
  python3-icalendar
  fonts-inter fonts-noto-color-emoji fonts-dejavu-core fonts-liberation
  clang libclang-rt-14-dev clang-format
)
command -v node >/dev/null 2>&1 && command -v npm >/dev/null 2>&1 || packages+=(nodejs npm)

# Without the packages they recommend: LibreOffice Calc, headless, opens the
# CSV files in the tests (80 MB this way, several hundred with its extras).
lean_packages=(libreoffice-calc-nogui)

missing_of() {
  local p
  for p in "$@"; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || echo "$p"
  done
}
mapfile -t missing < <(missing_of "${packages[@]}")
mapfile -t missing_lean < <(missing_of "${lean_packages[@]}")
[ ${#missing[@]} -eq 0 ] && [ ${#missing_lean[@]} -eq 0 ] && exit 0

echo "Installing Debian packages: ${missing[*]} ${missing_lean[*]}"
sudo=""
[ "$(id -u)" -eq 0 ] || sudo="sudo"
export DEBIAN_FRONTEND=noninteractive
$sudo apt-get update -q
[ ${#missing[@]} -eq 0 ] || $sudo apt-get install -y -q "${missing[@]}"
[ ${#missing_lean[@]} -eq 0 ] || $sudo apt-get install -y -q --no-install-recommends "${missing_lean[@]}"
