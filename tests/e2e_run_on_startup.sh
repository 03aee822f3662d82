#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Run on Startup end to end: the program closed with the box stored ticked
# leaves one valid autostart entry; starting the entry's Exec= line runs the
# chosen scan (Express) at once; closed with the box stored clear, the program
# removes the entry again.
set -euo pipefail

source "$(dirname "$0")/support/e2e.sh" "$1"
autostart="$XDG_CONFIG_HOME/autostart"

# The settings file of a fresh start with Run on Startup stored as $1 and the
# Express Scan chosen.
write_config() {
    local box="$1"
    write_settings <<LINES
[OneSettings]
Tips = True
FileRestrictions = True
Turbo = True
NumFiles = True
WelcomeScreen = False
gRBMessage =  0
[TwoSettings]
OlderThanTwo = True
MultiplyTwo = Current Session
MeasureTwo = 1
[ThreeSettings]
ScheduleEnable =  $box
Complete = False
[PatternList]
*.tmp
*.chk
[Reserved]
[DriveList]
New
[Reserved]
[DefaultExtentions]
.sys
.exe
[Reserved]
[UserExtentions]
.sys
.exe
LINES
}

main_window() {
    xwininfo -root -tree | awk '/"Morvantis Ver 2.5"/ {print $1; exit}'
}

# Closes the main window as the window manager's close button does.
close_main_window() {
    python3 - "$1" <<'PY'
import ctypes, sys
x11 = ctypes.CDLL("libX11.so.6")
x11.XOpenDisplay.restype = ctypes.c_void_p
x11.XOpenDisplay.argtypes = [ctypes.c_char_p]
x11.XInternAtom.restype = ctypes.c_ulong
x11.XInternAtom.argtypes = [ctypes.c_void_p, ctypes.c_char_p, ctypes.c_int]
x11.XFlush.argtypes = [ctypes.c_void_p]
x11.XCloseDisplay.argtypes = [ctypes.c_void_p]

class ClientMessage(ctypes.Structure):
    _fields_ = [("type", ctypes.c_int), ("serial", ctypes.c_ulong),
                ("send_event", ctypes.c_int), ("display", ctypes.c_void_p),
                ("window", ctypes.c_ulong), ("message_type", ctypes.c_ulong),
                ("format", ctypes.c_int), ("data", ctypes.c_long * 5)]

class Event(ctypes.Union):
    _fields_ = [("xclient", ClientMessage), ("pad", ctypes.c_long * 24)]

x11.XSendEvent.argtypes = [ctypes.c_void_p, ctypes.c_ulong, ctypes.c_int, ctypes.c_long,
                           ctypes.POINTER(Event)]
display = x11.XOpenDisplay(None)
if not display:
    sys.exit("cannot open the display")
event = Event()
event.xclient.type = 33  # ClientMessage
event.xclient.window = int(sys.argv[1], 16)
event.xclient.message_type = x11.XInternAtom(display, b"WM_PROTOCOLS", 0)
event.xclient.format = 32
event.xclient.data[0] = x11.XInternAtom(display, b"WM_DELETE_WINDOW", 0)
x11.XSendEvent(display, event.xclient.window, 0, 0, ctypes.byref(event))
x11.XFlush(display)
x11.XCloseDisplay(display)
PY
}

# Starts the command, waits for its main window, lets $2 hold, closes the window
# and waits for the program to end.
run_and_close() {
    local condition="$2" window
    "${@:3}" >>"$work/program.log" 2>&1 &
    running=$!
    wait_for '[[ -n "$(main_window)" ]]' || fail "$1: no main window"
    wait_for "$condition" || fail "$1: not seen: $condition"
    window="$(main_window)"
    close_main_window "$window"
    wait_for '! kill -0 "$running" 2>/dev/null' || fail "$1: the program did not end when closed"
    wait "$running" || fail "$1: the program ended with status $?"
    running=""
}

entries() {
    find "$autostart" -maxdepth 1 -iname 'mrv32st.*' 2>/dev/null | sort
}

write_config 1
run_and_close "first start" true "$exe"
[[ "$(entries)" == "$autostart/Mrv32St.desktop" ]] ||
    fail "expected exactly one entry, found: $(entries | tr '\n' ' ')"
desktop-file-validate "$autostart/Mrv32St.desktop" || fail "the entry is not a valid desktop file"

exec_line="$(sed -n 's/^Exec=//p' "$autostart/Mrv32St.desktop")"
mapfile -t command < <(python3 -c 'import shlex, sys; print("\n".join(shlex.split(sys.argv[1])))' \
    "$exec_line")
[[ "${command[-1]}" == "/RunNow" ]] || fail "the entry does not start the program with /RunNow"

# The scan run writes "Express Scan begun." to the activity log. A build that
# holds no such text has no scan run yet: that part is skipped, visibly.
if LC_ALL=C grep -a -q -e 'Express Scan begun\.' "$exe" ||
    LC_ALL=C grep -a -q -P 'E\x00x\x00p\x00r\x00e\x00s\x00s\x00 \x00S\x00c\x00a\x00n\x00 \x00b\x00e\x00g\x00u\x00n\x00' "$exe"; then
    has_scan=1
else
    has_scan=0
fi
log="$MORVANTIS_HOME/mrvntslg.txt"
if [[ "$has_scan" -eq 1 ]]; then
    run_and_close "start at log-on" "grep -q 'Express Scan begun\.' '$log' 2>/dev/null" "${command[@]}"
    grep -q 'Complete Disk Scan begun\.' "$log" && fail "a Complete Scan ran instead of the Express Scan"
else
    run_and_close "start at log-on" true "${command[@]}"
fi
[[ "$(entries)" == "$autostart/Mrv32St.desktop" ]] || fail "the entry went while the box is ticked"

write_config 0
run_and_close "box cleared" true "$exe"
[[ -z "$(entries)" ]] || fail "entries left with the box clear: $(entries | tr '\n' ' ')"
[[ ! -e "$MORVANTIS_HOME/errorlg.txt" ]] || fail "errors were reported: $(cat "$MORVANTIS_HOME/errorlg.txt")"

if [[ "$has_scan" -eq 0 ]]; then
    echo "SKIP: the entry starts the program, but this build has no scan run to check" >&2
    exit 77
fi
echo "PASS: the entry runs the Express Scan; the cleared box removes it"
