#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Builds bench/trash_bench.cpp against the current sources (Release) and runs
# it in the current directory's volume (run it from the disk to measure).
#
#   bench/trash.sh [FILES]   (default 12,000 files of one name)
set -euo pipefail
source "$(dirname "$0")/../scripts/lib.sh"
build_bench trash
"$MORVANTIS_ROOT/build/bench/trash_bench" "$@"
