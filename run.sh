#!/usr/bin/env bash
# Builds the program and runs it on the default virtual machine (or CORVANE_ROOT /
# CORVANE_MACHINE). Arguments go to the program. Without a display the window is served on a
# virtual X display, shown through VNC on 127.0.0.1 only.
set -euo pipefail
cd "$(dirname "$0")"
scripts/build.sh
bin="$PWD/build/bin"
export XDG_RUNTIME_DIR="${XDG_RUNTIME_DIR:-$PWD/build/runtime}"
mkdir -p "$XDG_RUNTIME_DIR" && chmod 700 "$XDG_RUNTIME_DIR"
if [ -z "${CORVANE_ROOT:-}" ]; then
  profile="${CORVANE_MACHINE:-hd-m16-intel-e204}"
  export CORVANE_ROOT="${XDG_DATA_HOME:-$HOME/.local/share}/corvane/$(basename "$profile" .json)"
fi
[ -f "$CORVANE_ROOT/machine.json" ] || "$bin/cvmachine" create "${CORVANE_MACHINE:-hd-m16-intel-e204}" --root "$CORVANE_ROOT" >/dev/null
echo "Machine: $CORVANE_ROOT"
if [ -n "${DISPLAY:-}" ] || [ -n "${WAYLAND_DISPLAY:-}" ]; then
  exec "$bin/ossndmgr" "$@"
fi
# No display: a virtual one, and a VNC view of it bound to the loopback address.
display=":$(( 90 + RANDOM % 100 ))"
Xvfb "$display" -screen 0 1024x768x24 -nolisten tcp >/dev/null 2>&1 &
xvfb=$!
trap 'kill $xvfb ${vnc:-} 2>/dev/null || true' EXIT
sleep 1
export DISPLAY="$display"
port=5900
x11vnc -display "$display" -localhost -rfbport "$port" -forever -shared -nopw -quiet >/dev/null 2>&1 &
vnc=$!
echo "No display here: the window is on $display. View it with a VNC client at 127.0.0.1:$port,"
echo "or take a picture with: DISPLAY=$display import -window root shot.png"
"$bin/ossndmgr" "$@"
