#!/usr/bin/env bash
# Builds the tests under ThreadSanitizer and runs the ones labelled "tsan": the tests whose whole
# point is that threads meet safely. Exits non-zero on any failure or report.
set -euo pipefail
cd "$(dirname "$0")"
cmake -S . -B build-tsan -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DBRASTEL_SANITIZER=thread -DBRASTEL_BUILD_BENCHMARKS=OFF
cmake --build build-tsan
TSAN_OPTIONS="halt_on_error=1 second_deadlock_stack=1" ctest --test-dir build-tsan --output-on-failure -L tsan -j "$(nproc)"
