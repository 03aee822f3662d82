#!/usr/bin/python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""A file system that has stopped answering, as a dead network share or a hung
FUSE daemon has: its root can be opened, but every lookup, listing and
statfs waits. Run in the foreground: hangfs.py -f MOUNTPOINT. It dies with
the process that started it, so that no hung mount outlives a test.

With HANGFS_SLOW=1 in the environment it answers instead, but slowly, as a
network share far away does: its root holds SLOW_FILES files, and each
lookup takes SLOW_SECONDS, so that reading the root takes longer than a
scan waits for a volume that says nothing at all."""
import ctypes
import os
import stat
import time

import fuse

fuse.fuse_python_api = (0, 2)

# Long enough to outlast any test; whoever started it kills it on the way out.
WAIT_SECONDS = 900
PR_SET_PDEATHSIG = 1
SIGKILL = 9
SLOW = os.environ.get("HANGFS_SLOW") == "1"
SLOW_FILES = 12
SLOW_SECONDS = 0.6
# Older than any session start, so that the age filter lets the files through.
OLD = 641977680  # 1990-05-06


class SlowFS(fuse.Fuse):
    def getattr(self, path):
        st = fuse.Stat()
        if path == "/":
            st.st_mode = stat.S_IFDIR | 0o755
            st.st_nlink = 2
            return st
        time.sleep(SLOW_SECONDS)
        st.st_mode = stat.S_IFREG | 0o644
        st.st_nlink = 1
        st.st_size = 1
        st.st_uid = os.getuid()
        st.st_mtime = st.st_ctime = st.st_atime = OLD
        return st

    def readdir(self, path, offset):
        for name in [".", ".."] + ["f%02d.tmp" % n for n in range(SLOW_FILES)]:
            yield fuse.Direntry(name)

    def statfs(self):
        st = fuse.StatVfs()
        st.f_bsize = st.f_frsize = 4096
        return st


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
    fs = SlowFS() if SLOW else HangFS()
    fs.parse(errex=1)
    fs.main()
