/*
 * Sorts errno values into the kinds that messages are chosen from, merging codes that call for the
 * same wording.
 */
#include "core/file_failure.h"

#include <cerrno>

namespace kintora {

// No errno value yields NotRegular; code that finds a pipe or a device has to name that kind
// itself. Pass a saved errno, since a later library call may overwrite it.
FileFailure fileFailure(int error) {
    switch (error) {
        case 0:
            return FileFailure::None;
        case ENOENT:
            return FileFailure::NotFound;
        case ENOTDIR:
            return FileFailure::PathThroughFile;
        case EACCES:
        case EPERM:
        case EROFS:  // only a write meets it
            return FileFailure::PermissionDenied;
        case EISDIR:
            return FileFailure::Folder;
        case EINVAL:
        case EILSEQ:
            return FileFailure::InvalidName;
        case ENAMETOOLONG:
            return FileFailure::NameTooLong;
        case ELOOP:
            return FileFailure::LinkLoop;
        case EMFILE:
        case ENFILE:
            return FileFailure::TooManyOpenFiles;
        case ENOMEM:
            return FileFailure::OutOfMemory;
        case EIO:
            return FileFailure::Io;
        // The number is lost here, so a caller that wants to show it must keep it, as
        // Error::fromErrno() does.
        default:
            return FileFailure::Other;
    }
}

}  // namespace kintora
