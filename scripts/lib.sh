# SPDX-License-Identifier: GPL-3.0-or-later
# Shared set-up for scripts/run and scripts/test: Debian packages and the build.
# Sourced, not run.

MORVANTIS_ROOT=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)

# ensure_packages PKG...: installs the missing ones with apt when we may.
ensure_packages() {
    local missing=()
    local pkg
    for pkg in "$@"; do
        if ! dpkg-query -W -f='${Status}' "$pkg" 2>/dev/null | grep -q 'install ok installed'; then
            missing+=("$pkg")
        fi
    done
    [ ${#missing[@]} -eq 0 ] && return 0
    local sudo=""
    if [ "$(id -u)" -ne 0 ]; then
        if command -v sudo >/dev/null 2>&1 && sudo -n true 2>/dev/null; then
            sudo="sudo -n"
        else
            echo "Missing Debian packages. Install them with:" >&2
            echo "  sudo apt-get install -y ${missing[*]}" >&2
            exit 1
        fi
    fi
    echo "Installing: ${missing[*]}"
    export DEBIAN_FRONTEND=noninteractive
    # Another install running at the same time is waited for, not failed on.
    local apt=(apt-get -o DPkg::Lock::Timeout=600)
    if ! $sudo "${apt[@]}" install -y --no-install-recommends "${missing[@]}"; then
        $sudo "${apt[@]}" update
        $sudo "${apt[@]}" install -y --no-install-recommends "${missing[@]}"
    fi
}

BUILD_PACKAGES=(qt6-base-dev qt6-base-dev-tools libgl-dev cmake ninja-build pkg-config g++)
# What the program needs to run: the fonts its layout was made for (metric
# twins of Arial and Times New Roman) and the Wayland platform plugin.
RUN_PACKAGES=(fonts-liberation2 qt6-wayland)

# build_program BUILD_TYPE [TARGET...]: configures and builds into build/;
# only the given targets when there are any. WARNINGS_AS_ERRORS=ON or OFF
# (scripts/test sets ON) switches -Werror; unset, the build keeps its setting,
# so that a benchmark after the tests does not rebuild everything.
build_program() {
    local build_type=$1
    shift
    local options=(-DCMAKE_BUILD_TYPE="$build_type")
    if [ -n "${WARNINGS_AS_ERRORS:-}" ]; then
        options+=(-DMORVANTIS_WERROR="$WARNINGS_AS_ERRORS")
    fi
    cmake -S "$MORVANTIS_ROOT" -B "$MORVANTIS_ROOT/build" -G Ninja "${options[@]}" >/dev/null
    if [ $# -gt 0 ]; then
        cmake --build "$MORVANTIS_ROOT/build" --target "$@"
    else
        cmake --build "$MORVANTIS_ROOT/build"
    fi
}

# build_sanitized: configures and builds everything into build-sanitize/ with
# AddressSanitizer (leaks included) and UndefinedBehaviorSanitizer, through the
# compiler cache when there is one. Warnings stay warnings here: GCC's flow
# warnings misfire on instrumented code, and the plain build checks them.
build_sanitized() {
    local flags="-O1 -fsanitize=address,undefined -fno-omit-frame-pointer"
    local launcher=()
    if command -v ccache >/dev/null 2>&1; then
        launcher=(-DCMAKE_CXX_COMPILER_LAUNCHER=ccache)
    fi
    cmake -S "$MORVANTIS_ROOT" -B "$MORVANTIS_ROOT/build-sanitize" -G Ninja \
        -DCMAKE_BUILD_TYPE=Debug -DMORVANTIS_WERROR=OFF -DCMAKE_CXX_FLAGS="$flags" \
        -DCMAKE_EXE_LINKER_FLAGS="-fsanitize=address,undefined" "${launcher[@]}" >/dev/null
    cmake --build "$MORVANTIS_ROOT/build-sanitize"
}

# build_bench NAME: builds bench/NAME_bench.cpp against the current sources,
# in a Release build, as build/bench/NAME_bench.
build_bench() {
    ensure_packages "${BUILD_PACKAGES[@]}"
    build_program Release "$1_bench"
}
