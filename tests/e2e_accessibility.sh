#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# The results grid read through the accessibility bus (AT-SPI), as a screen
# reader reads it: after an Express Scan that finds three known files, the
# table gives its size, its column headers and the exact texts of its cells,
# the header copies are nowhere in the tree, rows selected with the keyboard
# show as selected there with the events a screen reader hears, and the Menu
# key opens the Edit menu.
set -euo pipefail

# A private session bus for the accessibility bus, started before the X server
# of the shared set-up so that both runs see it.
if [[ -z "${MORVANTIS_E2E_DBUS:-}" ]]; then
    MORVANTIS_E2E_DBUS=1 exec dbus-run-session -- bash "$0" "$@"
fi
source "$(dirname "$0")/support/e2e.sh" "$1"

# Files straight in /tmp (the Express Scan lists nothing else), under a name
# that no other file there has.
prefix="mvaccess$$x$RANDOM"
files=()
launcher=""
finish() {
    rm -f "${files[@]}"
    if [[ -n "$launcher" ]]; then
        kill "$launcher" 2>/dev/null || true
        wait "$launcher" 2>/dev/null || true
    fi
    cleanup
}
trap finish EXIT

export TZ=UTC LC_ALL=C.UTF-8
make_file() {
    local path="/tmp/$prefix$1"
    head -c "$2" /dev/zero >"$path"
    touch -d '2020-01-02 15:04:05' "$path"
    files+=("$path")
}
make_file " old report.tmp" 5000
make_file "b.tmp" 3000
make_file "c.tmp" 1000
chmod 444 "/tmp/${prefix}c.tmp"

write_settings <<LINES
[OneSettings]
Tips = False
FileRestrictions = True
Turbo = True
NumFiles = True
WelcomeScreen = True
gRBMessage =  0
[TwoSettings]
OlderThanTwo = True
MultiplyTwo = Current Session
MeasureTwo = 1
[ThreeSettings]
ScheduleEnable =  0
Complete = False
[PatternList]
$prefix*
[Reserved]
[DriveList]
New
[Reserved]
[DefaultExtentions]
.sys
[Reserved]
[UserExtentions]
.sys
LINES

/usr/libexec/at-spi-bus-launcher --launch-immediately >>"$work/atspi.log" 2>&1 &
launcher=$!
export QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1
"$exe" /RunNow >>"$work/program.log" 2>&1 &
running=$!

/usr/bin/python3 - "$prefix" "$(stat -f -c %S /tmp)" <<'PY' || fail "see above; program output: $(cat "$work/program.log")"
import sys, time
import pyatspi
from gi.repository import GLib

prefix, block = sys.argv[1], int(sys.argv[2])

def until(what, check, seconds=20):
    end = time.time() + seconds
    while time.time() < end:
        while GLib.MainContext.default().iteration(False):
            pass
        try:
            value = check()
            if value:
                return value
        except Exception:
            pass
        time.sleep(0.2)
    sys.exit(f"FAIL: not seen within {seconds} s: {what}")

def app():
    for a in pyatspi.Registry.getDesktop(0):
        if a is not None and a.name == "morvantis":
            return a

def descendants(node, keep):
    found = []
    for child in node:
        if child is None:
            continue
        if keep(child):
            found.append(child)
        if child.getRole() != pyatspi.ROLE_TABLE:
            found += descendants(child, keep)
    return found

program = until("the program on the accessibility bus", app)
grid = until("the results table with three rows", lambda: next(
    t for t in descendants(program, lambda o: o.getRole() == pyatspi.ROLE_TABLE)
    if t.queryTable().nRows == 3))
table = grid.queryTable()

def check(what, got, expected):
    if got != expected:
        sys.exit(f"FAIL: {what}: got {got!r}, expected {expected!r}")

check("columns", table.nColumns, 6)
headers = ["File Name", "File Size", "Allocated", "Location", "Date/Time", "Attribute"]
check("column headers", [table.getColumnHeader(c).name for c in range(6)], headers)
check("header roles", {table.getColumnHeader(c).getRole() for c in range(6)},
      {pyatspi.ROLE_TABLE_COLUMN_HEADER})
check("column descriptions", [table.getColumnDescription(c) for c in range(6)], headers)

def kb(size):
    return f"{-(-size // 1024):,} KB"

def allocated(size):
    return kb(-(-size // block) * block)

# Largest first, as the scan's closing sort leaves them.
expected = [
    [prefix + " old report.tmp", kb(5000), allocated(5000), "/tmp", "01/02/20 03:04:05 PM", ""],
    [prefix + "b.tmp", kb(3000), allocated(3000), "/tmp", "01/02/20 03:04:05 PM", ""],
    [prefix + "c.tmp", kb(1000), allocated(1000), "/tmp", "01/02/20 03:04:05 PM", "Read Only\\"],
]
for row in range(3):
    check(f"row {row + 1}", [table.getAccessibleAt(row, c).name for c in range(6)], expected[row])

copies = descendants(program, lambda o: o.getRole() == pyatspi.ROLE_PUSH_BUTTON
                     and o.name in headers)
check("header buttons outside the table", [o.name for o in copies], [])

def selected_rows():
    return [r for r in range(3) if table.isRowSelected(r)]

def key(name, modifiers=()):
    for modifier in modifiers:
        pyatspi.Registry.generateKeyboardEvent(modifier, None, pyatspi.KEY_PRESS)
    pyatspi.Registry.generateKeyboardEvent(name, None, pyatspi.KEY_SYM)
    for modifier in reversed(modifiers):
        pyatspi.Registry.generateKeyboardEvent(modifier, None, pyatspi.KEY_RELEASE)

check("selected rows after the scan", selected_rows(), [])
grid.queryComponent().grabFocus()
until("the table focused", lambda: grid.getState().contains(pyatspi.STATE_FOCUSED))
SPACE, DOWN, UP = 0x20, 0xFF54, 0xFF52
key(SPACE)
until("row 1 selected by Space", lambda: selected_rows() == [0])
# What a screen reader hears: the new row's first cell takes the focus and
# becomes selected, the old one is no longer selected.
heard = []
def hear(event):
    if event.source.getRole() == pyatspi.ROLE_TABLE_CELL:
        heard.append((event.type, event.detail1, event.source.name))
pyatspi.Registry.registerEventListener(hear, "object:state-changed:selected",
                                       "object:state-changed:focused")
key(DOWN)
until("row 2 alone selected by Down", lambda: selected_rows() == [1])
for event in [("object:state-changed:focused", 1, expected[1][0]),
              ("object:state-changed:selected", 1, expected[1][0]),
              ("object:state-changed:selected", 0, expected[0][0])]:
    until(f"the event {event}", lambda: event in heard, 5)
cell = table.getAccessibleAt(1, 0)
check("row 2 cell selected state", cell.getState().contains(pyatspi.STATE_SELECTED), True)
check("row 2 cell focused state", cell.getState().contains(pyatspi.STATE_FOCUSED), True)
check("row 1 cell selected state",
      table.getAccessibleAt(0, 0).getState().contains(pyatspi.STATE_SELECTED), False)
SHIFT_KEYCODE = 50
key(DOWN, [SHIFT_KEYCODE])
until("rows 2 and 3 selected by Shift+Down", lambda: selected_rows() == [1, 2])

def edit_menu_open():
    return any(m.getState().contains(pyatspi.STATE_SHOWING) for m in descendants(
        program, lambda o: o.getRole() == pyatspi.ROLE_POPUP_MENU
        and any(item.name == "Invert Selection" for item in o)))
MENU, ESCAPE = 0xFF67, 0xFF1B
key(MENU)
until("the Edit menu opened by the Menu key", edit_menu_open)
check("selected rows with the menu open", selected_rows(), [1, 2])
key(ESCAPE)
print("PASS")
PY
[[ ! -e "$MORVANTIS_HOME/errorlg.txt" ]] || fail "errors were reported: $(cat "$MORVANTIS_HOME/errorlg.txt")"
echo "PASS: the grid is a table to screen readers and follows the keyboard"
