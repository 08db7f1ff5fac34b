#!/usr/bin/env bash
# Installs everything Brastel needs to build and test on a fresh Debian 12 machine.
set -euo pipefail

packages=(
    build-essential cmake ninja-build ccache pkg-config git
    juce-modules-source
    libfreetype-dev libfontconfig1-dev
    fonts-dejavu-core  # the typeface JUCE falls back to for the editor's default sans-serif
    libx11-dev libxrandr-dev libxinerama-dev libxcursor-dev libxext-dev libxcomposite-dev libxrender-dev
    libasound2-dev libpng-dev libjpeg-dev zlib1g-dev
    libsndfile1-dev
    googletest libgtest-dev libgmock-dev libbenchmark-dev
    clang
    # The 64-bit Windows build and its checks: MinGW-w64 with the posix thread model, zlib for it,
    # Debian's source packages (libpng, libjpeg), and Wine on a virtual X display.
    g++-mingw-w64-x86-64-posix gcc-mingw-w64-x86-64-posix libz-mingw-w64-dev dpkg-dev
    wine wine64 xvfb xauth
)

sudo_if_needed() {
    if [ "$(id -u)" -eq 0 ]; then "$@"; else sudo "$@"; fi
}

# windows-deps.sh builds libpng and libjpeg for Windows from Debian's own source packages: the
# archives the binary packages come from must serve their sources too.
add_source_lines() {
    if grep -rqsE '^(Types:.*deb-src|deb-src )' /etc/apt/sources.list /etc/apt/sources.list.d/; then
        return
    fi

    if [ -f /etc/apt/sources.list.d/debian.sources ]; then
        sed 's/^Types: deb$/Types: deb-src/' /etc/apt/sources.list.d/debian.sources \
            | sudo_if_needed tee /etc/apt/sources.list.d/debian-src.sources >/dev/null
    elif [ -f /etc/apt/sources.list ]; then
        sed -n 's/^deb /deb-src /p' /etc/apt/sources.list \
            | sudo_if_needed tee /etc/apt/sources.list.d/debian-src.list >/dev/null
    else
        echo "setup.sh: no Debian archive found in /etc/apt to add source lines for" >&2
        return 1
    fi
}

export DEBIAN_FRONTEND=noninteractive
add_source_lines
sudo_if_needed apt-get update
sudo_if_needed apt-get install -y --no-install-recommends "${packages[@]}"
