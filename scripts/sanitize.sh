#!/usr/bin/env bash
# Builds a sanitizer configuration in a folder of its own and runs every test there, as test.sh
# does (under a virtual display, with a fresh HOME).
# Usage: scripts/sanitize.sh thread|address [ctest args...]
#   thread   ThreadSanitizer, in build-tsan/
#   address  AddressSanitizer with LeakSanitizer and UndefinedBehaviorSanitizer, in build-asan/
# Suppressions (scripts/sanitizers/) cover only the framework's and the system libraries' own
# code; anything reported in the project's code fails the test that shows it. The tests wait for
# the program as much longer as the build runs slower (tests/CMakeLists.txt reads these flags).
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
mode="${1:-}"
shift || true

case "$mode" in
    thread)
        dir="$root/build-tsan"
        flags="-fsanitize=thread"
        ;;
    address)
        dir="$root/build-asan"
        # Recoverable checks, so that the suppressions apply; halt_on_error still ends the
        # process at the first report they do not cover.
        flags="-fsanitize=address,undefined"
        ;;
    *)
        echo "usage: $0 thread|address [ctest args...]" >&2
        exit 2
        ;;
esac

export CCACHE_BASEDIR="${CCACHE_BASEDIR:-$(dirname "$root")}"
export CCACHE_NOHASHDIR=1
export CCACHE_DIR="${CCACHE_DIR:-$HOME/.cache/ccache}"
jobs="${SANITIZE_JOBS:-$(nproc 2>/dev/null || echo 2)}"

flags="$flags -fno-omit-frame-pointer"
cmake -S "$root" -B "$dir" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DKORVANTI_BUILD_BENCH=OFF -DKORVANTI_TEST_TIMEOUT=900 \
    -DCMAKE_C_FLAGS="$flags" -DCMAKE_CXX_FLAGS="$flags" \
    -DCMAKE_EXE_LINKER_FLAGS="$flags" -DCMAKE_SHARED_LINKER_FLAGS="$flags" -DCMAKE_MODULE_LINKER_FLAGS="$flags"
cmake --build "$dir" -j "$jobs"

supp="$root/scripts/sanitizers"
# A report ends the process with a failing code, so ctest shows it on the test that made it.
export TSAN_OPTIONS="suppressions=$supp/tsan.supp second_deadlock_stack=1 history_size=4 exitcode=66 ${TSAN_OPTIONS:-}"
export ASAN_OPTIONS="detect_leaks=1 abort_on_error=0 detect_stack_use_after_return=0 ${ASAN_OPTIONS:-}"
export LSAN_OPTIONS="suppressions=$supp/lsan.supp print_suppressions=0 ${LSAN_OPTIONS:-}"
export UBSAN_OPTIONS="suppressions=$supp/ubsan.supp print_stacktrace=1 halt_on_error=1 ${UBSAN_OPTIONS:-}"

test_home="$(mktemp -d /tmp/korvanti-home-XXXXXX)"
trap 'rm -rf "$test_home"' EXIT

cd "$dir"
# -noreset: between two test cases the server can have no client; a reset then would cut off
# the next one's connection (SIGPIPE).
HOME="$test_home" xvfb-run -a -s "-screen 0 1280x1024x24 -noreset" \
    ctest --output-on-failure -j "$jobs" --timeout 900 "$@"
