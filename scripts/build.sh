#!/usr/bin/env bash
# Configures and builds everything into build/ (executables in build/bin/), with every compiler
# warning an error.
#   --sanitize   into build-sanitize/ instead, under AddressSanitizer and UndefinedBehaviorSanitizer,
#                with clang when it is installed (which also makes the fuzz targets)
#   --target T   only target T
set -euo pipefail
cd "$(dirname "$0")/.."
"$(dirname "$0")/install-deps.sh"
dir=build
options=()
targets=()
while [ $# -gt 0 ]; do
  case "$1" in
    --sanitize)
      dir=build-sanitize
      options+=(-DCORVANE_SANITIZE=ON)
      if [ ! -f "$dir/CMakeCache.txt" ] && command -v clang++ >/dev/null; then
        options+=(-DCMAKE_CXX_COMPILER="$(command -v clang++)")
      fi
      shift ;;
    --target) targets+=(--target "$2"); shift 2 ;;
    *) echo "build.sh: unknown argument $1" >&2; exit 2 ;;
  esac
done
jobs=$(nproc 2>/dev/null || echo 2)
cmake -S . -B "$dir" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCORVANE_WERROR=ON \
  ${options[@]+"${options[@]}"} >/dev/null
cmake --build "$dir" -j "$jobs" ${targets[@]+"${targets[@]}"}
