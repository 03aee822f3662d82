#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Idle connections to the single-instance socket until the first instance has
# no descriptor left: it neither spins nor stops answering. Its processor time
# over two seconds of the flood is printed; a proper second start afterwards is
# answered (the first instance opens its Run menu) and ends.
set -euo pipefail

source "$(dirname "$0")/support/e2e.sh" "$1"

viewable_windows() {
    local count=0 id
    for id in $(xwininfo -root -children | awk '/^ +0x/ {print $1}'); do
        if xwininfo -id "$id" 2>/dev/null | grep -q "Map State: IsViewable"; then
            count=$((count + 1))
        fi
    done
    echo "$count"
}

# Processor time of a process in clock ticks, user and system together.
cpu_ticks() {
    awk '{print $14 + $15}' "/proc/$1/stat"
}

window="$(dirname "$exe")/morvantis-window"
prlimit --nofile=128 "$window" >"$work/first.log" 2>&1 &
running=$!
wait_for '[[ "$(viewable_windows)" -ge 1 ]]' || fail "the first start shows no window"
socket=""
wait_for 'socket=$(find "$XDG_RUNTIME_DIR" -maxdepth 1 -name "morvantis-*" -type s | head -n 1); [[ -n "$socket" ]]' ||
    fail "the first instance does not listen"
before=$(viewable_windows)

# Peers that connect and say nothing, held until standard input closes.
coproc PEERS {
    python3 -c '
import socket, sys
peers = []
for _ in range(400):
    s = socket.socket(socket.AF_UNIX, socket.SOCK_STREAM)
    s.connect(sys.argv[1])
    peers.append(s)
print(len(peers), flush=True)
sys.stdin.read()
' "$socket"
}
read -r -u "${PEERS[0]}" connected
[[ "$connected" -eq 400 ]] || fail "only $connected peers connected"
wait_for '[[ $(ls "/proc/$running/fd" | wc -l) -ge 120 ]]' ||
    fail "the first instance never ran out of descriptors ($(ls "/proc/$running/fd" | wc -l) open)"

start=$(cpu_ticks "$running")
sleep 2
used=$(($(cpu_ticks "$running") - start))
ticks=$(getconf CLK_TCK)
echo "processor time of the first instance over 2 s of the flood: $((used * 1000 / ticks)) ms"
# A spinning listener takes the whole two seconds.
[[ $((used * 1000 / ticks)) -lt 400 ]] || fail "the first instance spins ($used ticks in 2 s)"

exec {PEERS[1]}>&-
wait "$PEERS_PID" 2>/dev/null || true
timeout 20 "$exe" >"$work/second.log" 2>&1 || fail "the second start failed (exit $?)"
kill -0 "$running" 2>/dev/null || fail "the first instance ended"
wait_for '[[ "$(viewable_windows)" -gt "$before" ]]' ||
    fail "the first instance did not answer the second start"

echo "PASS: the flooded first instance stayed idle and answered a later start"
