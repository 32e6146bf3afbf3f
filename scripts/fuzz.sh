#!/usr/bin/env bash
# Builds the fuzz targets with clang (AddressSanitizer, UndefinedBehaviorSanitizer) into
# ./build-fuzz and runs every target it finds for a bounded time, all at once. Fails on any
# finding; the input that caused it is kept in build-fuzz/findings/ (put it in
# fuzz/regressions/<target>/ so the regular tests replay it).
#   VYN_FUZZ_SECONDS  time per target (default 20)
#   VYN_JOBS          build jobs (default: one a core)
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
seconds="${VYN_FUZZ_SECONDS:-20}"
build="$root/build-fuzz"
export CCACHE_BASEDIR="$root"
export CCACHE_DIR="${CCACHE_DIR:-$HOME/.cache/ccache}"
source "$root/scripts/build-jobs.sh"
cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_CXX_COMPILER=clang++ \
  -DVYN_BUILD_FUZZERS=ON >/dev/null
cmake --build "$build" --parallel "$build_jobs"

work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
mkdir -p "$build/findings"
names=()
pids=()
for fuzzer in "$build"/fuzzers/fuzz_*; do
  [ -x "$fuzzer" ] || continue
  name="$(basename "$fuzzer")"
  mkdir -p "$work/$name"
  for seeds in "$root/fuzz/corpus/$name" "$root/fuzz/regressions/$name"; do
    if [ -d "$seeds" ]; then cp -r "$seeds/." "$work/$name/"; fi
  done
  "$fuzzer" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 -print_final_stats=1 \
    -artifact_prefix="$build/findings/$name-" "$work/$name" >"$work/$name.log" 2>&1 &
  names+=("$name")
  pids+=($!)
done
if ((${#names[@]} == 0)); then
  echo "fuzz: no fuzz targets were built" >&2
  exit 1
fi
status=0
for i in "${!names[@]}"; do
  if wait "${pids[$i]}"; then
    echo "fuzz: ${names[$i]}: $(grep -m1 -o 'stat::number_of_executed_units: *[0-9]*' "$work/${names[$i]}.log" | grep -o '[0-9]*$') runs, no finding"
  else
    echo "fuzz: ${names[$i]}: FINDING (input kept in $build/findings/)" >&2
    tail -n 60 "$work/${names[$i]}.log" >&2
    status=1
  fi
done
exit "$status"
