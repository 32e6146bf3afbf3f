#!/usr/bin/env bash
# Installs what is needed, builds, and runs every test under CTest.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
bash "$root/scripts/install-deps.sh"
# The folder order and the settings' one writer first: each fails in a second, before the build.
bash "$root/scripts/check-folder-order.sh"
bash "$root/scripts/check-settings-writers.sh"
bash "$root/scripts/build.sh"

# Fuzz targets first (built apart with clang), so that CTest's summary closes the output.
fuzz_status=0
bash "$root/scripts/fuzz.sh" || fuzz_status=$?

# Sound tests need a sound server: a private PulseAudio with a null sink, stopped afterwards. Its
# folder is the tests' runtime folder too.
source "$root/scripts/private-pulse.sh"
export XDG_RUNTIME_DIR="$pulse_dir"

export QT_QPA_PLATFORM=offscreen
cd "$root/build"
ctest --output-on-failure --parallel "$(nproc)" --timeout 300
exit "$fuzz_status"
