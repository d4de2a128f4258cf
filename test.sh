#!/usr/bin/env bash
# Builds Vrex and runs every test: first the unit and GUI tests built with AddressSanitizer and
# UndefinedBehaviorSanitizer, then the whole suite (unit, host and GUI tests) of the Release build,
# the host tests on a display large enough for the editor at every window scale.
# With --tsan it runs only the concurrency tests, built with ThreadSanitizer (build-tsan).
# usage: ./test.sh [--no-sanitize | --tsan]
set -euo pipefail
cd "$(dirname "$0")"
source tools/common.sh

sanitize=1
tsan=0
[ "${1:-}" = "--no-sanitize" ] && sanitize=0
[ "${1:-}" = "--tsan" ] && tsan=1

vrex_install_dependencies
export CTEST_OUTPUT_ON_FAILURE=1
xvfb=(xvfb-run -a -s "-screen 0 1920x1080x24")

if [ "$tsan" -eq 1 ]; then
    vrex_build build-tsan -DCMAKE_BUILD_TYPE=Debug -DVREX_TSAN=ON -- vrex_tests
    TSAN_OPTIONS="second_deadlock_stack=1 suppressions=$(pwd)/tools/tsan.supp" \
        "${xvfb[@]}" ctest --test-dir build-tsan -L concurrency --parallel "$(nproc)"
    exit 0
fi

if [ "$sanitize" -eq 1 ]; then
    vrex_build build-sanitize -DCMAKE_BUILD_TYPE=Debug -DVREX_SANITIZE=ON -- vrex_tests vrex_dsp_collection_tests vrex_gui_tests
    ASAN_OPTIONS=detect_leaks=1 UBSAN_OPTIONS=print_stacktrace=1 \
        "${xvfb[@]}" ctest --test-dir build-sanitize --parallel "$(nproc)"
fi

vrex_build build -DCMAKE_BUILD_TYPE=Release --
"${xvfb[@]}" ctest --test-dir build --parallel "$(nproc)" --label-exclude host
# The host tests open the plug-in's editor at window scale 2 (2200 x 1440): a display large enough for it.
xvfb-run -a -s "-screen 0 4000x3000x24" ctest --test-dir build --parallel "$(nproc)" --label-regex host
