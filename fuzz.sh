#!/usr/bin/env bash
# Builds the saved-state fuzzer with clang, AddressSanitizer and UndefinedBehaviorSanitizer (JUCE
# included) into ./build-fuzz, seeds it with real saved states and runs it for FUZZ_SECONDS
# (default 60). Exits non-zero on any finding; the input that caused it is left in build-fuzz/.
# The same build runs the tests labelled "asan" first: the editor opened and closed many times.
set -euo pipefail
cd "$(dirname "$0")"

cmake -S . -B build-fuzz -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
    -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++ \
    -DBRASTEL_SANITIZER=address,undefined -DBRASTEL_FUZZ=ON \
    -DBUILD_TESTING=ON -DBRASTEL_BUILD_BENCHMARKS=OFF
cmake --build build-fuzz --target SavedStateFuzzer SavedStateSeeds BrastelEditorLifetimeTests

export ASAN_OPTIONS="abort_on_error=1:detect_leaks=1"
export UBSAN_OPTIONS="halt_on_error=1:print_stacktrace=1"
UBSAN_OPTIONS="$UBSAN_OPTIONS:suppressions=$(pwd)/tests/ubsan-suppressions.txt" \
    ctest --test-dir build-fuzz --output-on-failure -L asan

corpus=build-fuzz/saved-state-corpus
rm -rf "$corpus"
build-fuzz/fuzz/SavedStateSeeds "$corpus"

build-fuzz/fuzz/SavedStateFuzzer -max_total_time="${FUZZ_SECONDS:-60}" -timeout=10 -rss_limit_mb=2048 \
    -max_len=16384 -print_final_stats=1 -artifact_prefix=build-fuzz/ "$corpus"
