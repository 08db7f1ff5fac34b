#!/usr/bin/env bash
# Builds static MinGW-w64 libraries of libpng and libjpeg from Debian's own source packages: Debian's
# JUCE leaves its bundled copies out, and Debian packages neither for MinGW.
# Usage: windows-deps.sh <prefix>
set -euo pipefail
prefix=$(realpath -m "$1")
work="$prefix/src"
mkdir -p "$work"
toolchain="$(cd "$(dirname "$0")" && pwd)/cmake/MinGW64Toolchain.cmake"

[ -f "$prefix/lib/libpng16.a" ] && [ -f "$prefix/lib/libjpeg.a" ] && exit 0

# The archive does not always serve the newest version it lists: take the newest one it does.
fetch_source() {
    local package=$1
    for version in $(apt-cache showsrc "$package" | sed -n 's/^Version: //p' | sort -rV); do
        if (cd "$work" && apt-get source --download-only "$package=$version" >/dev/null 2>&1); then
            return 0
        fi
    done
    echo "windows-deps.sh: no source of $package could be downloaded" >&2
    return 1
}

unpack_orig() {
    local pattern=$1 dir=$2
    rm -rf "${work:?}/$dir"
    mkdir -p "$work/$dir"
    tar -xf "$(ls "$work"/$pattern | head -n 1)" -C "$work/$dir" --strip-components=1
}

cross_build() {
    local dir=$1; shift
    cmake -S "$work/$dir" -B "$work/$dir/build" -G Ninja \
        -DCMAKE_TOOLCHAIN_FILE="$toolchain" -DCMAKE_BUILD_TYPE=Release \
        -DCMAKE_INSTALL_PREFIX="$prefix" -DCMAKE_POSITION_INDEPENDENT_CODE=ON "$@" >/dev/null
    cmake --build "$work/$dir/build" >/dev/null
    cmake --install "$work/$dir/build" >/dev/null
}

fetch_source libpng1.6
fetch_source libjpeg-turbo

unpack_orig 'libpng1.6_*.orig.tar.*' libpng
cross_build libpng -DPNG_SHARED=OFF -DPNG_STATIC=ON -DPNG_TESTS=OFF -DPNG_EXECUTABLES=OFF \
    -DZLIB_INCLUDE_DIR=/usr/x86_64-w64-mingw32/include -DZLIB_LIBRARY=/usr/x86_64-w64-mingw32/lib/libz.a

unpack_orig 'libjpeg-turbo_*.orig.tar.*' libjpeg
cross_build libjpeg -DENABLE_SHARED=OFF -DENABLE_STATIC=ON -DWITH_SIMD=OFF -DWITH_TURBOJPEG=OFF
# JUCE's reader asks for the library's internals, as the Linux development package provides them.
cp "$work/libjpeg/jpegint.h" "$prefix/include/"

echo "windows-deps.sh: libpng and libjpeg installed under $prefix"
