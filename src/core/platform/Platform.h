// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <memory>

#include "core/platform/Autostart.h"
#include "core/platform/Environment.h"
#include "core/platform/FileChecks.h"
#include "core/platform/FileLister.h"
#include "core/platform/HelpService.h"
#include "core/platform/MessageService.h"
#include "core/platform/PackageFiles.h"
#include "core/platform/Removal.h"
#include "core/platform/Viewer.h"
#include "core/platform/Volumes.h"

namespace mv {

// The operating-system services the program uses. One instance is installed for
// the process: the Linux one by main(), fakes by the tests. Each service is set
// on its own, so a test replaces only what it needs.
class Platform {
  public:
    Environment& environment() { return *environment_; }
    VolumeService& volumes() { return *volumes_; }
    FileLister& files() { return *files_; }
    MessageService& messages() { return *messages_; }
    HelpService& help() { return *help_; }
    FileRemover& remover() { return *remover_; }
    Viewer& viewer() { return *viewer_; }
    Autostart& autostart() { return *autostart_; }
    PackageFiles& packages() { return *packages_; }
    FileChecks& fileChecks() { return *fileChecks_; }

    void setEnvironment(std::unique_ptr<Environment> s) { environment_ = std::move(s); }
    void setVolumes(std::unique_ptr<VolumeService> s) { volumes_ = std::move(s); }
    void setFiles(std::unique_ptr<FileLister> s) { files_ = std::move(s); }
    void setMessages(std::unique_ptr<MessageService> s) { messages_ = std::move(s); }
    void setHelp(std::unique_ptr<HelpService> s) { help_ = std::move(s); }
    void setRemover(std::unique_ptr<FileRemover> s) { remover_ = std::move(s); }
    void setViewer(std::unique_ptr<Viewer> s) { viewer_ = std::move(s); }
    void setAutostart(std::unique_ptr<Autostart> s) { autostart_ = std::move(s); }
    void setPackages(std::unique_ptr<PackageFiles> s) { packages_ = std::move(s); }
    void setFileChecks(std::unique_ptr<FileChecks> s) { fileChecks_ = std::move(s); }

  private:
    std::unique_ptr<Environment> environment_;
    std::unique_ptr<VolumeService> volumes_;
    std::unique_ptr<FileLister> files_;
    std::unique_ptr<MessageService> messages_;
    std::unique_ptr<HelpService> help_;
    std::unique_ptr<FileRemover> remover_;
    std::unique_ptr<Viewer> viewer_;
    std::unique_ptr<Autostart> autostart_;
    std::unique_ptr<PackageFiles> packages_;
    std::unique_ptr<FileChecks> fileChecks_;
};

// The installed platform; installing replaces the previous one.
Platform& platform();
void installPlatform(std::unique_ptr<Platform> platform);

// The Linux services (defined in platform/linux). Messages go to standard error
// and take their default answer until the window program sets its message boxes.
std::unique_ptr<Platform> makeLinuxPlatform();

}  // namespace mv
