#!/usr/bin/env bash
# Builds Quilmora with the bundled dictionary in build-run/ and starts it. (scripts/test.sh
# builds in build/ with the tests on; the two never reconfigure each other's folder.)
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/deps.sh run
cmake -S . -B build-run -DCMAKE_BUILD_TYPE=RelWithDebInfo -DBUILD_TESTING=OFF >/dev/null
cmake --build build-run -j"${QUILMORA_JOBS:-$(nproc)}"
if [ -x build-run/bin/Dravon ] && { [ -n "${DISPLAY:-}" ] || [ -n "${WAYLAND_DISPLAY:-}" ]; }; then
  exec build-run/bin/Dravon
fi
if [ -x build-run/bin/Dravon ]; then
  echo "No display: start the window with 'xvfb-run build-run/bin/Dravon', or drive the program" >&2
  echo "headless with build-run/bin/quilmora-driver build-run/bin (see docs/driver.md). Showing the default list:" >&2
fi
if [ -x build-run/bin/quilmora-driver ]; then
  printf 'start\ndump status\ndump list\n' | build-run/bin/quilmora-driver build-run/bin | python3 -c '
import json, sys
answers = [json.loads(line) for line in sys.stdin]
print(answers[1]["text"], "-", answers[2]["count"], "entries")
for row in answers[2]["rows"]:
    print("  " + row["text"])'
else
  build-run/bin/quilmora-mkdb dump build-run/bin | head -n 40
fi
