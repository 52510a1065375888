#!/usr/bin/env bash
# Builds the desktop program and, under Xvfb, writes screenshots of its main screens to
# <build>/screenshots/ and prints the measured figures (start-up, typing, memory).
# Usage: scripts/screenshots.sh [build folder, default build]
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/deps.sh test
build=${1:-build}
cmake -S . -B "$build" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DQUILMORA_TESTS=ON >/dev/null
cmake --build "$build" -j"${QUILMORA_JOBS:-$(nproc)}" --target quilmora-gtk-shots Dravon quilmora_share
mkdir -p "$build/screenshots"
NO_AT_BRIDGE=1 xvfb-run -a -s "-screen 0 1400x1000x24 -noreset" \
  "$build/tests/quilmora-gtk-shots" "$build/screenshots" 2>/dev/null
