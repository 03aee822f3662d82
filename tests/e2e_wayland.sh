#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# The program on Wayland: under a headless Weston of its own, the main window
# comes up (its toplevel is titled and configured), and a second start hands
# its request to the first and ends. The first then opens its Run menu. Weston
# offers no xdg-activation, so no client can raise or focus a window there: the
# window stays where it is, as Wayland wants it.
set -euo pipefail

exe="$(realpath "$1")"
work="$(mktemp -d)"
weston_pid=""
running=""
cleanup() {
    for pid in $running $weston_pid; do
        kill "$pid" 2>/dev/null || true
        wait "$pid" 2>/dev/null || true
    done
    rm -rf "$work"
}
trap cleanup EXIT
fail() {
    echo "FAIL: $*" >&2
    exit 1
}
wait_for() {
    local i
    for i in $(seq 1 100); do
        if eval "$1"; then return 0; fi
        sleep 0.2
    done
    return 1
}

export XDG_RUNTIME_DIR="$work/runtime"
export MORVANTIS_HOME="$work/home"
export XDG_CONFIG_HOME="$work/config"
export XDG_DATA_HOME="$work/data"
mkdir -p "$XDG_RUNTIME_DIR" "$MORVANTIS_HOME"
chmod 700 "$XDG_RUNTIME_DIR"
unset DISPLAY

weston --backend=headless-backend.so --socket=wayland-mv --idle-time=0 --no-config \
    >"$work/weston.log" 2>&1 &
weston_pid=$!
wait_for '[[ -S "$XDG_RUNTIME_DIR/wayland-mv" ]]' ||
    fail "Weston did not start: $(cat "$work/weston.log")"
export WAYLAND_DISPLAY=wayland-mv
export QT_QPA_PLATFORM=wayland

# The client's side of the protocol, as libwayland logs it.
WAYLAND_DEBUG=client "$exe" >"$work/first.log" 2>&1 &
running=$!
wait_for 'grep -q "xdg_toplevel@[0-9]*\.set_title(\"Morvantis Ver 2.5\")" "$work/first.log"' ||
    fail "no main window: $(grep -v '^\[' "$work/first.log" | head -n 20)"
wait_for 'grep -q "xdg_surface@[0-9]*\.ack_configure" "$work/first.log"' ||
    fail "the compositor never configured the main window"
grep -q 'set_app_id("morvantis")' "$work/first.log" ||
    fail "the window's app id does not name morvantis.desktop"
toplevels=$(grep -c 'get_toplevel(' "$work/first.log")

timeout 20 "$exe" >"$work/second.log" 2>&1 || fail "the second start failed (exit $?)"
kill -0 "$running" 2>/dev/null || fail "the first instance ended"
wait_for '[[ $(grep -c "get_toplevel(\|get_popup(" "$work/first.log") -gt $toplevels ]]' ||
    fail "the first instance did not open its Run menu"

echo "PASS: the window came up under Weston; a second start opened the first one's Run menu"
