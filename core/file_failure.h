// Why a file could not be opened or read: the one classification of the C
// library's errno values that every reader of files words from (the table files'
// messages, the record's and the photo's reasons). Plain C++.
#pragma once

namespace kintora {

// Why a file could not be opened or read, as a kind the windows word in the
// program's language (the C library's own text is in the system's language).
enum class FileFailure {
    None,
    NotFound,          // ENOENT
    PathThroughFile,   // ENOTDIR: a part of the path before its end is a file
    PermissionDenied,  // EACCES, EPERM, EROFS
    Folder,            // a directory (EISDIR)
    NotRegular,        // a pipe, a device, a socket
    InvalidName,       // EINVAL, EILSEQ: an empty name or one holding a NUL
    NameTooLong,       // ENAMETOOLONG
    LinkLoop,          // ELOOP
    TooManyOpenFiles,  // EMFILE, ENFILE
    OutOfMemory,       // ENOMEM
    Io,                // EIO
    Other,             // any other errno value
};

// The kind of an errno value from opening, reading or closing a file; None for 0.
FileFailure fileFailure(int error);

}  // namespace kintora
