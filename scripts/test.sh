#!/usr/bin/env bash
# Builds Quilmora and runs every test: unit, scenario (driver) and desktop tests (under Xvfb).
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/deps.sh test
jobs=$(nproc)
cmake -S . -B build -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build build -j"$jobs"
ctest --test-dir build --output-on-failure -j"$jobs" -LE gui
if ctest --test-dir build -N -L gui | grep -q 'Total Tests: [1-9]'; then
  xvfb-run -a -s "-screen 0 1400x1000x24 -noreset" ctest --test-dir build --output-on-failure -L gui
fi
