// SPDX-License-Identifier: GPL-3.0-or-later

#include "core/platform/FileLister.h"

namespace mv {

// Joins a directory's name to its parent's path on request, and lets callers list a directory by
// text path.
QByteArray DirectoryRef::nativePath() const {
    if (!parent)
        return name.toByteArray();
    const QByteArray& up = parent->nativePath();
    QByteArray path;
    path.reserve(up.size() + 1 + name.size());
    path += up;
    // The root already ends in a slash: "/" and "tmp" give "/tmp".
    if (!up.endsWith('/'))
        path += '/';
    path += name;
    return path;
}

Result<DirectoryListing> FileLister::listDirectory(const QString& dir, const WildcardSet& patterns,
                                                   const ListingRequest& request) {
    // DirectoryRef only views these bytes, so they must outlive the call.
    const QByteArray native = toNativePath(dir);
    return listDirectory(DirectoryRef(native), patterns, request);
}

}  // namespace mv
