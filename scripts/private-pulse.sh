# Sourced by the scripts whose programs play sound: starts a private PulseAudio with a null sink
# for this shell and its children, and stops it and removes its folder when the shell exits
# (it sets the EXIT trap).
pulse_dir="$(mktemp -d)"
export PULSE_SERVER="unix:$pulse_dir/pulse/native"
XDG_RUNTIME_DIR="$pulse_dir" pulseaudio --daemonize=no -n --load="module-null-sink sink_name=vyn_null" \
  --load=module-native-protocol-unix --exit-idle-time=-1 --disallow-exit --log-target=stderr \
  >"$pulse_dir/pulseaudio.log" 2>&1 &
pulse_pid=$!
cleanup() { kill "$pulse_pid" 2>/dev/null || true; wait "$pulse_pid" 2>/dev/null || true; rm -rf "$pulse_dir"; }
trap cleanup EXIT
for _ in $(seq 50); do [ -S "$pulse_dir/pulse/native" ] && break; sleep 0.1; done
