// Saving is whole or nothing: a save that fails names the file, leaves what was
// there as it was and leaves nothing behind.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>

#include "record/record_file.h"
#include "tests/record/record_test_support.h"

namespace kintora::record::test {
namespace {

class Saving : public RecordTest {
protected:
    // Only RecordError is caught, so an exception of another type fails the test as well. The
    // failures noted here are not fatal: the caller goes on to look at what the refused save left
    // on disk.
    void expectRefused(const QString& file) {
        try {
            save(file, sampleRecord(), std::nullopt);
            ADD_FAILURE() << "saved";
        } catch (const RecordError& e) {
            // The opening, with the path in the platform's own separators, and the closing full
            // stop are fixed; the reason between them is checked in SaysWhyInTheProgramsOwnWords.
            EXPECT_TRUE(
                e.message().startsWith(QStringLiteral("No se puede guardar la evaluación «%1»: ")
                                           .arg(QDir::toNativeSeparators(file))))
                << e.what();
            EXPECT_TRUE(e.message().endsWith(u'.')) << e.what();
        }
    }
};

TEST_F(Saving, IntoAFolderThatDoesNotExist) {
    expectRefused(path(QStringLiteral("missing/evaluación.rula")));
    // An empty listing also shows that the save did not create the missing folder on its way.
    EXPECT_TRUE(entries(dir_.path()).isEmpty());
}

TEST_F(Saving, UnderARegularFileLeavesItAsItWas) {
    const QString file = path(QStringLiteral("report.pdf"));
    write(file, "%PDF-1.4 not a folder");
    expectRefused(file + QStringLiteral("/evaluación.rula"));
    EXPECT_EQ(bytesOf(file), QByteArray("%PDF-1.4 not a folder"));
    EXPECT_EQ(entries(dir_.path()), QStringList{QStringLiteral("report.pdf")});
}

TEST_F(Saving, OverAFolderLeavesTheFolderAlone) {
    const QString folder = path(QStringLiteral("a.rula"));
    ASSERT_TRUE(QDir().mkdir(folder));
    write(folder + QStringLiteral("/inside"), "kept");
    expectRefused(folder);
    // bytesOf gives no bytes for a file it cannot open, so this fails if the folder was emptied or
    // replaced, not only if the file changed.
    EXPECT_EQ(bytesOf(folder + QStringLiteral("/inside")), QByteArray("kept"));
    EXPECT_EQ(entries(dir_.path()), QStringList{QStringLiteral("a.rula")});
}

// The disk fills up half way (the file-size limit stands in for a full disk):
// the earlier record is still there, byte for byte, and no part file is left.
TEST_F(Saving, ThatRunsOutOfRoomKeepsTheEarlierFile) {
    const QString file = path(QStringLiteral("evaluación.rula"));
    Record earlier = sampleRecord();
    // expectRefused saves the plain sample, so a different worker here lets the comparisons below
    // tell the two records apart.
    earlier.identification.worker = QStringLiteral("Otra persona");
    save(file, earlier, std::nullopt);
    const QByteArray before = bytesOf(file);

    rlimit saved{};
    ASSERT_EQ(::getrlimit(RLIMIT_FSIZE, &saved), 0);
    // A write past the limit raises SIGXFSZ, which by default ends the process. With the signal
    // ignored the write fails with an error instead, and save can report it.
    const auto previous = ::signal(SIGXFSZ, SIG_IGN);
    rlimit small = saved;
    // Only the soft limit drops: the hard one stays as it was, so the process may raise the soft
    // one again afterwards.
    small.rlim_cur = 100;
    ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &small), 0);
    expectRefused(file);
    ::setrlimit(RLIMIT_FSIZE, &saved);
    ::signal(SIGXFSZ, previous);

    EXPECT_EQ(bytesOf(file), before);
    EXPECT_EQ(load(file), earlier);
    EXPECT_EQ(entries(dir_.path()), QStringList{QStringLiteral("evaluación.rula")});
}

TEST_F(Saving, ReplacesAnEarlierFileWhole) {
    const QString file = path(QStringLiteral("evaluación.rula"));
    // Bytes left over from the old content, such as a tail past the record's end, would break the
    // comparison below.
    write(file, QByteArray(5000, 'z'));
    save(file, sampleRecord(), std::nullopt);
    EXPECT_EQ(bytesOf(file), toJson(sampleRecord(), std::nullopt));
}

// The reason is the program's own, in its language, not the system's English.
TEST_F(Saving, SaysWhyInTheProgramsOwnWords) {
    const QString file = path(QStringLiteral("archivo"));
    write(file, "a file");
    const QString folder = path(QStringLiteral("carpeta.rula"));
    ASSERT_TRUE(QDir().mkdir(folder));
    // The reasons depend on what is on disk, so the file and the folder are made before the cases
    // that run into them.
    const std::pair<QString, QString> cases[] = {
        {path(QStringLiteral("missing/evaluación.rula")), QStringLiteral("la carpeta no existe")},
        {file + QStringLiteral("/evaluación.rula"),
         QStringLiteral("la ruta pasa por un archivo como si fuera una carpeta")},
        {folder, QStringLiteral("es una carpeta")},
    };
    for (const auto& [target, reason] : cases) {
        try {
            save(target, sampleRecord(), std::nullopt);
            ADD_FAILURE() << "saved " << target.toStdString();
        } catch (const RecordError& e) {
            // The reason must fill everything from a colon to the full stop, as in ": es una
            // carpeta.", with nothing added after it.
            EXPECT_TRUE(e.message().endsWith(QStringLiteral(": ") + reason + u'.')) << e.what();
        }
    }
}

}  // namespace
}  // namespace kintora::record::test
