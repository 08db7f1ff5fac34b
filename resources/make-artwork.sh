#!/usr/bin/env bash
# Redraws the embedded pictures into resources/ from their vector drawing (resources/artwork).
set -euo pipefail
cd "$(dirname "$0")/.."
cmake -S resources/artwork -B build-artwork -G Ninja -DCMAKE_BUILD_TYPE=Release
cmake --build build-artwork
build-artwork/BrastelArtwork_artefacts/Release/BrastelArtwork resources
