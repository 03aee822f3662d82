#pragma once

namespace mv {

// Whether standard error goes to a terminal (a user watching), rather than to
// a file, a pipe or the journal.
bool standardErrorIsTerminal();

}  // namespace mv
