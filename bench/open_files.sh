#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Builds bench/open_files_bench.cpp against the current sources (Release) and
# runs it: how many processes of the user and descriptors the open-file check
# reads on this machine, and how long that takes.
#
#   bench/open_files.sh [RUNS]   (default 50)
set -euo pipefail
source "$(dirname "$0")/../scripts/lib.sh"
build_bench open_files
"$MORVANTIS_ROOT/build/bench/open_files_bench" "$@"
