#!/usr/bin/env bash
# Installs, builds and starts the editor on the bundled example workspace.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/install-deps.sh
cmake -S . -B build/release -DCMAKE_BUILD_TYPE=Release -DQZ_TESTS=OFF -DQZ_BENCH=OFF
cmake --build build/release -j2 --target qzedit qzc
bash scripts/write-example-settings.sh build/release/src/app
exec build/release/src/app/qzedit "$@"
