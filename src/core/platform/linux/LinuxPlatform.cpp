// SPDX-License-Identifier: GPL-3.0-or-later

#include <csignal>

#include "core/platform/ConsoleMessageService.h"
#include "core/platform/Platform.h"
#include "core/platform/linux/DpkgFiles.h"
#include "core/platform/linux/LinuxAutostart.h"
#include "core/platform/linux/LinuxEnvironment.h"
#include "core/platform/linux/LinuxFileChecks.h"
#include "core/platform/linux/LinuxFileLister.h"
#include "core/platform/linux/LinuxRemover.h"
#include "core/platform/linux/LinuxViewer.h"
#include "core/platform/linux/LinuxVolumes.h"

namespace mv {

namespace {
// Replaced by the help window once the main window exists.
class NoHelp : public HelpService {
  public:
    void showContext(int) override {}
    void showContents() override {}
    void showIndex() override {}
};
}  // namespace

std::unique_ptr<Platform> makeLinuxPlatform() {
    // A write beyond the file-size limit then fails with EFBIG, which the
    // writers report, instead of ending the program in the middle of it.
    ::signal(SIGXFSZ, SIG_IGN);
    auto p = std::make_unique<Platform>();
    p->setEnvironment(std::make_unique<LinuxEnvironment>());
    p->setVolumes(std::make_unique<LinuxVolumes>());
    p->setFiles(std::make_unique<LinuxFileLister>());
    p->setMessages(std::make_unique<ConsoleMessageService>());
    p->setHelp(std::make_unique<NoHelp>());
    p->setRemover(std::make_unique<LinuxRemover>());
    p->setViewer(std::make_unique<LinuxViewer>());
    p->setAutostart(std::make_unique<LinuxAutostart>());
    p->setPackages(std::make_unique<DpkgFiles>());
    p->setFileChecks(std::make_unique<LinuxFileChecks>());
    return p;
}

}  // namespace mv
