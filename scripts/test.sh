#!/usr/bin/env bash
# Checks the include layers, builds Quilmora and runs every test: unit, scenario (driver) and
# desktop tests (under Xvfb), then the unit and scenario tests again under AddressSanitizer +
# UndefinedBehaviorSanitizer and the threaded tests under ThreadSanitizer.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/deps.sh test
# Includes point only downward, folder by folder (printed, and any other one fails here).
scripts/layers.sh
jobs=${QUILMORA_JOBS:-$(nproc)}
cmake -S . -B build -DCMAKE_BUILD_TYPE=RelWithDebInfo -DQUILMORA_TESTS=ON -DQUILMORA_BENCH=ON >/dev/null
cmake --build build -j"$jobs"
ctest --test-dir build --output-on-failure --timeout 600 -j"$jobs" -LE gui
if ctest --test-dir build -N -L gui | grep -q 'Total Tests: [1-9]'; then
  xvfb-run -a -s "-screen 0 1400x1000x24 -noreset" ctest --test-dir build --output-on-failure --timeout 300 -L gui
fi

# The sanitizer builds leave out the desktop backend and the benchmarks. Any report fails.
lean=(-DCMAKE_BUILD_TYPE=RelWithDebInfo -DQUILMORA_GTK=OFF -DQUILMORA_BENCH=OFF)
export ASAN_OPTIONS=detect_leaks=1:abort_on_error=1:strict_string_checks=1
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
export TSAN_OPTIONS=halt_on_error=1:second_deadlock_stack=1

cmake -S . -B build-asan "${lean[@]}" -DQUILMORA_SANITIZE=ON >/dev/null
cmake --build build-asan -j"$jobs"
ctest --test-dir build-asan --output-on-failure -j"$jobs" -LE 'gui|dictionary'

# Only the suites where two threads meet: the framework's sends and timers, the search
# worker, the result list and the program's start and close.
tsan_suites=(quilmora_ui_tests quilmora_query_tests quilmora_list_tests quilmora_app_tests)
cmake -S . -B build-tsan "${lean[@]}" -DQUILMORA_TSAN=ON >/dev/null
cmake --build build-tsan -j"$jobs" --target "${tsan_suites[@]}"
# Suites not built here are registered as *_NOT_BUILT; the scenario tests need the driver.
ctest --test-dir build-tsan --output-on-failure -j"$jobs" -L unit -E '_NOT_BUILT$'
