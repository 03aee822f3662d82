# SPDX-License-Identifier: GPL-3.0-or-later
# Shared set-up of the end-to-end scripts. Sourced with the executable's path as
# $1 by a script that runs the real program: the script is started again under
# an X server of its own (so that only its windows are counted), gets a private
# $work directory with its program directory, runtime, config and data folders,
# and the program started last (its pid in $running) is ended on the way out.

exe="$(realpath "$1")"
if [[ -z "${MORVANTIS_E2E_XVFB:-}" ]]; then
    # xvfb-run -a takes the first free display from its start number on, and
    # two scripts started at once can pick the same one: each script starts
    # its search at a number of its own.
    display=$((100 + $(basename "$0" | cksum | cut -d' ' -f1) % 450 * 2))
    MORVANTIS_E2E_XVFB=1 exec xvfb-run -a -n "$display" -s "-screen 0 1024x768x24" bash "$0" "$exe"
fi

work="$(mktemp -d)"
running=""
cleanup() {
    if [[ -n "$running" ]] && kill -0 "$running" 2>/dev/null; then
        kill "$running"
        wait "$running" 2>/dev/null || true
    fi
    rm -rf "$work"
}
trap cleanup EXIT

export MORVANTIS_HOME="$work/home"
export XDG_RUNTIME_DIR="$work/runtime"
export XDG_CONFIG_HOME="$work/config"
export XDG_DATA_HOME="$work/data"
export QT_QPA_PLATFORM=xcb
mkdir -p "$MORVANTIS_HOME" "$XDG_RUNTIME_DIR"
chmod 700 "$XDG_RUNTIME_DIR"

fail() {
    echo "FAIL: $*" >&2
    exit 1
}

# write_settings: the settings file made of the lines on standard input, each
# quoted and ended with CR LF as the program writes them.
write_settings() {
    local line
    : >"$MORVANTIS_HOME/mrvnts.cfg"
    while IFS= read -r line; do
        printf '"%s"\r\n' "$line" >>"$MORVANTIS_HOME/mrvnts.cfg"
    done
}

# wait_for CONDITION: true once the shell condition holds, within 20 seconds.
wait_for() {
    local what="$1" i
    for i in $(seq 1 100); do
        if eval "$what"; then return 0; fi
        sleep 0.2
    done
    return 1
}
