#!/usr/bin/env bash
# Builds the Debian package of the editor from a Release build:
# build/release/qzedit_VERSION_ARCH.deb. Install it with
# `sudo apt install ./build/release/qzedit_*.deb`.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/install-deps.sh
cmake -S . -B build/release -DCMAKE_BUILD_TYPE=Release -DQZ_TESTS=OFF -DQZ_BENCH=OFF
cmake --build build/release -j2
cd build/release
cpack -G DEB
ls -l qzedit_*.deb
