#include "core/regular_file.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <cerrno>
#include <filesystem>
#include <fstream>
#include <string>

#include "tests/support/hostile_files.h"

namespace {

namespace fs = std::filesystem;

class RegularFileTest : public ::testing::Test {
protected:
    fs::path dir = fs::temp_directory_path() / ("kintora-regular-" + std::to_string(::getpid()));
    void SetUp() override { fs::create_directories(dir); }
    void TearDown() override { fs::remove_all(dir); }
};

// A regular file, directly or through a link, opens for blocking, close-on-exec
// reads, with its size.
TEST_F(RegularFileTest, OpensARegularFile) {
    std::ofstream(dir / "plain", std::ios::binary) << "12345";
    fs::create_symlink(dir / "plain", dir / "link");
    for (const char* name : {"plain", "link"}) {
        SCOPED_TRACE(name);
        const kintora::OpenedFile f = kintora::openRegularFile(dir / name);
        ASSERT_GE(f.fd, 0);
        EXPECT_EQ(f.size, 5);
        EXPECT_EQ(::fcntl(f.fd, F_GETFL) & O_NONBLOCK, 0);
        EXPECT_NE(::fcntl(f.fd, F_GETFD) & FD_CLOEXEC, 0);
        char bytes[8];
        EXPECT_EQ(::read(f.fd, bytes, sizeof bytes), 5);
        ::close(f.fd);
    }
}

// Anything else is refused with error 0, at once: a pipe nobody writes to does not
// block. A name that cannot be opened gives its errno value. Each failure has its
// kind, which is what the windows word: a folder is told from the other things
// that are not regular files.
TEST_F(RegularFileTest, RefusesTheRestWithoutWaiting) {
    using kintora::FileFailure;
    ASSERT_TRUE(kintora::test::makeFifo(dir / "pipe"));
    ASSERT_TRUE(kintora::test::makeSocket(dir / "socket"));
    fs::create_symlink(dir / "pipe", dir / "link-to-pipe");
    fs::create_symlink("/dev/zero", dir / "link-to-zero");
    fs::create_symlink(dir / "loop-b", dir / "loop-a");
    fs::create_symlink(dir / "loop-a", dir / "loop-b");
    fs::create_directory(dir / "folder");
    std::ofstream(dir / "plain") << "1";
    struct Case {
        const char* name;
        std::string path;
        int error;
        FileFailure failure;
    } cases[] = {
        {"pipe", dir / "pipe", 0, FileFailure::NotRegular},
        {"link to a pipe", dir / "link-to-pipe", 0, FileFailure::NotRegular},
        {"socket", dir / "socket", 0, FileFailure::NotRegular},
        {"link to /dev/zero", dir / "link-to-zero", 0, FileFailure::NotRegular},
        {"directory", dir / "folder", 0, FileFailure::Folder},
        {"missing", dir / "missing", ENOENT, FileFailure::NotFound},
        {"through a plain file", dir / "plain" / "x", ENOTDIR, FileFailure::PathThroughFile},
        {"links in a loop", dir / "loop-a", ELOOP, FileFailure::LinkLoop},
        {"name too long", dir / std::string(300, 'n'), ENAMETOOLONG, FileFailure::NameTooLong},
        // A file nobody may read, root included: written to, never read.
        {"write-only", "/proc/sys/vm/drop_caches", EACCES, FileFailure::PermissionDenied},
        {"empty name", "", EINVAL, FileFailure::InvalidName},
        {"name with a NUL", std::string("pla\0in", 6), EINVAL, FileFailure::InvalidName},
    };
    kintora::test::PipeGuard guard({dir / "pipe"});
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const kintora::OpenedFile f = kintora::openRegularFile(c.path);
        EXPECT_EQ(f.fd, -1);
        EXPECT_EQ(f.error, c.error);
        EXPECT_EQ(f.failure, c.failure);
    }
    EXPECT_FALSE(guard.fired()) << "blocked on a pipe";
}

}  // namespace
