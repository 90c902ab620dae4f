#!/usr/bin/env bash
# Builds everything and runs every test (unit, process and window tests, and each fuzz target for
# a few seconds) under a private session bus, with the windows drawn offscreen.
#   ./test.sh [--sanitize] [ctest arguments...]
# --sanitize builds into build-sanitize/ under AddressSanitizer and UndefinedBehaviorSanitizer and
# runs the same tests there, stopping a test at its first memory error or undefined behaviour.
set -euo pipefail
cd "$(dirname "$0")"
build=build
if [ "${1:-}" = "--sanitize" ]; then
  shift
  build=build-sanitize
  scripts/build.sh --sanitize
  # intercept_tls_get_addr=0: this clang's leak checker misreads the dynamic TLS of libraries
  # loaded later (the X and accessibility plugins) and crashes at exit after the test has passed.
  export ASAN_OPTIONS="halt_on_error=1:detect_leaks=1:allocator_may_return_null=1:intercept_tls_get_addr=0"
  export UBSAN_OPTIONS="halt_on_error=1:print_stacktrace=1"
  export LSAN_OPTIONS="suppressions=$PWD/tests/sanitize/lsan.supp:print_suppressions=0"
else
  scripts/build.sh
fi
export QT_QPA_PLATFORM=offscreen
# The bus is started below: a test that needs it and finds none fails instead of skipping.
export CORVANE_TEST_REQUIRE_BUS=1
export XDG_RUNTIME_DIR="${XDG_RUNTIME_DIR:-$PWD/$build/test-runtime}"
mkdir -p "$XDG_RUNTIME_DIR" && chmod 700 "$XDG_RUNTIME_DIR"
cd "$build"
dbus-run-session -- ctest --output-on-failure -j 2 "$@"
