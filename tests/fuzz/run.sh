#!/usr/bin/env bash
# Builds the fuzz targets with clang (libFuzzer, AddressSanitizer, UBSan)
# in build-fuzz/ and runs all of them at once for SECONDS each (default 20),
# starting from their committed corpora. A broken promise, a crash, a leak,
# a sanitizer report or an allocation over the limit fails the run; the
# input that showed it is left in build-fuzz/findings/<check>/.
#   tests/fuzz/run.sh [SECONDS]
set -euo pipefail
cd "$(dirname "$0")/../.."

seconds=${1:-20}
build_dir=${FUZZ_BUILD_DIR:-build-fuzz}
checks=()
for dir in tests/fuzz/corpus/*/; do checks+=("$(basename "$dir")"); done

CC=clang CXX=clang++ cmake -S . -B "$build_dir" -DE2_FUZZ=ON >/dev/null
cmake --build "$build_dir" -j "$(nproc)" --target fuzz_targets

rm -rf "$build_dir/findings"
pids=()
for check in "${checks[@]}"; do
  # New inputs go to grown/; the committed corpus is only read.
  mkdir -p "$build_dir/grown/$check" "$build_dir/findings/$check"
  "$build_dir/tests/fuzz/fuzz_$check" -max_total_time="$seconds" -timeout=10 \
    -rss_limit_mb=2048 -malloc_limit_mb=160 -print_final_stats=1 \
    -artifact_prefix="$build_dir/findings/$check/" \
    "$build_dir/grown/$check" "tests/fuzz/corpus/$check" >"$build_dir/fuzz-$check.log" 2>&1 &
  pids+=($!)
done

status=0
for i in "${!checks[@]}"; do
  log="$build_dir/fuzz-${checks[$i]}.log"
  if wait "${pids[$i]}"; then
    echo "fuzz ${checks[$i]}: $(grep -m1 -o 'stat::number_of_executed_units: *[0-9]*' "$log" | grep -o '[0-9]*$') inputs, no fault"
  else
    echo "fuzz ${checks[$i]}: FAULT (log: $log, input: $build_dir/findings/${checks[$i]}/)"
    tail -n 40 "$log"
    status=1
  fi
done
exit "$status"
