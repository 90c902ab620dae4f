#!/usr/bin/env bash
# Builds the program and runs it on the default virtual machine (or CORVANE_ROOT /
# CORVANE_MACHINE), with the machine's tray program beside it. Arguments go to the program.
# Without a display the window is served on a virtual X display, shown through VNC on
# 127.0.0.1 only.
set -euo pipefail
cd "$(dirname "$0")"
scripts/build.sh
# Programs of one machine talk over the user's session bus; start one when there is none.
if [ -z "${DBUS_SESSION_BUS_ADDRESS:-}" ] && [ -z "${CORVANE_IN_SESSION:-}" ]; then
  CORVANE_IN_SESSION=1 exec dbus-run-session -- "$0" "$@"
fi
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
trap 'kill "${pids[@]}" 2>/dev/null || true' EXIT
if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ]; then
  # No display: a virtual one, and a VNC view of it bound to the loopback address.
  display=":$(( 90 + RANDOM % 100 ))"
  Xvfb "$display" -screen 0 1024x768x24 -nolisten tcp >/dev/null 2>&1 &
  pids+=($!)
  sleep 1
  export DISPLAY="$display"
  x11vnc -display "$display" -localhost -rfbport 5900 -forever -shared -nopw -quiet >/dev/null 2>&1 &
  pids+=($!)
  echo "No display here: the window is on $display. View it with a VNC client at 127.0.0.1:5900,"
  echo "or take a picture with: DISPLAY=$display import -window root shot.png"
fi
"$bin/corvane-tray" >/dev/null 2>&1 &
pids+=($!)
"$bin/ossndmgr" "$@"
