#!/usr/bin/env bash
# Builds Quilmora with the bundled dictionary and starts it.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/deps.sh run
cmake -S . -B build -DCMAKE_BUILD_TYPE=RelWithDebInfo -DQUILMORA_TESTS=OFF -DQUILMORA_BENCH=OFF >/dev/null
cmake --build build -j"$(nproc)"
if [ -x build/bin/Dravon ] && { [ -n "${DISPLAY:-}" ] || [ -n "${WAYLAND_DISPLAY:-}" ]; }; then
  exec build/bin/Dravon
fi
if [ -x build/bin/Dravon ]; then
  echo "No display: start the window with 'xvfb-run build/bin/Dravon', or drive the program" >&2
  echo "headless with build/bin/quilmora-driver build/bin (see docs/driver.md). Showing the default list:" >&2
fi
if [ -x build/bin/quilmora-driver ]; then
  printf 'start\ndump status\ndump list\n' | build/bin/quilmora-driver build/bin | python3 -c '
import json, sys
answers = [json.loads(line) for line in sys.stdin]
print(answers[1]["text"], "-", answers[2]["count"], "entries")
for row in answers[2]["rows"]:
    print("  " + row["text"])'
else
  build/bin/quilmora-mkdb dump build/bin | head -n 40
fi
