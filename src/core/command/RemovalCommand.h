#pragma once

#include "core/platform/Removal.h"

namespace mv {

class FileOutput;
struct ScannedFiles;

// The removal of "--trash" and "--delete": every file the scan found, in the
// order "--list" prints them, through the window's removal run (the same
// checks before each file, the same trash, the same activity-log entries and
// totals, the same error-log records). Each file removed is written to output;
// each one kept is named on standard error with its reason (and in the JSON
// form also written to output). On a terminal, standard error shows the
// progress once the run takes more than a moment. A request to stop ends the
// run after the files handed over so far. Returns 0 when every file was
// removed (or was gone already), 1 when one was kept or the output could not
// be written.
int removeScannedFiles(RemovalKind kind, ScannedFiles& files, FileOutput& output);

}  // namespace mv
