/*
 * Tells whether standard error is a terminal by asking isatty.
 */
#include "core/platform/Terminal.h"

#include <unistd.h>

namespace mv {

bool standardErrorIsTerminal() {
    return ::isatty(STDERR_FILENO) == 1;
}

}  // namespace mv
