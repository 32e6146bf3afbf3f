#!/usr/bin/env bash
# Measures the program's start-up time (bench/startup_bench.cpp) with a silent sound server of its
# own, as the program shows a message when it finds no sound output. Run after a build.
set -euo pipefail
cd "$(dirname "$0")/.."
source scripts/private-pulse.sh
./build/bench/bench_startup "$@"
