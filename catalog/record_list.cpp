/*
 * Finds record files by a recursive walk, then reads and scores them on several threads into rows
 * kept in path order. The list of paths is complete before any thread starts, so each thread only
 * takes the next index and fills that index's row. A failed read or scoring becomes the row's
 * error, and the other rows are unaffected. The threads share two atomic counters and the optional
 * cancel flag.
 */
#include "catalog/record_list.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QSet>
#include <algorithm>
#include <exception>
#include <thread>

#include "core/action_level.h"
#include "record/record_file.h"

namespace kintora::catalog {

namespace {

QString unreadableFolder(const QString& folder, const QString& reason) {
    return QCoreApplication::translate("kintora::catalog", "No se puede leer la carpeta «%1»: %2.")
        .arg(QDir::toNativeSeparators(folder), reason);
}

// Why `folder` cannot be listed; empty when it can.
QString folderFault(const QFileInfo& folder) {
    if (!folder.exists()) return QCoreApplication::translate("kintora::catalog", "no existe");
    if (!folder.isDir())
        return QCoreApplication::translate("kintora::catalog", "no es una carpeta");
    // On Unix, listing a folder takes the read permission and reaching its entries the execute
    // one, so both are asked for.
    if (!folder.isReadable() || !folder.isExecutable())
        return QCoreApplication::translate("kintora::catalog", "no tiene permiso de lectura");
    return {};
}

void walk(const QString& folder, QSet<QString>& seen, QStringList& files, QStringList* errors) {
    const QFileInfo info(folder);
    if (const QString fault = folderFault(info); !fault.isEmpty()) {
        if (errors) *errors << unreadableFolder(folder, fault);
        return;
    }
    const QString canonical = info.canonicalFilePath();
    if (seen.contains(canonical)) return;
    seen.insert(canonical);
    const QDir dir(folder);
    // Hidden and System also let in entries such as pipes and broken links, hence the isFile()
    // test below.
    const QFileInfoList entries = dir.entryInfoList(
        QDir::Dirs | QDir::Files | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System, QDir::Name);
    const QString suffix = QString::fromLatin1(record::kFileSuffix);
    for (const QFileInfo& entry : entries) {
        // isDir() follows links, so a link to a folder enters this branch and is dropped here. The
        // starting folder does not pass this test and may itself be a link.
        if (entry.isDir()) {
            if (!entry.isSymLink()) walk(entry.filePath(), seen, files, errors);
        } else if (entry.suffix().compare(suffix, Qt::CaseInsensitive) == 0 && entry.isFile()) {
            files << entry.absoluteFilePath();
        }
    }
}

}  // namespace

QStringList recordFiles(const QString& folder, QStringList* errors) {
    QSet<QString> seen;
    QStringList files;
    walk(QFileInfo(folder).absoluteFilePath(), seen, files, errors);
    // The walk's order is not the paths' order: folder "a" is visited before the file "a.rula",
    // yet "a.rula" sorts before "a/x.rula" because '.' comes before '/'.
    std::sort(files.begin(), files.end());
    return files;
}

Row readRow(const QString& path, const ScoreTables& tables) {
    record::Record record;
    try {
        record = record::loadForListing(path);
    } catch (const record::RecordError& e) {
        Row row;
        row.path = path;
        row.modified = QFileInfo(path).lastModified();
        row.error = e.message();
        return row;
    } catch (const std::exception& e) {  // out of memory: this row only
        Row row;
        row.path = path;
        row.modified = QFileInfo(path).lastModified();
        row.error = QCoreApplication::translate("kintora::catalog",
                                                "No se puede abrir la evaluación «%1»: %2.")
                        .arg(QDir::toNativeSeparators(path), QString::fromLocal8Bit(e.what()));
        return row;
    }
    return rowOf(std::move(record), path, tables);
}

Row rowOf(record::Record record, const QString& path, const ScoreTables& tables) {
    Row row;
    row.path = path;
    row.modified = QFileInfo(path).lastModified();
    row.record = std::move(record);
    if (row.record.photo) {
        row.hasPhoto = true;
        // Only the bytes go: the photo object stays, since uncheckedJoints() reads its posture.
        row.record.photo->jpeg.clear();  // a listing never shows the pixels
    }
    try {
        row.scores = computeScores(row.record.answers, tables);
    } catch (const std::exception& e) {
        row.error = QCoreApplication::translate("kintora::catalog",
                                                "No se puede puntuar la evaluación «%1»: %2.")
                        .arg(QDir::toNativeSeparators(path), QString::fromLocal8Bit(e.what()));
        // Path, time and error stay, while the scores were never assigned because computeScores()
        // threw.
        row.record = {};
        row.hasPhoto = false;
        return row;
    }
    if (row.scores) row.actionLevel = kintora::actionLevel(row.scores->grand);
    return row;
}

posture::Joints uncheckedJoints(const record::Record& record) {
    posture::Joints joints;
    if (!record.photo) return joints;
    for (const posture::Joint joint : posture::kJoints)
        if (posture::unchecked(record.photo->posture, joint)) joints.set(std::size_t(joint));
    // Bits are indexed by the joint's enum value, and readers of the set must test them the same
    // way.
    return joints;
}

Listing listFolder(const QString& folder, const ScoreTables& tables, int threads,
                   const Progress& progress, const std::atomic_bool* cancel) {
    Listing listing;
    const QStringList files = recordFiles(folder, &listing.folderErrors);
    const int total = int(files.size());
    listing.rows.resize(files.size());
    // One char a row, not vector<bool>, whose packed bits would make threads writing neighbouring
    // rows race.
    std::vector<char> read(files.size(), 0);
    // hardware_concurrency() may return 0 when the number is unknown.
    if (threads <= 0) threads = int(std::max(1U, std::thread::hardware_concurrency()));
    // With 3 files and 8 cores, 3 threads run; with no files, 1, whose loop ends at once.
    threads = std::clamp(threads, 1, std::max(1, total));

    std::atomic_int next{0};
    std::atomic_int done{0};
    const auto work = [&] {
        for (int i; (i = next.fetch_add(1)) < total;) {
            // The index is already taken here, so a cancelled one is never read by another thread.
            if (cancel && cancel->load()) return;
            listing.rows[i] = readRow(files[i], tables);
            read[i] = 1;
            const int count = done.fetch_add(1) + 1;
            // Calls can overlap and arrive out of order, so `progress` must be thread-safe.
            if (progress) progress(count, total);
        }
    };
    std::vector<std::thread> pool;
    for (int t = 1; t < threads; ++t) pool.emplace_back(work);
    // The calling thread works too, which is why the pool starts at 1.
    work();
    for (std::thread& t : pool) t.join();

    // Gaps may fall anywhere: of 5 files, rows 0, 1, 2 and 4 may be read and 3 not, so the flags
    // decide and not the count. A cancel set after the last row was read changes nothing.
    if (done.load() < total) {  // cancelled: only the rows read
        std::vector<Row> kept;
        for (std::size_t i = 0; i < read.size(); ++i)
            if (read[i]) kept.push_back(std::move(listing.rows[i]));
        listing.rows = std::move(kept);
    }
    return listing;
}

}  // namespace kintora::catalog
