// Reading a file whole up to a limit: a regular file is read, anything else is
// refused at once with the one kind of failure every reader words, and a file
// over the limit is refused without being read. Writing whole: the bytes, and a
// file the user's alone when asked.
#include "files/whole_file.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <QDir>
#include <QFile>
#include <QSet>
#include <QTemporaryDir>
#include <cerrno>
#include <cstring>
#include <functional>

#include "tests/support/hostile_files.h"

namespace kintora::files {
namespace {

class WholeFileTest : public ::testing::Test {
protected:
    QString path(const char* name) const { return dir_.filePath(QString::fromUtf8(name)); }
    QString write(const char* name, const QByteArray& bytes) const {
        QFile file(path(name));
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        EXPECT_EQ(file.write(bytes), bytes.size());
        return file.fileName();
    }

    QTemporaryDir dir_;
};

constexpr qint64 kLimit = 16;

TEST_F(WholeFileTest, ReadsWhatIsWithinTheLimitAndRefusesTheRest) {
    ASSERT_TRUE(dir_.isValid());
    struct Case {
        const char* what;
        std::function<QString()> make;
        FileFailure failure;  // None: read, or too large
        bool tooLarge;
        QByteArray bytes;  // what is read
    };
    const QByteArray full(kLimit, 'k');
    const Case cases[] = {
        {"regular file", [&] { return write("plain", "two\nlines\n"); }, FileFailure::None, false,
         "two\nlines\n"},
        {"empty file", [&] { return write("empty", {}); }, FileFailure::None, false, {}},
        {"exactly the limit", [&] { return write("full", full); }, FileFailure::None, false, full},
        {"a byte over the limit",
         [&] { return write("over", full + 'x'); },
         FileFailure::None,
         true,
         {}},
        {"sparse, far over the limit",
         [&] {
             EXPECT_TRUE(test::makeSparseFile(path("sparse").toStdString(), 1ull << 40));
             return path("sparse");
         },
         FileFailure::None,
         true,
         {}},
        {"folder",
         [&] {
             EXPECT_TRUE(QDir(dir_.path()).mkdir(QStringLiteral("folder")));
             return path("folder");
         },
         FileFailure::Folder,
         false,
         {}},
        {"named pipe",
         [&] {
             EXPECT_TRUE(test::makeFifo(path("pipe").toStdString()));
             return path("pipe");
         },
         FileFailure::NotRegular,
         false,
         {}},
        {"link to a device",
         [&] {
             EXPECT_TRUE(QFile::link(QStringLiteral("/dev/zero"), path("zero")));
             return path("zero");
         },
         FileFailure::NotRegular,
         false,
         {}},
        {"missing", [&] { return path("missing"); }, FileFailure::NotFound, false, {}},
        {"through a file",
         [&] { return write("file", "1") + QStringLiteral("/inside"); },
         FileFailure::PathThroughFile,
         false,
         {}},
        // Nobody may read it, root included: written to, never read.
        {"no permission",
         [] { return QStringLiteral("/proc/sys/vm/drop_caches"); },
         FileFailure::PermissionDenied,
         false,
         {}},
        {"empty name", [] { return QString(); }, FileFailure::InvalidName, false, {}},
    };
    test::PipeGuard guard({path("pipe").toStdString()}, 5000);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const WholeFile file = readWholeFile(c.make(), kLimit);
        EXPECT_EQ(file.failure, c.failure);
        EXPECT_EQ(file.tooLarge, c.tooLarge);
        EXPECT_EQ(file.read(), c.failure == FileFailure::None && !c.tooLarge);
        EXPECT_EQ(file.bytes, c.bytes);
        if (c.failure != FileFailure::None) {
            EXPECT_EQ(file.error == 0,
                      c.failure == FileFailure::Folder || c.failure == FileFailure::NotRegular);
        }
    }
    EXPECT_FALSE(guard.fired()) << "blocked on a pipe";
}

// Every kind of failure is worded in a reason of its own, never the C library's
// text; one of no kind of its own names the system's error by its number.
TEST(FailureReasons, AreOnePerKindInTheProgramsWords) {
    const int errors[] = {ENOENT,       ENOTDIR, EACCES, EISDIR, EINVAL,
                          ENAMETOOLONG, ELOOP,   EMFILE, ENOMEM, EIO};
    QSet<QString> reasons;
    for (int error : errors) {
        SCOPED_TRACE(error);
        const QString reason = readFailureReason(fileFailure(error), error);
        EXPECT_FALSE(reason.isEmpty());
        EXPECT_FALSE(
            reason.contains(QString::fromLocal8Bit(std::strerror(error)), Qt::CaseInsensitive));
        reasons.insert(reason);
    }
    reasons.insert(readFailureReason(FileFailure::NotRegular, 0));
    EXPECT_EQ(reasons.size(), std::size(errors) + 1) << "two kinds give the same reason";
    EXPECT_EQ(readFailureReason(fileFailure(EXDEV), EXDEV),
              QStringLiteral("no se puede leer (error del sistema %1)").arg(EXDEV));
}

// The bytes written are the file's, replacing an earlier file whole; asked to,
// the file is the user's alone whatever the earlier one's or the umask's.
TEST_F(WholeFileTest, WritesTheFileWholeAndPrivateWhenAsked) {
    ASSERT_TRUE(dir_.isValid());
    const QString file = write("copy", QByteArray(4096, 'o'));
    ASSERT_TRUE(QFile::setPermissions(
        file, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ReadOther));
    const mode_t before = ::umask(022);
    EXPECT_EQ(writeWholeFile(file, "new bytes", /*ownerOnly=*/true), QString());
    ::umask(before);
    QFile read(file);
    ASSERT_TRUE(read.open(QIODevice::ReadOnly));
    EXPECT_EQ(read.readAll(), QByteArray("new bytes"));
    struct stat st {};
    ASSERT_EQ(::stat(QFile::encodeName(file).constData(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0600u);
    EXPECT_EQ(writeWholeFile(path("missing/file"), "x"), QStringLiteral("la carpeta no existe"));
}

// A pipe where the file would go is refused and stays a pipe: renaming the
// written file over it would replace it (and so a device, for a user who may).
TEST_F(WholeFileTest, NeverReplacesAPipeOrADevice) {
    ASSERT_TRUE(dir_.isValid());
    const QString pipe = path("pipe");
    ASSERT_EQ(::mkfifo(QFile::encodeName(pipe).constData(), 0600), 0);
    EXPECT_EQ(writeWholeFile(pipe, "x"), QStringLiteral("no es un archivo normal"));
    struct stat st {};
    ASSERT_EQ(::lstat(QFile::encodeName(pipe).constData(), &st), 0);
    EXPECT_TRUE(S_ISFIFO(st.st_mode));
    EXPECT_EQ(QDir(dir_.path()).entryList(QDir::Files | QDir::System | QDir::NoDotAndDotDot),
              QStringList(QStringLiteral("pipe")));
}

}  // namespace
}  // namespace kintora::files
