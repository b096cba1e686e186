// kintora-records [--tables FOLDER] [--csv] FOLDER...
// Every record (.rula) under each folder, subfolders included, as CSV on standard
// output (catalog/csv.h: a header row, one record a line, the answers and every
// score in columns, the file's path last), read and scored as the program's
// overview of a folder reads them. A record that cannot be read, or a folder,
// gives a message on standard error (in English: this is a tool for scripts)
// naming the file and the reason, and the exit status 1; the other records are
// still printed. Tables that cannot be read, or a wrong command line (status 2),
// stop it before anything is printed.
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
        "  --csv     CSV output (the default and only format)\n",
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

}  // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    QTranslator english;
    if (english.load(QStringLiteral(":/i18n/kintora_en.qm")))
        QCoreApplication::installTranslator(&english);

    const QStringList args = app.arguments().mid(1);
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
