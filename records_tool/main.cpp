// kintora-records [--tables FOLDER] [--csv] FOLDER...
// kintora-records --drafts FOLDER [--identification CSV] PHOTO...
// Every record (.rula) under each folder, subfolders included, as CSV on standard
// output (catalog/csv.h: a header row, one record a line, the answers and every
// score in columns, the file's path last), read and scored as the program's
// overview of a folder reads them. A record that cannot be read, or a folder,
// gives a message on standard error (in English: this is a tool for scripts)
// naming the file and the reason, and the exit status 1; the other records are
// still printed. Tables that cannot be read, or a wrong command line (status 2),
// stop it before anything is printed.
//
// With --drafts, one draft record a photo is written into FOLDER as the
// program's "Nuevas evaluaciones desde fotos..." writes them (catalog/drafts.h),
// each file written printed on standard output, a line each; a photo that fails
// or a bad row of the identification file is named on standard error with the
// exit status 1, the other photos still done.
#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QString>
#include <QStringList>
#include <QTranslator>
#include <cstdio>
#include <filesystem>
#include <vector>

#include "catalog/csv.h"
#include "catalog/drafts.h"
#include "catalog/record_list.h"
#include "core/error.h"
#include "core/score_tables.h"

namespace {

using namespace kintora;

void error(const QString& text) {
    std::fprintf(stderr, "kintora-records: %s\n", text.toLocal8Bit().constData());
}

int usage() {
    std::fputs(
        "usage: kintora-records [--tables FOLDER] [--csv] FOLDER...\n"
        "  Prints every record (.rula) under the folders, subfolders included, as CSV:\n"
        "  a header row, then one record a line with its identification, its answers,\n"
        "  every score and its action level, whether it has a photo, and its path.\n"
        "  --tables  the folder of the score tables (area_a.dat, area_b.dat, area_c.dat);\n"
        "            by default the program's data folder, ../share/kintora beside this\n"
        "            tool, or the working folder when there is none\n"
        "  --csv     CSV output (the default and only format)\n"
        "usage: kintora-records --drafts FOLDER [--identification CSV] PHOTO...\n"
        "  Writes a draft record (.rula) of each photo into FOLDER, never over a file\n"
        "  there: the photo with its face blurred, the joints the pose model proposes,\n"
        "  no answer; prints the files written, a line each.\n"
        "  --identification  a CSV file of the photos' identification, a header row\n"
        "            then: photo file, company, workstation, task, worker, side\n",
        stderr);
    return 2;
}

// The program's data folder as installed beside this tool, else the working folder.
QString defaultTablesFolder() {
    const QDir installed(QCoreApplication::applicationDirPath() +
                         QStringLiteral("/../share/kintora"));
    if (installed.exists(QString::fromLatin1(kTableAFile))) return installed.absolutePath();
    return QDir::currentPath();
}

// Writes the drafts of `photos` into `folder`; the exit status.
int writeDrafts(const QString& folder, const QString& identification, const QStringList& photos) {
    int status = 0;
    catalog::Identifications ids;
    try {
        if (!identification.isEmpty()) {
            const catalog::IdentificationTable table = catalog::readIdentifications(identification);
            for (const QString& problem : table.problems) {
                error(problem);
                status = 1;
            }
            ids = table.byPhoto;
        }
        const catalog::DraftBatch batch = catalog::writeDrafts(photos, folder, ids);
        for (const catalog::DraftOutcome& o : batch.outcomes) {
            if (!o.error.isEmpty()) {
                error(o.error);
                status = 1;
            } else {
                std::printf("%s\n", QDir::toNativeSeparators(o.written).toLocal8Bit().constData());
            }
        }
    } catch (const catalog::DraftError& e) {
        error(e.message());
        return 1;
    }
    if (std::fflush(stdout) != 0) {
        error(QStringLiteral("the list of drafts cannot be written to standard output"));
        return 1;
    }
    return status;
}

}  // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    QTranslator english;
    if (english.load(QStringLiteral(":/i18n/kintora_en.qm")))
        QCoreApplication::installTranslator(&english);

    const QStringList args = app.arguments().mid(1);
    if (!args.isEmpty() && args[0] == QStringLiteral("--drafts")) {
        if (args.size() < 2 || args[1].isEmpty()) return usage();
        QString identification;
        QStringList photos;
        for (qsizetype i = 2; i < args.size(); ++i) {
            if (args[i] == QStringLiteral("--identification")) {
                if (i + 1 >= args.size() || args[i + 1].isEmpty()) return usage();
                identification = args[++i];
            } else if (args[i] == QStringLiteral("--")) {
                photos += args.mid(i + 1);
                break;
            } else if (args[i].startsWith(u'-') && args[i].size() > 1) {
                return usage();
            } else {
                photos += args[i];
            }
        }
        if (photos.isEmpty()) return usage();
        return writeDrafts(args[1], identification, photos);
    }
    QString tables;
    QStringList folders;
    for (qsizetype i = 0; i < args.size(); ++i) {
        if (args[i] == QStringLiteral("--tables")) {
            if (i + 1 >= args.size() || args[i + 1].isEmpty()) return usage();
            tables = args[++i];
        } else if (args[i] == QStringLiteral("--csv")) {
        } else if (args[i] == QStringLiteral("--")) {
            folders += args.mid(i + 1);
            break;
        } else if (args[i].startsWith(u'-') && args[i].size() > 1) {
            return usage();
        } else {
            folders += args[i];
        }
    }
    if (folders.isEmpty()) return usage();
    if (tables.isEmpty()) tables = defaultTablesFolder();

    try {
        loadTables(scoreTables(), std::filesystem::path(QFile::encodeName(tables).toStdString()));
    } catch (const kintora::Error& e) {
        error(QStringLiteral("the score tables cannot be read: %1")
                  .arg(QString::fromLocal8Bit(e.what())));
        return 1;
    }

    int status = 0;
    std::vector<catalog::Listing> listings;
    std::vector<const catalog::Row*> rows;
    for (const QString& folder : folders) {
        listings.push_back(catalog::listFolder(folder, scoreTables()));
        for (const QString& message : listings.back().folderErrors) {
            error(message);
            status = 1;
        }
    }
    for (const catalog::Listing& listing : listings)
        for (const catalog::Row& row : listing.rows) {
            if (!row.ok()) {
                error(row.error);
                status = 1;
            }
            rows.push_back(&row);
        }
    const QByteArray csv = catalog::csvOf(rows);
    if (std::fwrite(csv.constData(), 1, std::size_t(csv.size()), stdout) !=
            std::size_t(csv.size()) ||
        std::fflush(stdout) != 0) {
        error(QStringLiteral("the table cannot be written to standard output"));
        return 1;
    }
    return status;
}
