// SPDX-License-Identifier: GPL-3.0-or-later

#include "core/platform/Failure.h"

#include <cerrno>

namespace mv {

// Gives failures their wording and maps errno values onto the program's error numbers. A caller
// holding an errno value goes through fromErrno, which picks a number and passes it to
// Failure::of, which fetches the text from describeError. Both switches have a default and keep no
// state, so unlisted input still gives a filled-in Failure.
QString describeError(qint16 code) {
    switch (code) {
        case Err::Overflow:
            return QStringLiteral("Overflow");
        case Err::OutOfMemory:
            return QStringLiteral("Out of memory");
        case Err::SubscriptOutOfRange:
            return QStringLiteral("Subscript out of range");
        case Err::BadFileName:
            return QStringLiteral("Bad file name or number");
        case Err::FileNotFound:
            return QStringLiteral("File not found");
        case Err::FileAlreadyOpen:
            return QStringLiteral("File already open");
        case Err::FileAlreadyExists:
            return QStringLiteral("File already exists");
        case Err::DiskFull:
            return QStringLiteral("Disk full");
        case Err::DeviceUnavailable:
            return QStringLiteral("Device unavailable");
        case Err::PermissionDenied:
            return QStringLiteral("Permission denied");
        case Err::PathFileAccessError:
            return QStringLiteral("Path/File access error");
        case Err::PathNotFound:
            return QStringLiteral("Path not found");
        case Err::InvalidPropertyValue:
            return QStringLiteral("Invalid property value");
        default:
            return QStringLiteral("Application-defined or object-defined error");
    }
}

// Several errno values share one number, so the result cannot be turned back: EROFS becomes 70,
// "Permission denied", just as EACCES does.
Failure Failure::fromErrno(int e) {
    switch (e) {
        // The system also reports ENOENT when a parent directory is missing, so 53 does not prove
        // that the directory exists.
        case ENOENT:
            return of(Err::FileNotFound);
        case ENOTDIR:
            return of(Err::PathNotFound);
        case EACCES:
        case EPERM:
        case EROFS:
            return of(Err::PermissionDenied);
        case EEXIST:
            return of(Err::FileAlreadyExists);
        // EFBIG: a file-size limit cuts a write short just as a full disk does.
        case ENOSPC:
        case EFBIG:
        case EDQUOT:
            return of(Err::DiskFull);
        case ENOMEM:
            return of(Err::OutOfMemory);
        case ENAMETOOLONG:
            return of(Err::BadFileName);
        case ENODEV:
        case ENXIO:
        case EIO:
            return of(Err::DeviceUnavailable);
        // Zero lands here too and gives 75, so call this only after a step has failed.
        default:
            return of(Err::PathFileAccessError);
    }
}

}  // namespace mv
