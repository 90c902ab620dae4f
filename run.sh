#!/usr/bin/env bash
# Builds the program and runs it on the default virtual machine (or CORVANE_ROOT /
# CORVANE_MACHINE), with the machine's tray program beside it. Arguments go to the program.
# Without a display the window is served on a virtual X display, shown through VNC on
# 127.0.0.1 only.
set -euo pipefail
cd "$(dirname "$0")"
# Programs of one machine talk over the user's session bus; start one when there is none (before
# building, so the build runs once).
if [ -z "${DBUS_SESSION_BUS_ADDRESS:-}" ] && [ -z "${CORVANE_IN_SESSION:-}" ]; then
  CORVANE_IN_SESSION=1 exec dbus-run-session -- "$0" "$@"
fi
scripts/build.sh
bin="$PWD/build/bin"
export XDG_RUNTIME_DIR="${XDG_RUNTIME_DIR:-$PWD/build/runtime}"
mkdir -p "$XDG_RUNTIME_DIR" && chmod 700 "$XDG_RUNTIME_DIR"
profile="${CORVANE_MACHINE:-hd-m16-intel-e204}"
if [ -z "${CORVANE_ROOT:-}" ]; then
  export CORVANE_ROOT="${XDG_DATA_HOME:-$HOME/.local/share}/corvane/$(basename "$profile" .json)"
fi
[ -f "$CORVANE_ROOT/machine.json" ] || "$bin/cvmachine" create "$profile" --root "$CORVANE_ROOT" >/dev/null
echo "Machine: $CORVANE_ROOT"
pids=()
scratch="$(mktemp -d)"
trap 'kill "${pids[@]}" 2>/dev/null || true; rm -rf "$scratch"' EXIT

# Waits up to 10 s for a line matching $2 in file $1 while process $3 lives; prints the line.
wait_for_line() {
  for _ in $(seq 100); do
    if grep -m1 -E "$2" "$1" 2>/dev/null; then return 0; fi
    kill -0 "$3" 2>/dev/null || return 1
    sleep 0.1
  done
  return 1
}

if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ]; then
  # No display: a virtual one on a display number the X server finds free itself, and a VNC view
  # of it bound to the loopback address, on the port the VNC server really took.
  Xvfb -displayfd 3 -screen 0 1024x768x24 -nolisten tcp 3>"$scratch/display" >/dev/null 2>&1 &
  pids+=($!)
  number="$(wait_for_line "$scratch/display" '^[0-9]+$' "$!")" || {
    echo "The virtual display (Xvfb) did not start." >&2
    exit 1
  }
  display=":$number"
  export DISPLAY="$display"
  x11vnc -display "$display" -localhost -autoport 5900 -forever -shared -nopw -quiet \
    >"$scratch/vnc" 2>/dev/null &
  pids+=($!)
  port="$(wait_for_line "$scratch/vnc" '^PORT=[0-9]+$' "$!")" || {
    echo "The VNC server (x11vnc) did not start." >&2
    exit 1
  }
  port="${port#PORT=}"
  echo "No display here: the window is on $display. View it with a VNC client at 127.0.0.1:$port,"
  echo "from another machine through an SSH tunnel first:"
  echo "  ssh -N -L $port:127.0.0.1:$port ${USER:-$(id -un)}@$(hostname -f 2>/dev/null || hostname)"
  echo "or take a picture with: DISPLAY=$display import -window root shot.png"
fi
"$bin/corvane-tray" >/dev/null 2>&1 &
pids+=($!)
"$bin/ossndmgr" "$@"
