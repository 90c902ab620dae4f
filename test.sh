#!/usr/bin/env bash
# Builds everything and runs every test (unit, process and window tests) under a private
# session bus, with the windows drawn offscreen.
set -euo pipefail
cd "$(dirname "$0")"
scripts/build.sh
export QT_QPA_PLATFORM=offscreen
# The bus is started below: a test that needs it and finds none fails instead of skipping.
export CORVANE_TEST_REQUIRE_BUS=1
export XDG_RUNTIME_DIR="${XDG_RUNTIME_DIR:-$PWD/build/test-runtime}"
mkdir -p "$XDG_RUNTIME_DIR" && chmod 700 "$XDG_RUNTIME_DIR"
cd build
dbus-run-session -- ctest --output-on-failure -j 2 "$@"
