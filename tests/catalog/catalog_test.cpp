// The records under a folder as rows: every .rula regular file in the folder and
// its subfolders, nothing else; a damaged record, an unreadable folder and a
// photo cut short each reported with the file and the reason while the rest is
// listed; the photo's pixels not decoded; and the CSV written whole or not at all.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSet>
#include <algorithm>

#include "catalog/csv.h"
#include "catalog/record_list.h"
#include "core/action_level.h"
#include "tests/catalog/catalog_fixture.h"

namespace {

using kintora::catalog::Listing;
using kintora::catalog::Row;
using kintora::record::Record;

// Each test writes real files into its own temporary folder through the inherited helpers, runs
// one catalog call over them and compares the rows, messages or CSV bytes that come back. The
// score tables are loaded once for the suite and shared, while the folder is new for each test, so
// no test sees another's files. Tests that take permissions away give them back before their first
// check on the result, because a failed ASSERT or a skip leaves the test at once.
class Catalog : public kintora::test::CatalogFolder {
protected:
    // The pointer refers into `listing.rows`, so it is good only while that listing lives. A path
    // not found adds a failure but does not stop the test, so callers assert the pointer before
    // using it.
    const Row* rowOf(const Listing& listing, const QString& path) {
        for (const Row& row : listing.rows)
            if (row.path == path) return &row;
        ADD_FAILURE() << "not listed: " << path.toStdString();
        return nullptr;
    }
};

// Permission bits do not hold root back, so the refusals that the tests set up with chmod would
// not happen for it.
bool runningAsRoot() { return ::geteuid() == 0; }

TEST_F(Catalog, ListsEveryRecordUnderTheFolderAndNothingElse) {
    const QString sample = write(QStringLiteral("a.rula"), kintora::test::sampleRecord());
    const QString quoted = write(QStringLiteral("planta 1/b.rula"), quotedRecord());
    // The upper-case suffix checks that the extension is matched whatever its case.
    const QString unfinished = write(QStringLiteral("planta 1/almacén/c.RULA"), unfinishedRecord());
    const QString photo = write(QStringLiteral("fotos/p.rula"), photoRecord());
    // A folder whose own name ends in .rula must be entered like any other and not be taken for a
    // record.
    const QString inFolderNamedLikeARecord =
        write(QStringLiteral("viejo.rula/d.rula"), kintora::test::sampleRecord());
    // JSON that ends too early, under a record's name: it must still get a row, one carrying an
    // error.
    const QString damaged = writeBytes(QStringLiteral("planta 1/roto.rula"), "{\"format\": ");
    writeBytes(QStringLiteral("notas.txt"), "no");
    // Here .rula is inside the name but is not its last suffix, so the file must be left out.
    writeBytes(QStringLiteral("a.rula.bak"), "no");
    // Neither a link back up the tree nor a named pipe stops or repeats the listing.
    ASSERT_TRUE(QFile::link(root(), at(QStringLiteral("planta 1/vuelta"))));
    // Opening a pipe to read waits for a writer, and none ever comes: a listing that picked files
    // by name alone would hang here.
    ASSERT_EQ(::mkfifo(QFile::encodeName(at(QStringLiteral("tubo.rula"))).constData(), 0600), 0);

    const Listing listing = kintora::catalog::listFolder(root(), tables(), 2);
    EXPECT_TRUE(listing.folderErrors.isEmpty()) << listing.folderErrors.join(u'\n').toStdString();
    QStringList paths;
    for (const Row& row : listing.rows) paths << row.path;
    QStringList expected{sample, quoted, unfinished, photo, inFolderNamedLikeARecord, damaged};
    // Sorting the expected paths makes the comparison cover the order of the rows too, and a
    // record reached twice through the link would show up as an extra entry.
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(paths, expected);

    for (const QString& path : {sample, quoted, photo}) {
        const Row* row = rowOf(listing, path);
        ASSERT_TRUE(row);
        ASSERT_TRUE(row->ok()) << row->error.toStdString();
        // Opening the record in full gives the reference: the listing may skip the photo's bytes,
        // but must agree on everything compared below.
        const Record full = kintora::record::load(path);
        EXPECT_EQ(row->record.identification, full.identification);
        EXPECT_EQ(row->record.answers, full.answers);
        const auto scores = kintora::computeScores(full.answers, tables());
        // Both optionals must hold a value before they are dereferenced below.
        ASSERT_TRUE(scores && row->scores);
        EXPECT_EQ(row->scores->grand, scores->grand);
        EXPECT_EQ(row->scores->parts.upperArm, scores->parts.upperArm);
        EXPECT_EQ(row->actionLevel, kintora::actionLevel(scores->grand));
        EXPECT_EQ(row->hasPhoto, path == photo);
    }
    // The photo is said to be there, its bytes not kept for the listing.
    const Row* withPhoto = rowOf(listing, photo);
    ASSERT_TRUE(withPhoto && withPhoto->record.photo);
    EXPECT_TRUE(withPhoto->record.photo->jpeg.isEmpty());
    EXPECT_EQ(withPhoto->record.photo->size, QSize(64, 48));

    // Unfinished answers are not an error: the row is ok but has neither scores nor action level,
    // so code using rows must test those apart from ok().
    const Row* noScore = rowOf(listing, unfinished);
    ASSERT_TRUE(noScore);
    EXPECT_TRUE(noScore->ok());
    EXPECT_FALSE(noScore->scores);
    EXPECT_FALSE(noScore->actionLevel);

    const Row* bad = rowOf(listing, damaged);
    ASSERT_TRUE(bad);
    EXPECT_FALSE(bad->ok());
    EXPECT_TRUE(bad->error.contains(QDir::toNativeSeparators(damaged))) << bad->error.toStdString();
    EXPECT_TRUE(bad->error.contains(QStringLiteral("no es JSON válido")))
        << bad->error.toStdString();
}

// A record whose photo is cut short is refused from its structure alone, and the
// others are listed; the listing's record is the one opening reads.
TEST_F(Catalog, APhotoCutShortIsRefusedWithoutDecoding) {
    Record cut = photoRecord();
    cut.photo->jpeg.chop(cut.photo->jpeg.size() / 2);
    // The bytes come straight from toJson, without scores, so the JSON is well formed and only the
    // halved photo can cause the refusal.
    const QString path =
        writeBytes(QStringLiteral("cortada.rula"), kintora::record::toJson(cut, std::nullopt));
    const QString good = write(QStringLiteral("buena.rula"), photoRecord());

    const Listing listing = kintora::catalog::listFolder(root(), tables(), 1);
    ASSERT_EQ(listing.rows.size(), 2U);
    const Row* bad = rowOf(listing, path);
    ASSERT_TRUE(bad);
    EXPECT_TRUE(bad->error.contains(QStringLiteral("la foto"))) << bad->error.toStdString();
    // Opening the same file must fail as well, so the listing is no stricter than the program's
    // own reading.
    EXPECT_THROW(kintora::record::load(path), kintora::record::RecordError);
    const Row* ok = rowOf(listing, good);
    ASSERT_TRUE(ok && ok->ok());
}

TEST_F(Catalog, AFolderThatCannotBeReadIsReportedAndTheRestListed) {
    const QString listed = write(QStringLiteral("a.rula"), kintora::test::sampleRecord());
    write(QStringLiteral("cerrada/b.rula"), kintora::test::sampleRecord());
    const QString closed = at(QStringLiteral("cerrada"));
    ASSERT_EQ(::chmod(QFile::encodeName(closed).constData(), 0), 0);
    const Listing listing = kintora::catalog::listFolder(root(), tables());
    ::chmod(QFile::encodeName(closed).constData(), 0700);
    // The skip comes after the folder's permissions are restored, so that the temporary folder can
    // be removed on this path too.
    if (runningAsRoot()) GTEST_SKIP() << "root reads every folder";

    ASSERT_EQ(listing.rows.size(), 1U);
    EXPECT_EQ(listing.rows[0].path, listed);
    // The closed folder counts as one error, and the record inside it, which cannot be seen, adds
    // no row.
    ASSERT_EQ(listing.folderErrors.size(), 1);
    EXPECT_EQ(listing.folderErrors[0],
              QStringLiteral("No se puede leer la carpeta «%1»: no tiene permiso de lectura.")
                  .arg(closed));
}

TEST_F(Catalog, AFolderThatIsNotThereOrNotAFolderIsReported) {
    const QString missing = at(QStringLiteral("no está"));
    const QString file = writeBytes(QStringLiteral("archivo"), "x");
    for (const auto& [folder, reason] : {std::pair{missing, QStringLiteral("no existe")},
                                         std::pair{file, QStringLiteral("no es una carpeta")}}) {
        const Listing listing = kintora::catalog::listFolder(folder, tables());
        EXPECT_TRUE(listing.rows.empty());
        // Comparing the whole list also proves that the folder is reported just once.
        EXPECT_EQ(listing.folderErrors,
                  QStringList(
                      QStringLiteral("No se puede leer la carpeta «%1»: %2.").arg(folder, reason)));
    }
}

TEST_F(Catalog, ACancelledListingStopsEarly) {
    for (int i = 0; i < 20; ++i)
        write(QStringLiteral("r%1.rula").arg(i), kintora::test::sampleRecord());
    // The callback sets this flag while listFolder holds its address, so it must outlive the call.
    std::atomic_bool cancel{false};
    int calls = 0;
    const Listing listing = kintora::catalog::listFolder(
        root(), tables(), 1,
        [&](int done, int total) {
            // The total is already 20 at the first call, so the files are counted before the first
            // one is reported.
            EXPECT_EQ(total, 20);
            EXPECT_EQ(done, ++calls);
            if (done == 3) cancel = true;
        },
        &cancel);
    // `done` goes 1, 2, 3; the third call sets the flag, and the three rows already read are kept
    // while the other 17 are not.
    EXPECT_EQ(listing.rows.size(), 3U);
}

// The columns: the record's own keys, each once, the path last.
TEST_F(Catalog, TheCsvHeaderNamesEachColumnOnceWithThePathLast) {
    const QStringList columns = kintora::catalog::csvColumns();
    // A set drops duplicates, so equal sizes mean that no name repeats. The prefixes matter here:
    // upperArm is both an answer and a score.
    EXPECT_EQ(QSet<QString>(columns.begin(), columns.end()).size(), columns.size());
    EXPECT_EQ(columns.last(), QStringLiteral("path"));
    EXPECT_TRUE(columns.contains(QStringLiteral("answers.upperArm")));
    EXPECT_TRUE(columns.contains(QStringLiteral("scores.upperArm")));
    EXPECT_TRUE(columns.contains(QStringLiteral("scores.grand")));
    // With no rows the CSV is still its header line, ended by CRLF, and joining with plain commas
    // shows that no column name needs quotes.
    const QByteArray csv = kintora::catalog::csvOf({});
    EXPECT_EQ(csv, columns.join(u',').toUtf8() + "\r\n");
}

// A CSV that cannot be written names the file and leaves no file, or the earlier
// one as it was.
TEST_F(Catalog, ACsvThatCannotBeWrittenLeavesNothingBehind) {
    const Row row = kintora::catalog::readRow(
        write(QStringLiteral("a.rula"), kintora::test::sampleRecord()), tables());
    ASSERT_TRUE(row.ok());
    const QString missing = at(QStringLiteral("no está/tabla.csv"));
    // The rows are passed as pointers, so `row` has to stay alive during the call.
    const QString error = kintora::catalog::writeCsv(missing, {&row});
    EXPECT_TRUE(error.startsWith(QStringLiteral("No se puede exportar «%1»: ").arg(missing)))
        << error.toStdString();
    EXPECT_FALSE(QFileInfo::exists(missing));

    // Only the second half depends on permissions, so root still runs the checks above.
    if (runningAsRoot()) GTEST_SKIP() << "root writes in every folder";
    const QString locked = at(QStringLiteral("cerrada"));
    ASSERT_TRUE(QDir().mkpath(locked));
    const QString earlier = writeBytes(QStringLiteral("cerrada/tabla.csv"), "antes\r\n");
    // Mode 0500 lets the folder be read and entered but no file be created in it. The earlier CSV
    // keeps its own write permission, so overwriting it in place would succeed, and the refusal
    // expected below shows that it is not done that way.
    ASSERT_EQ(::chmod(QFile::encodeName(locked).constData(), 0500), 0);
    const QString refused = kintora::catalog::writeCsv(earlier, {&row});
    ::chmod(QFile::encodeName(locked).constData(), 0700);
    EXPECT_FALSE(refused.isEmpty());
    QFile file(earlier);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(file.readAll(), QByteArray("antes\r\n"));
    // The earlier file must be the only one listed, with no partial file left beside it.
    EXPECT_EQ(QDir(locked).entryList(QDir::Files), QStringList(QStringLiteral("tabla.csv")));
}

}  // namespace
