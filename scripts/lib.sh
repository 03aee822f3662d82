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
    if ! $sudo apt-get install -y --no-install-recommends "${missing[@]}"; then
        $sudo apt-get update
        $sudo apt-get install -y --no-install-recommends "${missing[@]}"
    fi
}

BUILD_PACKAGES=(qt6-base-dev qt6-base-dev-tools libgl-dev cmake ninja-build pkg-config g++)
# What the program needs to run: the fonts its layout was made for (metric
# twins of Arial and Times New Roman) and the Wayland platform plugin.
RUN_PACKAGES=(fonts-liberation2 qt6-wayland)

# build_program BUILD_TYPE [TARGET...]: configures and builds into build/;
# only the given targets when there are any.
build_program() {
    local build_type=$1
    shift
    cmake -S "$MORVANTIS_ROOT" -B "$MORVANTIS_ROOT/build" -G Ninja \
        -DCMAKE_BUILD_TYPE="$build_type" >/dev/null
    if [ $# -gt 0 ]; then
        cmake --build "$MORVANTIS_ROOT/build" --target "$@"
    else
        cmake --build "$MORVANTIS_ROOT/build"
    fi
}

# build_sanitized: configures and builds everything into build-sanitize/ with
# AddressSanitizer (leaks included) and UndefinedBehaviorSanitizer, through the
# compiler cache when there is one. GCC's flow warnings misfire on instrumented
# code; the plain build keeps them errors.
build_sanitized() {
    local flags="-O1 -fsanitize=address,undefined -fno-omit-frame-pointer"
    local warning
    for warning in maybe-uninitialized array-bounds stringop-overflow stringop-overread \
        free-nonheap-object null-dereference; do
        flags+=" -Wno-error=$warning"
    done
    local launcher=()
    if command -v ccache >/dev/null 2>&1; then
        launcher=(-DCMAKE_CXX_COMPILER_LAUNCHER=ccache)
    fi
    cmake -S "$MORVANTIS_ROOT" -B "$MORVANTIS_ROOT/build-sanitize" -G Ninja \
        -DCMAKE_BUILD_TYPE=Debug -DCMAKE_CXX_FLAGS="$flags" \
        -DCMAKE_EXE_LINKER_FLAGS="-fsanitize=address,undefined" "${launcher[@]}" >/dev/null
    cmake --build "$MORVANTIS_ROOT/build-sanitize"
}

# build_against_library SOURCE OUTPUT: compiles a small program (a benchmark,
# the screenshot maker) against build/libmorvantis_ui.a and
# build/libmorvantis_core.a, building them first when they are missing. Like
# every program of the build it carries the version record.
build_against_library() {
    local ui="$MORVANTIS_ROOT/build/libmorvantis_ui.a"
    local library="$MORVANTIS_ROOT/build/libmorvantis_core.a"
    if [ ! -f "$ui" ] || [ ! -f "$library" ]; then
        ensure_packages "${BUILD_PACKAGES[@]}"
        build_program Release morvantis_ui
    fi
    c++ -std=c++20 -O2 -DNDEBUG -fPIC -Wall -Wextra -Werror -I"$MORVANTIS_ROOT/src" \
        "$1" "$MORVANTIS_ROOT/src/assist/VersionRecord.cpp" "$ui" "$library" \
        $(pkg-config --cflags --libs Qt6Core Qt6Gui Qt6Widgets Qt6Network) -pthread -o "$2"
}
