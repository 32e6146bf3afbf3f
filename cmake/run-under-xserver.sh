#!/usr/bin/env bash
# Runs one test program on a private X server with a window manager that draws frames:
#   run-under-xserver.sh PROGRAM [ARGS...]
# Xvfb takes a free display number of its own (so parallel runs never meet), openbox manages it,
# and the program runs with QT_QPA_PLATFORM=xcb on that display (VYN_WINDOW_MANAGER_PID names the
# window manager's process) once the window manager has framed a window of its own, a probe;
# both are stopped afterwards, also when the run is interrupted. Every wait is for a state and
# bounded (VYN_XSERVER_PATIENCE seconds, default 90, for each server to come up), and the program
# itself gets VYN_XSERVER_TIMEOUT seconds (default 240). Listing the tests (--gtest_list_tests)
# needs no display and runs offscreen.
set -uo pipefail

for arg in "$@"; do
  if [[ $arg == --gtest_list_tests ]]; then QT_QPA_PLATFORM=offscreen exec "$@"; fi
done
(($#)) || { echo "usage: run-under-xserver.sh PROGRAM [ARGS...]" >&2; exit 2; }

for tool in Xvfb openbox xprop xmessage setpriv timeout; do
  command -v "$tool" >/dev/null || {
    echo "run-under-xserver: $tool is not installed (scripts/install-deps.sh installs it)" >&2
    exit 1
  }
done
patience="${VYN_XSERVER_PATIENCE:-90}"

work="$(mktemp -d "${TMPDIR:-/tmp}/vyn-xserver.XXXXXX")"
xvfb_pid=""
wm_pid=""
probe_pid=""
test_pid=""
# True while process $1 is a child of this script: a number whose process has ended may belong to
# another process by the time it is used.
ours() {
  local stat
  stat="$(cat "/proc/$1/stat" 2>/dev/null)" || return 1
  stat="${stat##*) }"
  set -- $stat
  [[ $2 == "$$" ]]
}
stop() {
  local pid
  for pid in $test_pid $probe_pid $wm_pid $xvfb_pid; do
    ours "$pid" || continue
    kill "$pid" 2>/dev/null
    # A server that does not go within two seconds is killed.
    for _ in $(seq 20); do kill -0 "$pid" 2>/dev/null || break; sleep 0.1; done
    ours "$pid" && kill -KILL "$pid" 2>/dev/null
    wait "$pid" 2>/dev/null
  done
  rm -rf "$work"
}
trap stop EXIT
trap 'exit 129' HUP
trap 'exit 130' INT
trap 'exit 143' TERM

# Polls the command until it succeeds, at most $patience seconds; false when it never did or when
# the process $1 ended meanwhile.
until_true() {
  local watched="$1" deadline=$((SECONDS + patience))
  shift
  until "$@"; do
    kill -0 "$watched" 2>/dev/null || return 1
    ((SECONDS < deadline)) || return 1
    sleep 0.05
  done
}
# What a server that did not come up wrote, and whether it still runs.
report() {
  local name="$1" pid="$2" log="$3"
  if kill -0 "$pid" 2>/dev/null; then echo "($name still runs)" >&2; else echo "($name has ended)" >&2; fi
  cat "$log" >&2
}

# Both servers die with this script even when it is killed outright (--pdeathsig).
mkfifo "$work/displayfd"
setpriv --pdeathsig KILL Xvfb -displayfd 3 -screen 0 "${VYN_XSERVER_SCREEN:-1920x1080x24}" -dpi 96 \
  -nolisten tcp -noreset 3>"$work/displayfd" >"$work/xvfb.log" 2>&1 &
xvfb_pid=$!
# Xvfb writes its display number once it accepts clients (or ends, which closes the pipe).
number=""
read -r -t "$patience" number <"$work/displayfd"
if [[ ! $number =~ ^[0-9]+$ ]]; then
  echo "run-under-xserver: Xvfb gave no display number within $patience s" >&2
  report Xvfb "$xvfb_pid" "$work/xvfb.log"
  exit 1
fi
export DISPLAY=":$number"

# openbox with its packaged settings, keeping its own files in the scratch folder.
XDG_CONFIG_HOME="$work/config" XDG_CACHE_HOME="$work/cache" XDG_DATA_HOME="$work/data" \
  setpriv --pdeathsig KILL openbox --sm-disable >"$work/openbox.log" 2>&1 &
wm_pid=$!
# The window manager names itself on the root window (_NET_SUPPORTING_WM_CHECK) before it is ready:
# a window mapped then can be lost, never shown. It lists the windows it manages (_NET_CLIENT_LIST)
# at the end of its start, and it is ready once it has framed and shown a window mapped after that,
# a probe (its state Normal, its frame extents set).
started() { xprop -root _NET_CLIENT_LIST 2>/dev/null | grep -q 'window id'; }
if ! until_true "$wm_pid" started; then
  echo "run-under-xserver: openbox did not start on $DISPLAY within $patience s" >&2
  report openbox "$wm_pid" "$work/openbox.log"
  exit 1
fi
probe="run-under-xserver probe $$"
setpriv --pdeathsig KILL xmessage -name vyn-probe -title "$probe" "$probe" >"$work/probe.log" 2>&1 &
probe_pid=$!
framed_probe() {
  local props
  props="$(xprop -name "$probe" WM_STATE _NET_FRAME_EXTENTS 2>/dev/null)" || return 1
  [[ $props == *"window state: Normal"* && $props == *"_NET_FRAME_EXTENTS(CARDINAL) = "* ]]
}
if ! until_true "$wm_pid" framed_probe; then
  echo "run-under-xserver: openbox did not frame a window on $DISPLAY within $patience s" >&2
  report openbox "$wm_pid" "$work/openbox.log"
  cat "$work/probe.log" >&2
  exit 1
fi
# The probe goes, and the window manager lets it go, before the program starts: it then manages
# no window at all.
kill "$probe_pid"
wait "$probe_pid" 2>/dev/null
probe_pid=""
no_window() { [[ "$(xprop -root _NET_CLIENT_LIST 2>/dev/null)" != *0x* ]]; }
if ! until_true "$wm_pid" no_window; then
  echo "run-under-xserver: openbox still manages its probe window within $patience s" >&2
  report openbox "$wm_pid" "$work/openbox.log"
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
# A failed run says whether the window manager was still there.
if ((status != 0)) && ! kill -0 "$wm_pid" 2>/dev/null; then
  echo "run-under-xserver: openbox ended during the run" >&2
  cat "$work/openbox.log" >&2
fi
exit "$status"
