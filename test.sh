#!/usr/bin/env bash
# Builds Brastel and runs every test, the ThreadSanitizer run included; exits non-zero when any
# test fails.
set -euo pipefail
cd "$(dirname "$0")"
./build.sh
ctest --test-dir build --output-on-failure -j "$(nproc)"
./test-sanitizers.sh
