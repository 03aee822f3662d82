#pragma once

#include "platform/FileLister.h"

namespace mv {

class LinuxFileLister : public FileLister {
public:
    Result<QStringList> subdirectories(const QString& dir) override;
    Result<QStringList> matchingFiles(const QString& dir, const QString& patternText) override;
    Result<FileStat> stat(const QString& path) override;
    bool isDirectory(const QString& path) override;
};

}  // namespace mv
