#!/usr/bin/env bash
# The main job: builds Brastel, generates a test signal, runs it through the Unity library with the
# stand-in host, and draws the editor. Results land in out/.
set -euo pipefail
cd "$(dirname "$0")"
./build.sh

host=build/host/brastel-host
library=build/Brastel_artefacts/Release/Unity/audioplugin_Brastel.so
mkdir -p out

"$host" generate out/test-signal.wav --seconds 10
"$host" process "$library" out/test-signal.wav out/processed.wav Input=6 Ratio=4.1:1 Attack=5 Colour=40 "Clip Stage=On"
"$host" snapshot "$library" out/editor.png --seconds 1

echo "Processed audio: $(pwd)/out/processed.wav (input: out/test-signal.wav)"
echo "Editor picture:  $(pwd)/out/editor.png"
