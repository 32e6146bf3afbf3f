#!/usr/bin/env bash
# Builds the program and every test with clang under AddressSanitizer (with its leak check) and
# UndefinedBehaviorSanitizer into ./build-asan, apart from ./build, and runs the whole suite
# there as scripts/test.sh does. A finding fails the test that made it. Not part of
# scripts/test.sh: the build takes a long time.
#   ctest arguments may follow (e.g. -R ResizeLoader); VYN_JOBS sets the number of build jobs
#   (default: one a core), as for scripts/build.sh.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
build="$root/build-asan"
bash "$root/scripts/install-deps.sh"
export CCACHE_BASEDIR="$root"
export CCACHE_DIR="${CCACHE_DIR:-$HOME/.cache/ccache}"
source "$root/scripts/build-jobs.sh"
cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_CXX_COMPILER=clang++ \
  -DVYN_SANITIZE=ON -DVYN_BUILD_BENCHMARKS=OFF >/dev/null
cmake --build "$build" --parallel "$build_jobs"

source "$root/scripts/private-pulse.sh"
export XDG_RUNTIME_DIR="$pulse_dir"
export QT_QPA_PLATFORM=offscreen
cd "$build"
ctest --output-on-failure --parallel "$(nproc)" --timeout 600 "$@"
