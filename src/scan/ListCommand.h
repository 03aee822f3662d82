#pragma once

#include <QStringList>

namespace mv {

// The "--list" mode: runs a scan's walk without a window and writes one line
// per listed file to standard output. Arguments (after "--list"):
//   complete|express [--root DIR]...
// A Complete Scan walks the given roots (default: every fixed volume); an
// Express Scan lists the files directly in the given directories (default: the
// two temp directories). Returns the process exit code.
int runListCommand(const QStringList& args);

}  // namespace mv
