#!/usr/bin/env bash
# Installs, builds and starts the editor. The first start copies the example
# workspace into the user's data directory (~/.local/share/qzedit) and keeps the
# settings there, so the checkout stays untouched by the user's work.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/install-deps.sh
cmake -S . -B build/release -DCMAKE_BUILD_TYPE=Release -DQZ_TESTS=OFF -DQZ_BENCH=OFF
cmake --build build/release -j2 --target qzedit qzc
# Settings beside the program would win over the user's; earlier versions of
# this script wrote them there, pointing into the checkout.
rm -f build/release/src/app/verzeichnisse.txt build/release/src/app/Parametertypen.txt
exec build/release/src/app/qzedit "$@"
