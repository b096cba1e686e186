// Opening a file for reading only when it is a regular file, without ever waiting
// on it, and reading its bytes. Plain POSIX; used by the table files' reader, the
// clip reader and the reader of whole files (files/whole_file.h).
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

#include "core/file_failure.h"

namespace kintora {

// What openRegularFile() found.
struct OpenedFile {
    // The open descriptor, which the caller closes; -1 when the file was not opened.
    int fd = -1;
    // With fd -1: the errno value of the call that failed (EINVAL for an empty name
    // or one holding a NUL), or 0 when the name is of something other than a
    // regular file.
    int error = 0;
    // With fd -1: why, as a kind (Folder or NotRegular where `error` is 0).
    FileFailure failure = FileFailure::None;
    // With fd open: the file's size in bytes when it was opened.
    std::int64_t size = 0;
};

// Opens `path` for reading. A pipe would block the open until someone writes to
// it, and a device may never end or may act on being opened: anything but a
// regular file (after following links) — a pipe, a device, a socket, a directory —
// is refused before it is opened when that can be told beforehand, and what was
// opened is looked at before a byte of it is read (the name may have been replaced
// in between). The descriptor is close-on-exec, and reads from it wait as usual.
// Never throws.
OpenedFile openRegularFile(const std::string& path);

// Reads from `fd` into `out` until `size` bytes are read or the file ends, going
// on after a signal. Returns how many bytes were read (fewer than `size` when the
// file ended first), or -1 with errno set on a read error. The one reader of
// regular files' bytes: the whole-file reader and the clip reader bound what they
// ask for by their own limits.
std::int64_t readUpTo(int fd, void* out, std::size_t size);

// Closes a descriptor when it goes (a negative one is left alone).
class Descriptor {
public:
    explicit Descriptor(int fd) : fd_(fd) {}
    ~Descriptor();
    Descriptor(const Descriptor&) = delete;
    Descriptor& operator=(const Descriptor&) = delete;
    int get() const { return fd_; }

private:
    int fd_;
};

}  // namespace kintora
