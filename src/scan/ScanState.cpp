/*
 * Keeps one scan state for the whole program, created on first use.
 */
#include "scan/ScanState.h"

namespace mv {

ScanState& scanState() {
    static ScanState state;
    return state;
}

}  // namespace mv
