#!/usr/bin/env bash
# Builds the core (engine/, store/) and its bindings with Emscripten, from the
# same sources as the native build, optimised for size: the interface document
# fetches and compiles the module at every start.
# Usage: tools/build-wasm.sh <build-dir>
set -euo pipefail
cd "$(dirname "$0")/.."
dir=${1:-build-wasm}
# Debian's Emscripten runs its helper scripts with the machine's Node.js.
export NODE_PATH=/usr/share/nodejs
emcmake cmake -S . -B "$dir" -G Ninja -DCMAKE_BUILD_TYPE=MinSizeRel -DVUO_BUILD_HOST=OFF -DVUO_WERROR=ON >/dev/null
cmake --build "$dir" -j "${JOBS:-$(nproc)}"
