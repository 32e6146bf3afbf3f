#!/usr/bin/env bash
# Installs what is needed, builds the program, its data and the track interface emulator (not the
# tests or benchmarks), and starts the program.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
bash "$root/scripts/install-deps.sh"
bash "$root/scripts/build.sh" VynTimer961 vyntrack-emulator
exec "$root/build/program/VynTimer961"
