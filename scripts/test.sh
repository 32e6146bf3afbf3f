#!/usr/bin/env bash
# Installs what is needed, builds, and runs every test under CTest.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
bash "$root/scripts/install-deps.sh"
# The folder order first: a wrong include fails in a second, before the build.
bash "$root/scripts/check-folder-order.sh"
bash "$root/scripts/build.sh"

# Fuzz targets first (built apart with clang), so that CTest's summary closes the output.
fuzz_status=0
bash "$root/scripts/fuzz.sh" || fuzz_status=$?

# Sound tests need a sound server: a private PulseAudio with a null sink, stopped afterwards.
pulse_dir="$(mktemp -d)"
export XDG_RUNTIME_DIR="$pulse_dir"
export PULSE_SERVER="unix:$pulse_dir/pulse/native"
pulseaudio --daemonize=no -n --load="module-null-sink sink_name=vyn_null" --load=module-native-protocol-unix \
  --exit-idle-time=-1 --disallow-exit --log-target=stderr >"$pulse_dir/pulseaudio.log" 2>&1 &
pulse_pid=$!
cleanup() { kill "$pulse_pid" 2>/dev/null || true; wait "$pulse_pid" 2>/dev/null || true; rm -rf "$pulse_dir"; }
trap cleanup EXIT
for _ in $(seq 50); do [ -S "$pulse_dir/pulse/native" ] && break; sleep 0.1; done

export QT_QPA_PLATFORM=offscreen
cd "$root/build"
ctest --output-on-failure --parallel "$(nproc)" --timeout 300
exit "$fuzz_status"
