/*
 * Opens a path for reading after checking its kind twice, by name with stat() and again on the
 * open descriptor with fstat(), and offers a loop that gathers short reads into one count.
 */
#include "core/regular_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

namespace kintora {

namespace {

// The kind of what is not a regular file.
FileFailure notRegular(const struct stat& st) {
    return S_ISDIR(st.st_mode) ? FileFailure::Folder : FileFailure::NotRegular;
}

}  // namespace

OpenedFile openRegularFile(const std::string& path) {
    OpenedFile result;
    auto failed = [&](int error) {
        result.error = error;
        result.failure = fileFailure(error);
        return result;
    };
    // c_str() would end at an embedded NUL, so the name opened would be a shorter one than the
    // caller gave.
    if (path.empty() || path.find('\0') != std::string::npos) return failed(EINVAL);
    // A failing stat is left for open() to report with its own error.
    struct stat st {};
    if (::stat(path.c_str(), &st) == 0 && !S_ISREG(st.st_mode)) {
        result.failure = notRegular(st);
        return result;
    }
    int fd;
    do {
        // O_NONBLOCK keeps a pipe put under the name since stat() from holding up the open; it is
        // cleared below once the descriptor proves regular.
        fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY);
    } while (fd < 0 && errno == EINTR);
    if (fd < 0) return failed(errno);
    // The error comes in as an argument, so errno is read before close() can change it.
    auto refuse = [&](int error) {
        ::close(fd);
        return failed(error);
    };
    if (::fstat(fd, &st) != 0) return refuse(errno);
    if (!S_ISREG(st.st_mode)) {
        ::close(fd);
        result.failure = notRegular(st);
        return result;
    }
    const int flags = ::fcntl(fd, F_GETFL);
    if (flags < 0 || ::fcntl(fd, F_SETFL, flags & ~O_NONBLOCK) != 0) return refuse(errno);
    result.fd = fd;
    result.size = st.st_size;
    return result;
}

std::int64_t readUpTo(int fd, void* out, std::size_t size) {
    auto* at = static_cast<unsigned char*>(out);
    std::size_t got = 0;
    while (got < size) {
        const ssize_t n = ::read(fd, at + got, size - got);
        if (n < 0) {
            if (errno == EINTR) continue;
            return -1;
        }
        if (n == 0) break;
        got += static_cast<std::size_t>(n);
    }
    return static_cast<std::int64_t>(got);
}

Descriptor::~Descriptor() {
    if (fd_ >= 0) ::close(fd_);
}

}  // namespace kintora
