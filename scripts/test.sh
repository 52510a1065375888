#!/usr/bin/env bash
# Checks the include layers, builds Quilmora and runs every test: unit, scenario (driver) and
# desktop tests (under Xvfb); a Release build with default options on a clean folder,
# packaged and checked as installed software (scripts/package-check.sh); the unit and
# scenario tests built with clang-14; then the unit and scenario tests again under
# AddressSanitizer + UndefinedBehaviorSanitizer and the threaded tests under ThreadSanitizer.
# Warnings are errors in every build here.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/deps.sh test
# Includes point only downward, folder by folder (printed, and any other one fails here).
scripts/layers.sh
jobs=${QUILMORA_JOBS:-$(nproc)}
step() { echo "== $* ($(date -u +%T), ${SECONDS}s)"; }
step "main build and tests"
cmake -S . -B build -DCMAKE_BUILD_TYPE=RelWithDebInfo -DQUILMORA_WERROR=ON -DQUILMORA_TESTS=ON \
  -DQUILMORA_BENCH=ON >/dev/null
cmake --build build -j"$jobs"
ctest --test-dir build --output-on-failure --timeout 600 -j"$jobs" -LE gui
if ctest --test-dir build -N -L gui | grep -q 'Total Tests: [1-9]'; then
  xvfb-run -a -s "-screen 0 1400x1000x24 -noreset" ctest --test-dir build --output-on-failure --timeout 300 -L gui
fi

# What a packager does: no options (the default build type is Release), a clean folder;
# then the package.
step "Release build with default options, the package"
rm -rf build-release
cmake -S . -B build-release -DQUILMORA_WERROR=ON >/dev/null
grep -q '^CMAKE_BUILD_TYPE:STRING=Release$' build-release/CMakeCache.txt
cmake --build build-release -j"$jobs"
scripts/package-check.sh build-release

# The builds below leave out the desktop backend and the benchmarks.
lean=(-DCMAKE_BUILD_TYPE=RelWithDebInfo -DQUILMORA_WERROR=ON -DQUILMORA_GTK=OFF -DQUILMORA_BENCH=OFF)

step "clang-14 build and tests"
CC=clang-14 CXX=clang++-14 cmake -S . -B build-clang "${lean[@]}" >/dev/null
cmake --build build-clang -j"$jobs"
ctest --test-dir build-clang --output-on-failure --timeout 600 -j"$jobs" -LE 'gui|dictionary'

# Any sanitizer report fails.
export ASAN_OPTIONS=detect_leaks=1:abort_on_error=1:strict_string_checks=1
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
export TSAN_OPTIONS=halt_on_error=1:second_deadlock_stack=1

step "AddressSanitizer + UndefinedBehaviorSanitizer"
cmake -S . -B build-asan "${lean[@]}" -DQUILMORA_SANITIZE=ON >/dev/null
cmake --build build-asan -j"$jobs"
ctest --test-dir build-asan --output-on-failure -j"$jobs" -LE 'gui|dictionary'

# Only the suites where two threads meet: the framework's sends and timers, the search
# worker, the result list and the program's start and close.
step "ThreadSanitizer"
tsan_suites=(quilmora_ui_tests quilmora_query_tests quilmora_list_tests quilmora_app_tests)
cmake -S . -B build-tsan "${lean[@]}" -DQUILMORA_TSAN=ON >/dev/null
cmake --build build-tsan -j"$jobs" --target "${tsan_suites[@]}"
# Suites not built here are registered as *_NOT_BUILT; the scenario tests need the driver.
ctest --test-dir build-tsan --output-on-failure -j"$jobs" -L unit -E '_NOT_BUILT$'
step "all passed"
