#!/usr/bin/env bash
# The soak at length: builds the sanitizer tree (build-asan/) and plays one
# seed for MINUTES of virtual time (default 60), session after session over
# the same saved files. Prints a line per session and the pool's high-water
# mark and the peak resident memory at the end; a failure names its seed
# and keeps the failing session's script and files for a replay.
#   tests/soak/run.sh [MINUTES] [SEED]
set -euo pipefail
cd "$(dirname "$0")/../.."

minutes=${1:-60}
seed=${2:-16}

BUILD_DIR=build-asan SANITIZE=1 ./build.sh build
export ASAN_OPTIONS=${ASAN_OPTIONS:-detect_leaks=1:abort_on_error=1:halt_on_error=1}
export UBSAN_OPTIONS=${UBSAN_OPTIONS:-print_stacktrace=1:halt_on_error=1}
LT_SOAK_MINUTES="$minutes" LT_SOAK_SEED="$seed" SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy \
  build-asan/tests/soak/soak_tests --gtest_filter='*/0'
