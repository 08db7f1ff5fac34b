#!/usr/bin/env bash
# Builds Brastel and runs every test: the Linux build's, the ThreadSanitizer run, the saved-state
# fuzzer (about a minute) and the Windows library's checks under Wine. Exits non-zero when any fails.
set -euo pipefail
cd "$(dirname "$0")"
./build.sh
ctest --test-dir build --output-on-failure -j "$(nproc)"
./test-sanitizers.sh
./fuzz.sh
./test-windows.sh
