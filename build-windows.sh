#!/usr/bin/env bash
# Cross-builds the 64-bit Windows library with MinGW-w64 into ./build-windows; the Unity package
# (audioplugin_Brastel.dll and its GUI script) lands in build-windows/Brastel_artefacts/Release/Unity.
# Further arguments go to CMake's configure step (test-windows.sh adds the checks this way).
set -euo pipefail
cd "$(dirname "$0")"
deps="$PWD/build-windows/deps"
./windows-deps.sh "$deps"
cmake -S . -B build-windows -G Ninja -DCMAKE_BUILD_TYPE=Release \
    -DCMAKE_TOOLCHAIN_FILE="$PWD/cmake/MinGW64Toolchain.cmake" -DBRASTEL_WINDOWS_DEPS_PREFIX="$deps" \
    -DBUILD_TESTING=OFF -DBRASTEL_BUILD_BENCHMARKS=OFF "$@"
cmake --build build-windows
