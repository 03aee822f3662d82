#!/usr/bin/python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""A file system that has stopped answering, as a dead network share or a hung
FUSE daemon has: its root can be opened, but every lookup, listing and
statfs waits. Run in the foreground: hangfs.py -f MOUNTPOINT. It dies with
the process that started it, so that no hung mount outlives a test."""
import ctypes
import stat
import time

import fuse

fuse.fuse_python_api = (0, 2)

# Long enough to outlast any test; whoever started it kills it on the way out.
WAIT_SECONDS = 900
PR_SET_PDEATHSIG = 1
SIGKILL = 9


class HangFS(fuse.Fuse):
    def getattr(self, path):
        if path != "/":
            time.sleep(WAIT_SECONDS)
        st = fuse.Stat()
        st.st_mode = stat.S_IFDIR | 0o755
        st.st_nlink = 2
        return st

    def readdir(self, path, offset):
        time.sleep(WAIT_SECONDS)
        return []

    def statfs(self):
        time.sleep(WAIT_SECONDS)
        return fuse.StatVfs()


if __name__ == "__main__":
    ctypes.CDLL(None).prctl(PR_SET_PDEATHSIG, SIGKILL)
    fs = HangFS()
    fs.parse(errex=1)
    fs.main()
