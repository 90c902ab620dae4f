#!/usr/bin/env bash
# Runs the fuzz targets (tests/fuzz) for a while each and reports how many inputs each tried.
#
#   scripts/fuzz.sh [--seconds N] [--bin DIR] [--work DIR] [--jobs N] [TARGET...]
#
# TARGET names a target without its fuzz_ prefix (wave_reader, registry_values, ...); all of them
# when none is named. --seconds is the time per target (600 by default). Without --bin the targets
# are built first in build-sanitize/ (clang, with the sanitizers). What a target learns is kept in
# WORK/corpus/<target>/ (build-sanitize/fuzz-work by default) and grows from run to run; the
# committed seeds in tests/fuzz/corpus/<target>/ are read, never written. An input that fails is
# saved in WORK/findings/ and the script ends non-zero.
set -euo pipefail
source_dir="$(cd "$(dirname "$0")/.." && pwd)"
seconds=600
bin=""
work=""
jobs=1
targets=()
while [ $# -gt 0 ]; do
  case "$1" in
    --seconds) seconds="$2"; shift 2 ;;
    --bin) bin="$2"; shift 2 ;;
    --work) work="$2"; shift 2 ;;
    --jobs) jobs="$2"; shift 2 ;;
    -h|--help) sed -n '2,12p' "$0" | sed 's/^# \{0,1\}//'; exit 0 ;;
    -*) echo "fuzz.sh: unknown option $1" >&2; exit 2 ;;
    *) targets+=("$1"); shift ;;
  esac
done

if [ -z "$bin" ]; then
  "$source_dir/scripts/build.sh" --sanitize --target corvane_fuzzers
  bin="$source_dir/build-sanitize/bin"
  work="${work:-$source_dir/build-sanitize/fuzz-work}"
fi
work="${work:-$(dirname "$bin")/fuzz-work}"
if [ ${#targets[@]} -eq 0 ]; then
  for f in "$bin"/fuzz_*; do targets+=("$(basename "$f" | sed 's/^fuzz_//')"); done
fi

# Stop at the first fault of any kind; leaks that only third-party libraries make are listed.
# (intercept_tls_get_addr=0: see test.sh)
export ASAN_OPTIONS="${ASAN_OPTIONS:-halt_on_error=1:detect_leaks=1:allocator_may_return_null=1:intercept_tls_get_addr=0}"
export UBSAN_OPTIONS="${UBSAN_OPTIONS:-halt_on_error=1:print_stacktrace=1}"
export LSAN_OPTIONS="${LSAN_OPTIONS:-suppressions=$source_dir/tests/sanitize/lsan.supp:print_suppressions=0}"
export QT_QPA_PLATFORM="${QT_QPA_PLATFORM:-offscreen}"
export CORVANE_CLOCK="${CORVANE_CLOCK:-fast}"
# The machines the targets make live in memory when the host offers it.
if [ -z "${TMPDIR:-}" ] && [ -d /dev/shm ] && [ -w /dev/shm ]; then export TMPDIR=/dev/shm; fi

status=0
for t in "${targets[@]}"; do
  exe="$bin/fuzz_$t"
  seeds="$source_dir/tests/fuzz/corpus/$t"
  if [ ! -x "$exe" ]; then echo "fuzz.sh: no target $exe" >&2; status=1; continue; fi
  mkdir -p "$work/corpus/$t" "$work/findings"
  log="$work/$t.log"
  parallel=()
  if [ "$jobs" -gt 1 ]; then parallel=(-fork="$jobs"); fi
  set +e
  "$exe" -max_total_time="$seconds" -timeout=60 -rss_limit_mb=4096 -print_final_stats=1 \
    ${parallel[@]+"${parallel[@]}"} -artifact_prefix="$work/findings/$t-" \
    "$work/corpus/$t" "$seeds" >"$log" 2>&1
  result=$?
  set -e
  runs=$(grep -o 'stat::number_of_executed_units: *[0-9]*' "$log" | awk '{s += $2} END {print s + 0}')
  if [ "$runs" -eq 0 ]; then # forked runs report only their running count
    runs=$(grep -o '^#[0-9]*' "$log" | tail -1 | tr -d '#')
  fi
  if [ "$result" -eq 0 ]; then
    echo "fuzz_$t: $runs inputs in ${seconds}s, no finding"
  else
    echo "fuzz_$t: FAILED after $runs inputs (exit $result); log $log"
    grep -E 'ERROR|SUMMARY|runtime error|Test unit written|==[0-9]+==' "$log" | head -20 || true
    status=1
  fi
done
exit $status
