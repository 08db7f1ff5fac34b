#!/usr/bin/env bash
# Cross-builds the Windows library with its checks and runs them under Wine on a virtual display:
# the DLL's imports, exports and stripping, the effect's definition, its samples against the Linux
# library's, and its editor painting while the host pumps messages. The checks compare with the
# Linux build in ./build, brought up to date first. Exits non-zero on any failure.
set -euo pipefail
cd "$(dirname "$0")"
./build.sh >/dev/null
./build-windows.sh -DBUILD_TESTING=ON -DBRASTEL_LINUX_BUILD_DIR="$PWD/build"

# The prefix the checks run in, as tests/windows/CMakeLists.txt sets it for each check. Wine's
# server and its background programs start once, ahead of the checks and with no pipe of ctest's
# open: each check then starts in a moment, and ctest never waits for them to let go of its output.
export WINEPREFIX="$PWD/build-windows/wine" WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml="
mkdir -p "$WINEPREFIX"
xvfb-run -a bash -c '
    wineserver -p
    wine wineboot </dev/null >/dev/null 2>&1
    status=0
    ctest --test-dir build-windows --output-on-failure || status=$?
    wineserver -k
    exit $status'
