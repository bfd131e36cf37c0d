#!/usr/bin/env bash
# Runs every benchmark and prints its results: first the native Google
# Benchmark executables of the build (<build>/bin/vuo-bench-*), then the
# WebAssembly ones with Node.js (<wasm build>/bin/vuo-bench-*.js), then each
# benchmark script bench/*.mjs with Node.js (those that run the program take
# it from $BUILD). A failing benchmark does not stop the others; the script
# then exits non-zero.
#
#   BUILD=build WASM_BUILD=build-wasm bash bench/run.sh   (the Makefile's `make bench`)
#   BENCH_ARGS="--benchmark_repetitions=5" passes options to the native ones.
set -uo pipefail

root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
build="${BUILD:-build}"
case "$build" in /*) ;; *) build="$root/$build" ;; esac
export BUILD="$build"
wasm_build="${WASM_BUILD:-build-wasm}"
case "$wasm_build" in /*) ;; *) wasm_build="$root/$wasm_build" ;; esac

status=0
found=0
for program in "$build"/bin/vuo-bench-*; do
  [ -x "$program" ] || continue
  found=1
  echo "== $(basename "$program")"
  # shellcheck disable=SC2086
  "$program" ${BENCH_ARGS:-} || { status=1; echo "bench: $(basename "$program") failed" >&2; }
  echo
done
if [ "$found" -eq 0 ]; then
  echo "bench: no benchmark executables in $build/bin (build first: make native)" >&2
  status=1
fi

for program in "$wasm_build"/bin/vuo-bench-*.js; do
  [ -f "$program" ] || continue
  echo "== $(basename "$program") (WebAssembly)"
  node "$program" || { status=1; echo "bench: $(basename "$program") failed" >&2; }
  echo
done

for script in "$root"/bench/*.mjs; do
  [ -f "$script" ] || continue
  echo "== bench/$(basename "$script")"
  (cd "$root" && node "$script") || { status=1; echo "bench: $(basename "$script") failed" >&2; }
  echo
done
exit "$status"
