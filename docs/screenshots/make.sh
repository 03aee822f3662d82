#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Makes the screenshots in docs/screenshots (the main window after a scan, the
# trash warning, the File Restrictions dialog, the welcome window, the About
# box, the help window; the grid used from the keyboard and in a dark
# palette): builds screenshot.cpp against the current sources (Release) and
# runs it under Xvfb.
# Arial and Times New Roman come from their metric twins in fonts-liberation2.
set -euo pipefail
root="$(cd "$(dirname "$0")/../.." && pwd)"
source "$root/scripts/lib.sh"
ensure_packages "${BUILD_PACKAGES[@]}" xvfb xauth fonts-liberation2
build_program Release screenshot
for mode in "" keyboard dark; do
    QT_QPA_PLATFORM=xcb xvfb-run -a -s "-screen 0 1280x800x24 -dpi 96" \
        "$root/build/docs/screenshots/screenshot" "$root/docs/screenshots" $mode
done
echo "Wrote the screenshots in $root/docs/screenshots"
