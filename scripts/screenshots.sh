#!/usr/bin/env bash
# Makes the pictures of the README and the user manual (docs/handbuch/bilder)
# from the editor's own windows, offscreen, on the example workspace.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/install-deps.sh
cmake -S . -B build/release -DCMAKE_BUILD_TYPE=Release -DQZ_TESTS=OFF -DQZ_BENCH=OFF
cmake --build build/release -j2 --target qzshots
mkdir -p docs/handbuch/bilder
QT_QPA_PLATFORM=offscreen build/release/tools/qzshots docs/handbuch/bilder
