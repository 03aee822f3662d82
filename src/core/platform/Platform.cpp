// SPDX-License-Identifier: GPL-3.0-or-later

#include "core/platform/Platform.h"

#include <cstdlib>

namespace mv {

namespace {
std::unique_ptr<Platform>& installed() {
    static std::unique_ptr<Platform> instance;
    return instance;
}
}  // namespace

Platform& platform() {
    auto& p = installed();
    if (!p)
        std::abort();  // a programming error: main() and the tests install one first
    return *p;
}

void installPlatform(std::unique_ptr<Platform> platform) {
    installed() = std::move(platform);
}

}  // namespace mv
