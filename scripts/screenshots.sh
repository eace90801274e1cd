#!/usr/bin/env bash
# Makes the pictures of the README and the user manual (docs/handbuch/bilder)
# from the editor's own windows, offscreen, on the example workspace.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/install-deps.sh
cmake -S . -B build/release -DCMAKE_BUILD_TYPE=Release -DQZ_TESTS=OFF -DQZ_BENCH=OFF
cmake --build build/release -j2 --target qzshots
mkdir -p docs/handbuch/bilder
# The window titles show the paths a user has after the first start: the
# editor runs with the home /home/anna, in a mount namespace of its own whose
# /home is an empty tmpfs, so nothing is written to the machine's /home.
# Where namespaces are not allowed, a temporary directory stands in.
if unshare --mount --map-root-user true 2>/dev/null; then
  unshare --mount --map-root-user sh -c 'mount -t tmpfs tmpfs /home &&
    HOME=/home/anna QT_QPA_PLATFORM=offscreen build/release/tools/qzshots docs/handbuch/bilder \
      /home/anna/.local/share/qzedit'
else
  echo "unshare nicht möglich: die Bilder zeigen ein temporäres Verzeichnis" >&2
  QT_QPA_PLATFORM=offscreen build/release/tools/qzshots docs/handbuch/bilder
fi
