#!/usr/bin/env bash
# Builds Brastel and runs every test, then the ThreadSanitizer tests and the saved-state fuzzer
# (about a minute); exits non-zero when any of them fails.
set -euo pipefail
cd "$(dirname "$0")"
./build.sh
ctest --test-dir build --output-on-failure -j "$(nproc)"
./test-sanitizers.sh
./fuzz.sh
