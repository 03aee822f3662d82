#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Builds bench/grid_bench.cpp against the current sources (Release) and runs it.
set -euo pipefail
source "$(dirname "$0")/../scripts/lib.sh"
build_bench grid
"$MORVANTIS_ROOT/build/bench/grid_bench"
