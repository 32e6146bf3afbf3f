#!/usr/bin/env bash
# Runs one test program on a private X server with a window manager that draws frames:
#   run-under-xserver.sh PROGRAM [ARGS...]
# Xvfb takes a free display number of its own (so parallel runs never meet), openbox manages it,
# and the program runs with QT_QPA_PLATFORM=xcb on that display (VYN_WINDOW_MANAGER_PID names the
# window manager's process); both are stopped afterwards,
# also when the run is interrupted. Every wait is bounded, and the program itself gets
# VYN_XSERVER_TIMEOUT seconds (default 240). Listing the tests (--gtest_list_tests) needs no
# display and runs offscreen.
set -uo pipefail

for arg in "$@"; do
  if [[ $arg == --gtest_list_tests ]]; then QT_QPA_PLATFORM=offscreen exec "$@"; fi
done
(($#)) || { echo "usage: run-under-xserver.sh PROGRAM [ARGS...]" >&2; exit 2; }

for tool in Xvfb openbox xprop setpriv timeout; do
  command -v "$tool" >/dev/null || {
    echo "run-under-xserver: $tool is not installed (scripts/install-deps.sh installs it)" >&2
    exit 1
  }
done

work="$(mktemp -d "${TMPDIR:-/tmp}/vyn-xserver.XXXXXX")"
xvfb_pid=""
wm_pid=""
test_pid=""
stop() {
  local pid
  for pid in $test_pid $wm_pid $xvfb_pid; do
    kill "$pid" 2>/dev/null || continue
    # A server that does not go within two seconds is killed.
    for _ in $(seq 20); do kill -0 "$pid" 2>/dev/null || break; sleep 0.1; done
    kill -KILL "$pid" 2>/dev/null
    wait "$pid" 2>/dev/null
  done
  rm -rf "$work"
}
trap stop EXIT
trap 'exit 129' HUP
trap 'exit 130' INT
trap 'exit 143' TERM

# Both servers die with this script even when it is killed outright (--pdeathsig).
mkfifo "$work/displayfd"
setpriv --pdeathsig KILL Xvfb -displayfd 3 -screen 0 "${VYN_XSERVER_SCREEN:-1920x1080x24}" -dpi 96 \
  -nolisten tcp -noreset 3>"$work/displayfd" >"$work/xvfb.log" 2>&1 &
xvfb_pid=$!
# Xvfb writes its display number once it accepts clients.
number=""
read -r -t 20 number <"$work/displayfd"
if [[ ! $number =~ ^[0-9]+$ ]]; then
  echo "run-under-xserver: Xvfb did not start" >&2
  cat "$work/xvfb.log" >&2
  exit 1
fi
export DISPLAY=":$number"

# openbox with its packaged settings, keeping its own files in the scratch folder.
XDG_CONFIG_HOME="$work/config" XDG_CACHE_HOME="$work/cache" XDG_DATA_HOME="$work/data" \
  setpriv --pdeathsig KILL openbox --sm-disable >"$work/openbox.log" 2>&1 &
wm_pid=$!
# The window manager is up once it names itself on the root window.
wm_up=0
for _ in $(seq 200); do
  if xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id'; then wm_up=1; break; fi
  kill -0 "$wm_pid" 2>/dev/null || break
  sleep 0.05
done
if ((!wm_up)); then
  echo "run-under-xserver: openbox did not start on $DISPLAY" >&2
  cat "$work/openbox.log" >&2
  exit 1
fi

unset WAYLAND_DISPLAY
export QT_QPA_PLATFORM=xcb
# A test may hold the window manager up for a while (as a busy machine would) by this number.
export VYN_WINDOW_MANAGER_PID="$wm_pid"
# In the background, so that a signal to this script is handled at once.
setpriv --pdeathsig TERM timeout --kill-after=5 "${VYN_XSERVER_TIMEOUT:-240}" "$@" &
test_pid=$!
wait "$test_pid"
status=$?
test_pid=""
((status == 124)) && echo "run-under-xserver: the program ran longer than ${VYN_XSERVER_TIMEOUT:-240} s" >&2
exit "$status"
