#!/usr/bin/env python3
# SPDX-License-Identifier: GPL-3.0-or-later
# Makes the benchmark tree: make_tree.py TREE FILES [EVERY]
# Ten files per directory, four levels (30, 10, 10, 9 wide); one file in EVERY
# (default a hundred) matches one of the default patterns, in changing case,
# and is dated back so that the age filter lets it through.
import os, sys
tree, total = sys.argv[1], int(sys.argv[2])
every = int(sys.argv[3]) if len(sys.argv) > 3 else 100
per_dir = 10
matching = ["a.tmp", "B.TMP", "c.~doc", "d.b$$", "e._dd", "F.CHK", "g.fts"]
plain = ["notes.txt", "photo.jpg", "main.c", "data.bin", "readme", "lib.so.1",
         "index.html", "song.mp3", "tmp.log", "x.tmpl"]
dirs = []
def make(path, widths):
    os.mkdir(path)
    dirs.append(path)
    if widths:
        for i in range(widths[0]):
            make(os.path.join(path, "d%02d" % i), widths[1:])
make(tree, [30, 10, 10, 9])
n = 0
for d in dirs:
    for j in range(per_dir):
        if n >= total:
            break
        if n % every == every // 2:
            name = "%d%s" % (n, matching[(n // every) % len(matching)])
        else:
            name = "%d%s" % (n, plain[n % len(plain)])
        path = os.path.join(d, name)
        os.close(os.open(path, os.O_CREAT | os.O_WRONLY, 0o644))
        if n % every == every // 2:
            # Old enough for the age filter (files written before this session).
            os.utime(path, (946684800, 946684800))
        n += 1
print("tree: %d files in %d directories" % (n, len(dirs)))
