#!/usr/bin/env bash
# Builds Vrex and runs every test, in two phases:
#  1. the sanitizer build (AddressSanitizer and UndefinedBehaviorSanitizer, build-sanitize): every
#     unit test, the DSP routine collection's tests, the GUI tests and the test runner's own check;
#  2. the Release build (build): the plug-ins, the render tool and the benchmarks, then the tests of
#     what the optimised build changes: the audio-path unit tests, the GUI tests and the host tests.
# GUI and host tests each run on a virtual display of their own, side by side.
# --no-sanitize skips phase 1 and so runs every test in Release; --sanitize-only stops after it.
# --tsan runs only the concurrency tests, built with ThreadSanitizer (build-tsan).
# Every ctest run fails when it finds no test: a phase that registered nothing has proved nothing.
# The run ends by naming each test disabled on purpose, with its reason (tests/DisabledTests.txt),
# and each test that was skipped in this run, with the reason it gave.
# usage: ./test.sh [--no-sanitize | --sanitize-only | --tsan]
set -euo pipefail
cd "$(dirname "$0")"
source tools/common.sh

mode="${1:-all}"
case "$mode" in
    all|--no-sanitize|--sanitize-only|--tsan) ;;
    *) echo "usage: ./test.sh [--no-sanitize | --sanitize-only | --tsan]" >&2; exit 2 ;;
esac

vrex_install_dependencies
export CTEST_OUTPUT_ON_FAILURE=1
xvfb=(xvfb-run -a -s "-screen 0 1920x1080x24")

# print_disabled_tests <build dir...>: the disabled entries of the given builds, each once; ctest
# names each "Name (disabled: reason) (Disabled)".
print_disabled_tests() {
    local names
    names="$(for dir in "$@"; do ctest --test-dir "$dir" -N; done |
        sed -n 's/^ *Test *#[0-9]*: \(.*\) (Disabled)$/  \1/p' | sort -u)"
    echo "Disabled tests:${names:+$'\n'}${names:- none}"
}

# clear_skipped_tests <build dir>: the runner's skip records of earlier runs, which must not stand for this one.
clear_skipped_tests() {
    find "$1" -path '*/test-reports/*' -name '*.skipped' -delete 2>/dev/null || true
}

# print_skipped_tests <build dir...>: each test skipped in the runs of the given builds, with its
# reason; the runner records them beside the entries' reports, and ctest marks their entries skipped.
print_skipped_tests() {
    local names
    names="$(for dir in "$@"; do find "$dir" -path '*/test-reports/*' -name '*.skipped' -exec cat {} + 2>/dev/null || true; done |
        sed -n 's/^\([^:]*\): \(.*\)$/  \1 (skipped: \2)/p' | sort -u)"
    echo "Skipped tests:${names:+$'\n'}${names:- none}"
}

if [ "$mode" = "--tsan" ]; then
    vrex_build build-tsan -DCMAKE_BUILD_TYPE=Debug -DVREX_TSAN=ON -- vrex_tests vrex_audio_tests
    clear_skipped_tests build-tsan
    TSAN_OPTIONS="second_deadlock_stack=1 suppressions=$(pwd)/tools/tsan.supp" \
        "${xvfb[@]}" ctest --test-dir build-tsan -L concurrency --parallel "$(nproc)" --no-tests=error
    print_disabled_tests build-tsan
    print_skipped_tests build-tsan
    exit 0
fi

if [ "$mode" != "--no-sanitize" ]; then
    vrex_build build-sanitize -DCMAKE_BUILD_TYPE=Debug -DVREX_SANITIZE=ON -- \
        vrex_tests vrex_audio_tests vrex_dsp_collection_tests vrex_gui_tests vrex_harness_fixture_tests
    clear_skipped_tests build-sanitize
    ASAN_OPTIONS=detect_leaks=1 UBSAN_OPTIONS=print_stacktrace=1 \
        "${xvfb[@]}" ctest --test-dir build-sanitize --parallel "$(nproc)" --no-tests=error
    if [ "$mode" = "--sanitize-only" ]; then
        print_disabled_tests build-sanitize
        print_skipped_tests build-sanitize
        exit 0
    fi

    vrex_build build -DCMAKE_BUILD_TYPE=Release -- \
        Vrex_VST3 Vrex_VST Vrex_Standalone vrex-render vrex_benchmarks \
        vrex_audio_tests vrex_gui_tests vrex_host_tests
    # The tests of the binaries built above; the others ran in the sanitizer build (a binary not
    # built here stands in ctest as one placeholder without a label).
    clear_skipped_tests build
    "${xvfb[@]}" ctest --test-dir build --parallel "$(nproc)" --no-tests=error \
        --label-regex '^(unit|concurrency|gui|host)$'
    print_disabled_tests build-sanitize build
    print_skipped_tests build-sanitize build
else
    vrex_build build -DCMAKE_BUILD_TYPE=Release --
    clear_skipped_tests build
    "${xvfb[@]}" ctest --test-dir build --parallel "$(nproc)" --no-tests=error
    print_disabled_tests build
    print_skipped_tests build
fi
