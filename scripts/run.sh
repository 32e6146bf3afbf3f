#!/usr/bin/env bash
# Installs what is needed, builds the program and its data (not the tests or benchmarks), and
# starts it.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
bash "$root/scripts/install-deps.sh"
bash "$root/scripts/build.sh" VynTimer961
exec "$root/build/program/VynTimer961"
