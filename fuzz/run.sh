#!/usr/bin/env bash
# Builds the libFuzzer targets with clang in build-fuzz/ and runs each for a
# bounded time, both at once (one core each). Fails when any target reports
# a crash, a leak, undefined behaviour, a time-out or running out of memory.
#
#   FUZZ_SECONDS=600   how long each target runs (default 600)
#   FUZZ_TARGETS="exchange store"   which targets
#   FUZZ_TZ=America/Sao_Paulo   time zone of the run (this one skipped a midnight)
#
# The seeds in fuzz/corpus/<target>/ (regression inputs among them) are run
# first; what the fuzzer adds goes to build-fuzz/corpus/<target>/, reproducers
# to build-fuzz/artifacts/. Rerun one input: build-fuzz/bin/vuo-fuzz-<target> FILE
set -euo pipefail

root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
build="$root/build-fuzz"
seconds="${FUZZ_SECONDS:-600}"
targets="${FUZZ_TARGETS:-exchange store}"

CC=clang CXX=clang++ cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DVUO_BUILD_FUZZERS=ON -DVUO_BUILD_TESTS=OFF -DVUO_BUILD_HOST=OFF -DVUO_WERROR=ON >/dev/null
cmake --build "$build" --target $(printf 'vuo-fuzz-%s ' $targets)

export TZ="${FUZZ_TZ:-America/Sao_Paulo}"
export ASAN_OPTIONS="detect_leaks=1:abort_on_error=0"
export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1"

# Largest input tried: a few plans with full histories for the store.
declare -A max_len=([exchange]=16384 [store]=65536)

mkdir -p "$build/logs" "$build/artifacts"
declare -A pids
for target in $targets; do
  mkdir -p "$build/corpus/$target"
  dict=()
  [ -f "$root/fuzz/$target.dict" ] && dict=(-dict="$root/fuzz/$target.dict")
  "$build/bin/vuo-fuzz-$target" "$build/corpus/$target" "$root/fuzz/corpus/$target" \
    -max_total_time="$seconds" -max_len="${max_len[$target]}" -timeout=30 -rss_limit_mb=4096 \
    -artifact_prefix="$build/artifacts/$target-" -print_final_stats=1 "${dict[@]}" \
    >"$build/logs/$target.log" 2>&1 &
  pids[$target]=$!
done

status=0
for target in $targets; do
  if wait "${pids[$target]}" && ! grep -q 'runtime error:' "$build/logs/$target.log"; then
    echo "fuzz $target: $(grep -E '^stat::number_of_executed_units' "$build/logs/$target.log" |
      awk '{print $2}') runs in ${seconds}s, nothing found"
  else
    status=1
    echo "fuzz $target: FAILED, see $build/logs/$target.log" >&2
    grep -E 'ERROR|runtime error|SUMMARY|Test unit written' "$build/logs/$target.log" >&2 || true
  fi
done
exit "$status"
