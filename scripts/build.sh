#!/usr/bin/env bash
# Configures and builds into ./build with every core (VYN_JOBS jobs when it is set), through ccache
# when it is there.
#   build.sh            everything: the program, the tests and the benchmarks (scripts/test.sh)
#   build.sh TARGET...  only those targets and what they need (scripts/run.sh: the program)
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
export CCACHE_BASEDIR="$root"
export CCACHE_DIR="${CCACHE_DIR:-$HOME/.cache/ccache}"
source "$root/scripts/build-jobs.sh"
cmake -S "$root" -B "$root/build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
if (($#)); then
  cmake --build "$root/build" --parallel "$build_jobs" --target "$@"
else
  cmake --build "$root/build" --parallel "$build_jobs"
fi
