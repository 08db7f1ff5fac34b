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
)

sudo_if_needed() {
    if [ "$(id -u)" -eq 0 ]; then "$@"; else sudo "$@"; fi
}

export DEBIAN_FRONTEND=noninteractive
sudo_if_needed apt-get update
sudo_if_needed apt-get install -y --no-install-recommends "${packages[@]}"
