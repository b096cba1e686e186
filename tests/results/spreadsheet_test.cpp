// A list of records exported as a spreadsheet, read back with openpyxl (Debian's
// python3-openpyxl) as another program would read it: the header row, bold and
// frozen; every record's row, its numbers stored as numbers; each action level's
// cell in its colour. And a target that cannot be written, or a disk that fills,
// leaves nothing behind and says which file and why.
#include <gtest/gtest.h>
#include <sys/resource.h>

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <csignal>
#include <functional>

#include "core/action_level.h"
#include "results/records_spreadsheet.h"
#include "tests/results/job_records.h"
#include "widgets/level_colours.h"

namespace {

using kintora::catalog::Row;
using kintora::catalog::tableOf;
using kintora::test::JobRecords;

// The rows of `records` as a listing has them.
std::vector<Row> rowsOf(const std::vector<kintora::record::ListedRecord>& records) {
    std::vector<Row> rows;
    for (const kintora::record::ListedRecord& r : records)
        rows.push_back(kintora::catalog::rowOf(r.record, r.path, kintora::scoreTables()));
    return rows;
}
std::vector<const Row*> pointers(const std::vector<Row>& rows) {
    std::vector<const Row*> p;
    for (const Row& row : rows) p.push_back(&row);
    return p;
}

// The workbook's first sheet as openpyxl reads it: its frozen cell and, row
// after row, each cell's value, type ("n" number, "s" text), fill and weight.
const char kReader[] = R"(
import json, sys, openpyxl
sheet = openpyxl.load_workbook(sys.argv[1]).worksheets[0]
rows = []
for row in sheet.iter_rows():
    rows.append([{"value": c.value, "type": c.data_type, "bold": bool(c.font.b),
                  "fill": c.fill.fgColor.rgb if c.fill.fill_type == "solid" else None}
                 for c in row])
print(json.dumps({"frozen": sheet.freeze_panes, "title": sheet.title, "rows": rows}))
)";

QJsonObject readWorkbook(const QString& file) {
    QProcess python;
    python.start(QStringLiteral("/usr/bin/python3"),
                 {QStringLiteral("-c"), QString::fromLatin1(kReader), file});
    if (!python.waitForStarted(10000) || !python.waitForFinished(60000)) {
        python.kill();
        python.waitForFinished(5000);
        ADD_FAILURE() << "python3 did not run: is python3-openpyxl installed?";
        return {};
    }
    EXPECT_EQ(python.exitCode(), 0) << python.readAllStandardError().toStdString();
    return QJsonDocument::fromJson(python.readAllStandardOutput()).object();
}

class Spreadsheet : public JobRecords {};

TEST_F(Spreadsheet, ReadsBackAsTheRecordsWithNumbersAsNumbersAndLevelsInColour) {
    const std::vector<kintora::record::ListedRecord> records = saveJobs();
    const std::vector<Row> listed = rowsOf(records);
    const QString file = path(QStringLiteral("evaluaciones.xlsx"));
    kintora::report::saveSpreadsheet(file, pointers(listed));

    const QJsonObject book = readWorkbook(file);
    EXPECT_EQ(book[QStringLiteral("frozen")].toString(), QStringLiteral("A2"));
    const QJsonArray rows = book[QStringLiteral("rows")].toArray();
    const kintora::catalog::Table expected = tableOf(pointers(listed));
    ASSERT_EQ(rows.size(), qsizetype(records.size() + 1));

    const QJsonArray header = rows[0].toArray();
    ASSERT_EQ(header.size(), expected.titles.size());
    for (qsizetype c = 0; c < header.size(); ++c) {
        EXPECT_EQ(header[c][QStringLiteral("value")].toString(), expected.titles[c]);
        EXPECT_TRUE(header[c][QStringLiteral("bold")].toBool()) << c;
    }
    // The columns a reader looks for, named as the identification window names
    // them, the others by the CSV's keys: the same columns as the CSV's.
    EXPECT_EQ(expected.keys, kintora::catalog::columnKeys());
    EXPECT_EQ(expected.titles.first(), QStringLiteral("Empresa"));
    EXPECT_EQ(expected.titles.last(), QStringLiteral("Archivo"));
    const qsizetype grand = expected.titles.indexOf(QStringLiteral("scores.grand"));
    const qsizetype upperArm = expected.titles.indexOf(QStringLiteral("answers.upperArm"));
    ASSERT_GE(grand, 0);
    ASSERT_GE(upperArm, 0);

    for (std::size_t r = 0; r < records.size(); ++r) {
        const kintora::record::Record& record = records[r].record;
        const QJsonArray row = rows[qsizetype(r + 1)].toArray();
        ASSERT_EQ(row.size(), header.size());
        // Compared with the record itself, not only with the table made of it.
        EXPECT_EQ(row[0][QStringLiteral("value")].toString(), record.identification.company);
        EXPECT_EQ(row[3][QStringLiteral("value")].toString(), record.identification.worker);
        EXPECT_EQ(row[upperArm][QStringLiteral("type")].toString(), QStringLiteral("n"));
        EXPECT_EQ(row[upperArm][QStringLiteral("value")].toInt(), record.answers.upperArm);
        EXPECT_EQ(row[grand][QStringLiteral("type")].toString(), QStringLiteral("n"));
        EXPECT_EQ(row[grand][QStringLiteral("value")].toInt(), grandOf(record));
        EXPECT_EQ(row.last()[QStringLiteral("value")].toString(), records[r].path);
        const int level = kintora::actionLevel(grandOf(record)).value();
        const QJsonValue levelCell = row[expected.actionLevelColumn];
        EXPECT_EQ(levelCell[QStringLiteral("value")].toInt(), level);
        EXPECT_EQ(levelCell[QStringLiteral("type")].toString(), QStringLiteral("n"));
        const QString colour =
            QStringLiteral("FF") +
            QColor(kintora::ui::levelLook(level)->colour).name().mid(1).toUpper();
        EXPECT_EQ(levelCell[QStringLiteral("fill")].toString(), colour) << r;
        // Only the level is filled.
        EXPECT_TRUE(row[grand][QStringLiteral("fill")].isNull());
        for (qsizetype c = 0; c < row.size(); ++c) {
            const kintora::catalog::Cell& cell = expected.rows[r][std::size_t(c)];
            if (!cell.number) {
                EXPECT_EQ(row[c][QStringLiteral("value")].toString(), cell.text) << r << ' ' << c;
            }
        }
    }
}

// A record whose answers make no score has its scores and level left empty, and
// no colour.
TEST_F(Spreadsheet, LeavesTheScoresOfAnUnscoredRecordEmpty) {
    kintora::record::Record unanswered;
    unanswered.identification.worker = QStringLiteral("Sin respuestas");
    const QString file = path(QStringLiteral("una.xlsx"));
    const std::vector<Row> listed = rowsOf({{unanswered, path(QStringLiteral("una.rula"))}});
    kintora::report::saveSpreadsheet(file, pointers(listed));
    const QJsonArray rows = readWorkbook(file)[QStringLiteral("rows")].toArray();
    ASSERT_EQ(rows.size(), 2);
    const kintora::catalog::Table expected = tableOf(pointers(listed));
    const QJsonValue level = rows[1].toArray()[expected.actionLevelColumn];
    EXPECT_TRUE(level[QStringLiteral("value")].isNull());
    EXPECT_TRUE(level[QStringLiteral("fill")].isNull());
    EXPECT_EQ(rows[1].toArray()[3][QStringLiteral("value")].toString(),
              QStringLiteral("Sin respuestas"));
}

// Files this process writes may not grow past `bytes` while the object lives, as
// on a full disk: a write past it fails instead of stopping the process.
class FileSizeLimit {
public:
    explicit FileSizeLimit(rlim_t bytes) {
        ::getrlimit(RLIMIT_FSIZE, &saved_);
        previous_ = std::signal(SIGXFSZ, SIG_IGN);
        rlimit limit = saved_;
        limit.rlim_cur = bytes;
        ::setrlimit(RLIMIT_FSIZE, &limit);
    }
    ~FileSizeLimit() {
        ::setrlimit(RLIMIT_FSIZE, &saved_);
        std::signal(SIGXFSZ, previous_);
    }

private:
    rlimit saved_{};
    void (*previous_)(int) = nullptr;
};

// An export that fails says which file and why, leaves no file of its own, and
// an earlier file of the same name as it was.
TEST_F(Spreadsheet, AFailedExportLeavesNothingAndNamesTheFile) {
    const std::vector<Row> listed = rowsOf(saveJobs());
    const std::vector<const Row*> records = pointers(listed);
    const QStringList saved = filesInFolder();
    struct Case {
        const char* name;
        QString target;
        std::function<void()> write;
    };
    const QString earlier = path(QStringLiteral("anterior.xlsx"));
    {
        QFile f(earlier);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("an earlier workbook");
    }
    const QString underAFile = path(QStringLiteral("latas-d.rula/hoja.xlsx"));
    const QString missingFolder = path(QStringLiteral("no-existe/hoja.xlsx"));
    const Case cases[] = {
        {"a full disk", earlier,
         [&] {
             FileSizeLimit full(1024);  // the workbook takes some kilobytes
             kintora::report::saveSpreadsheet(earlier, records);
         }},
        {"a path through a file", underAFile,
         [&] { kintora::report::saveSpreadsheet(underAFile, records); }},
        {"a missing folder", missingFolder,
         [&] { kintora::report::saveSpreadsheet(missingFolder, records); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        try {
            c.write();
            ADD_FAILURE() << "the export did not fail";
        } catch (const std::runtime_error& e) {
            const QString message = QString::fromUtf8(e.what());
            const QString start = QStringLiteral("No se pudo guardar la hoja de cálculo \"") +
                                  c.target + QStringLiteral("\": ");
            EXPECT_TRUE(message.startsWith(start)) << message.toStdString();
            EXPECT_GT(message.size(), start.size() + 3) << "no reason: " << message.toStdString();
        }
        QStringList expected = saved;
        expected << QStringLiteral("anterior.xlsx");
        expected.sort();
        EXPECT_EQ(filesInFolder(), expected);
    }
    QFile f(earlier);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.readAll(), QByteArray("an earlier workbook"));
}

}  // namespace
