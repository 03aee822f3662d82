#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Builds bench/removal_bench.cpp against the current sources (Release) and runs
# it in the current directory's volume (run it from the disk to measure).
#
#   bench/removal.sh [FILES]   (default 10,000 files, 100 to a directory)
set -euo pipefail
source "$(dirname "$0")/../scripts/lib.sh"
build_bench removal
"$MORVANTIS_ROOT/build/bench/removal_bench" "$@"
