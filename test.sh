#!/usr/bin/env bash
# Builds Brastel and runs every test: the Linux build's, the ThreadSanitizer run, and the Windows
# library's checks under Wine. Exits non-zero when any test fails.
set -euo pipefail
cd "$(dirname "$0")"
./build.sh
ctest --test-dir build --output-on-failure -j "$(nproc)"
./test-sanitizers.sh
./test-windows.sh
