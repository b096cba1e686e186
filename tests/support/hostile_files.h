// Hostile entries for a data folder — named pipes nobody writes to, sockets, links
// to devices, sparse files — and a guard that frees a reader stuck on such a pipe,
// so that a test of a reader that blocks fails instead of hanging. Plain C++, for
// every test program (header only).
#pragma once

#include <fcntl.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <mutex>
#include <thread>
#include <vector>

namespace kintora::test {

// A named pipe at `path` that nobody writes to.
inline bool makeFifo(const std::filesystem::path& path) {
    return ::mkfifo(path.c_str(), 0600) == 0;
}

// A Unix socket's file at `path`, nobody listening on it.
inline bool makeSocket(const std::filesystem::path& path) {
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    if (path.native().size() >= sizeof address.sun_path) return false;
    std::memcpy(address.sun_path, path.c_str(), path.native().size());
    const int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (fd < 0) return false;
    const bool bound = ::bind(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address) == 0;
    ::close(fd);
    return bound;
}

// A file of `bytes` zero bytes that takes no room on the disk.
inline bool makeSparseFile(const std::filesystem::path& path, std::uintmax_t bytes) {
    const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
    if (fd < 0) return false;
    const bool sized = ::ftruncate(fd, static_cast<off_t>(bytes)) == 0;
    ::close(fd);
    return sized;
}

// Watches named pipes while it lives: once `deadlineMs` have passed, it opens each
// for writing and closes it again, so that a reader waiting in open() or read()
// on one of them goes on (and sees an empty pipe). fired() then tells the test
// that something blocked on a pipe.
class PipeGuard {
public:
    explicit PipeGuard(std::vector<std::filesystem::path> pipes, int deadlineMs = 20000)
        : pipes_(std::move(pipes)), thread_([this, deadlineMs] { watch(deadlineMs); }) {}
    ~PipeGuard() {
        {
            std::lock_guard lock(mutex_);
            done_ = true;
        }
        wake_.notify_all();
        thread_.join();
    }
    PipeGuard(const PipeGuard&) = delete;
    PipeGuard& operator=(const PipeGuard&) = delete;

    bool fired() const {
        std::lock_guard lock(mutex_);
        return fired_;
    }

private:
    void watch(int deadlineMs) {
        std::unique_lock lock(mutex_);
        if (wake_.wait_for(lock, std::chrono::milliseconds(deadlineMs), [this] { return done_; }))
            return;
        fired_ = true;
        // Until the test is done: a reader may open the pipe again.
        while (!done_) {
            for (const auto& pipe : pipes_) {
                const int fd = ::open(pipe.c_str(), O_WRONLY | O_NONBLOCK | O_CLOEXEC);
                if (fd >= 0) ::close(fd);
            }
            wake_.wait_for(lock, std::chrono::milliseconds(50), [this] { return done_; });
        }
    }

    std::vector<std::filesystem::path> pipes_;
    mutable std::mutex mutex_;
    std::condition_variable wake_;
    bool done_ = false;
    bool fired_ = false;
    std::thread thread_;  // last: starts once the rest is set up
};

}  // namespace kintora::test
