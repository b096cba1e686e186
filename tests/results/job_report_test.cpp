// The reports of several records, read back from the PDF with poppler's
// pdftotext as anyone opening it would: a job's report (a cover page with every
// task and side, the higher side of each task marked, then each record's pages,
// numbered over the whole document; printed alike), and before and after (both
// records on one page, each change shown, both photos with their angles).
#include "results/job_report.h"

#include <gtest/gtest.h>
#include <sys/resource.h>

#include <QFile>
#include <QPrinter>
#include <QRegularExpression>
#include <cmath>
#include <csignal>

#include "core/action_level.h"
#include "core/posture_geometry.h"
#include "record/photo.h"
#include "results/before_after.h"
#include "tests/results/job_records.h"
#include "tests/results/pdf_reading.h"

namespace {

using kintora::record::ListedRecord;
using kintora::test::holds;
using kintora::test::JobRecords;
using kintora::test::pdfLayout;
using kintora::test::pdfPageCount;
using kintora::test::pdfText;
using kintora::test::poppler;

const QDateTime kWritten(QDate(2027, 1, 5), QTime(10, 30));

// The pages of a PDF's text laid out, page by page.
QStringList layoutPages(const QString& file) {
    QStringList pages = pdfLayout(file).split(u'\f');
    if (!pages.isEmpty() && pages.last().trimmed().isEmpty()) pages.removeLast();
    return pages;
}

// The cover's line of a task's side: the line that names both.
QString coverLine(const QString& cover, const QString& task, const QString& side) {
    for (const QString& line : cover.split(u'\n'))
        if (line.contains(task) && holds(line.simplified(), side)) return line.simplified();
    return {};
}

class JobReport : public JobRecords {};

TEST_F(JobReport, TheCoverMarksTheHigherSideOfEachTaskAndEveryRecordFollows) {
    const std::vector<ListedRecord> records = saveJobs();
    // The records as made: the heavier side is the higher.
    ASSERT_GT(grandOf(records[0].record), grandOf(records[1].record));
    ASSERT_LT(grandOf(records[2].record), grandOf(records[3].record));
    ASSERT_EQ(grandOf(records[5].record), grandOf(records[6].record));

    const QString file = path(QStringLiteral("puesto.pdf"));
    const kintora::report::JobReport made = kintora::report::jobReportOf(records, kWritten);
    kintora::report::saveJobReport(file, made);
    // A cover page, then each record's own page (none has a photo).
    const int total = 1 + int(records.size());
    EXPECT_EQ(made.pageCount(), total);
    ASSERT_EQ(pdfPageCount(file), total);
    const QStringList pages = layoutPages(file);
    ASSERT_EQ(pages.size(), total);
    const QString cover = pages[0];

    EXPECT_TRUE(holds(cover.simplified(), QStringLiteral("Informe de un puesto")));
    EXPECT_TRUE(holds(cover.simplified(),
                      QStringLiteral("Empresa: Conservas Peña, S. A., Talleres Ibáñez")))
        << cover.toStdString();
    const QString higher = QStringLiteral("▲ lado más alto");
    struct Row {
        const char* task;
        const char* side;
        const ListedRecord& record;
        QString mark;
    };
    const Row rows[] = {
        {"Colocar latas", "Derecho", records[0], higher},
        {"Colocar latas", "Izquierdo", records[1], {}},
        {"Cerrar cajas", "Derecho", records[2], {}},
        {"Cerrar cajas", "Izquierdo", records[3], higher},
        {"Etiquetar", "Derecho", records[4], {}},  // one side only: nothing to compare
        {"Soldar bastidores", "Derecho", records[5], QStringLiteral("= lados iguales")},
        {"Soldar bastidores", "Izquierdo", records[6], QStringLiteral("= lados iguales")},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(std::string(row.task) + " " + row.side);
        const QString line =
            coverLine(cover, QString::fromUtf8(row.task), QString::fromUtf8(row.side));
        ASSERT_FALSE(line.isEmpty()) << cover.toStdString();
        // Its total and action level.
        const int grand = grandOf(row.record.record);
        const int level = kintora::actionLevel(grand).value();
        EXPECT_TRUE(line.endsWith(QStringLiteral("%1 %2").arg(grand).arg(level) +
                                  (row.mark.isEmpty() ? QString() : u' ' + row.mark)))
            << line.toStdString();
        if (row.mark.isEmpty()) {
            EXPECT_FALSE(line.contains(QStringLiteral("▲"))) << line.toStdString();
            EXPECT_FALSE(line.contains(QStringLiteral("="))) << line.toStdString();
        }
    }
    EXPECT_TRUE(cover.simplified().contains(
        QStringLiteral("▲ lado más alto: cuando se evalúan los dos lados")));
    EXPECT_TRUE(holds(cover.simplified(), QStringLiteral("página 1 de %1").arg(total)));

    // Each record's page after the cover, in the order given, numbered in the
    // whole document.
    for (std::size_t i = 0; i < records.size(); ++i) {
        const QString page = pages[qsizetype(i + 1)].simplified();
        EXPECT_TRUE(holds(page, QStringLiteral("Evaluación RULA"))) << i;
        EXPECT_TRUE(holds(page, records[i].record.identification.worker)) << i;
        EXPECT_TRUE(
            holds(page, QStringLiteral("Registro: ") + QFileInfo(records[i].path).fileName()))
            << i;
        EXPECT_TRUE(holds(page, QStringLiteral("página %1 de %2").arg(i + 2).arg(total)))
            << page.toStdString();
    }

    // Printing paints the same pages.
    QPrinter printer(QPrinter::HighResolution);
    const QString printed = path(QStringLiteral("impreso.pdf"));
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(printed);
    kintora::report::paintDocument(printer, kintora::report::documentOf(made));
    EXPECT_EQ(pdfText(printed), pdfText(file));

    // A range chosen in the print dialog: those pages alone, numbered as in the
    // whole document.
    QPrinter ranged(QPrinter::HighResolution);
    const QString part = path(QStringLiteral("parte.pdf"));
    ranged.setOutputFormat(QPrinter::PdfFormat);
    ranged.setOutputFileName(part);
    ranged.setFromTo(2, 3);
    kintora::report::paintDocument(ranged, kintora::report::documentOf(made));
    ASSERT_EQ(pdfPageCount(part), 2);
    const QString partText = pdfText(part);
    EXPECT_FALSE(holds(partText, QStringLiteral("Informe de un puesto")));
    EXPECT_TRUE(holds(partText, QStringLiteral("página 2 de %1").arg(total)));
    EXPECT_TRUE(holds(partText, QStringLiteral("página 3 de %1").arg(total)));
}

// A cover longer than a page goes on over several, its rows all there, and the
// pages counted with it.
TEST_F(JobReport, ALongCoverGoesOnOverSeveralPages) {
    std::vector<ListedRecord> records;
    const int tasks = kintora::report::kCoverRowsPerPage / 2 + 3;
    for (int t = 0; t < tasks; ++t)
        for (kintora::record::Side side :
             {kintora::record::Side::Right, kintora::record::Side::Left})
            records.push_back(
                {kintora::test::jobRecord(
                     "Conservas", "Línea 1, prensas",
                     QStringLiteral("Tarea %1").arg(t + 1).toUtf8().constData(), "Ana", side,
                     QDate(2026, 1, 2), side == kintora::record::Side::Left),
                 {}});
    const kintora::report::JobReport made = kintora::report::jobReportOf(records, kWritten);
    ASSERT_EQ(made.cover.size(), 2u);
    const QString file = path(QStringLiteral("largo.pdf"));
    kintora::report::saveJobReport(file, made);
    const QStringList pages = layoutPages(file);
    ASSERT_EQ(pages.size(), 2 + qsizetype(records.size()));
    const QString cover = pages[0] + pages[1];
    // One workstation, though its name has a comma: the rows name the tasks alone.
    EXPECT_FALSE(cover.contains(QStringLiteral(" — "))) << cover.toStdString();
    for (int t = 0; t < tasks; ++t) {
        const QString task = QStringLiteral("Tarea %1").arg(t + 1);
        // The left side, the heavier, is marked; the right is not.
        EXPECT_TRUE(coverLine(cover, task, QStringLiteral("Izquierdo"))
                        .endsWith(QStringLiteral("▲ lado más alto")))
            << task.toStdString();
        EXPECT_FALSE(coverLine(cover, task, QStringLiteral("Derecho")).isEmpty());
    }
    EXPECT_TRUE(
        holds(pages[1].simplified(), QStringLiteral("página 2 de %1").arg(2 + records.size())));
}

// A worker seen from the right on a 400 x 300 photo, the upper arm `arm` degrees
// forward.
kintora::record::Photo workerPhoto(double arm, bool blurred) {
    using kintora::posture::Joint;
    using kintora::posture::Point;
    auto along = [](const Point& from, double length, double degrees) {
        const double r = degrees * M_PI / 180;
        return Point{from.x + length * std::sin(r), from.y - length * std::cos(r)};
    };
    kintora::posture::Posture p;
    p.view = kintora::posture::View::RightLateral;
    const Point hip{150, 260};
    const Point shoulder = along(hip, 110, 0);
    const Point elbow = along(shoulder, 80, 180 - arm);
    p[Joint::Hip] = hip;
    p[Joint::Shoulder] = shoulder;
    p[Joint::Elbow] = elbow;
    p[Joint::Wrist] = along(elbow, 60, 180 - arm - 80);
    QImage image(400, 300, QImage::Format_RGB32);
    image.fill(qRgb(90, 120, 150));
    return kintora::record::keptPhoto(image, p, blurred, QRectF(230, 110, 40, 50));
}

class BeforeAfter : public JobRecords {};

TEST_F(BeforeAfter, ShowsEachChangeAndBothPhotosWithTheirAngles) {
    ListedRecord before{
        kintora::test::jobRecord("Conservas Peña, S. A.", "Línea 2, encajado", "Colocar latas",
                                 "María Núñez", kintora::record::Side::Right, QDate(2026, 3, 9), 1),
        path(QStringLiteral("antes.rula"))};
    ListedRecord after = before;
    after.path = path(QStringLiteral("despues.rula"));
    after.record.identification.date = QDate(2026, 6, 1);
    // The arm lowered, the work brought nearer: group A lighter, group B as it was.
    after.record.answers.upperArm = 1;
    after.record.answers.lowerArm = 1;
    after.record.answers.wrist = 1;
    before.record.photo = workerPhoto(60, false);
    after.record.photo = workerPhoto(10, true);
    const auto sb = kintora::computeScores(before.record.answers, kintora::scoreTables()).value();
    const auto sa = kintora::computeScores(after.record.answers, kintora::scoreTables()).value();
    ASSERT_LT(sa.grand, sb.grand);

    const QString file = path(QStringLiteral("antes-y-despues.pdf"));
    kintora::report::saveBeforeAfter(file, kintora::report::beforeAfterOf(before, after, kWritten));
    ASSERT_EQ(pdfPageCount(file), 1);
    const QString text = pdfText(file);
    EXPECT_TRUE(holds(text, QStringLiteral("Antes y después")));
    EXPECT_TRUE(holds(text, QStringLiteral("9 de marzo de 2026")));
    EXPECT_TRUE(holds(text, QStringLiteral("1 de junio de 2026")));
    EXPECT_TRUE(holds(text, QStringLiteral("antes.rula")));
    EXPECT_TRUE(holds(text, QStringLiteral("despues.rula")));

    const QString layout = pdfLayout(file);
    auto lineOf = [&](const QString& start) {
        for (const QString& line : layout.split(u'\n'))
            if (line.simplified().startsWith(start)) return line.simplified();
        return QString();
    };
    // The upper arm's answer changed, the trunk's did not.
    const QString arm = lineOf(QStringLiteral("A.1"));
    EXPECT_TRUE(arm.endsWith(QStringLiteral("cambia"))) << layout.toStdString();
    const QString trunk = lineOf(QStringLiteral("B.2"));
    EXPECT_FALSE(trunk.isEmpty()) << layout.toStdString();
    EXPECT_FALSE(trunk.contains(QStringLiteral("cambia"))) << trunk.toStdString();
    // The scores' changes, the total's and the level's among them, each on its row.
    const QString rows = layout.simplified();
    auto change = [](int before, int after) {
        return after == before  ? QStringLiteral("=")
               : after > before ? QStringLiteral("+%1").arg(after - before)
                                : QStringLiteral("−%1").arg(before - after);
    };
    auto row = [&](const char* label, int before, int after) {
        return QStringLiteral("%1 %2 %3 %4")
            .arg(QString::fromUtf8(label))
            .arg(before)
            .arg(after)
            .arg(change(before, after));
    };
    ASSERT_LT(sa.parts.upperArm, sb.parts.upperArm);
    const int lb = kintora::actionLevel(sb.grand).value(),
              la = kintora::actionLevel(sa.grand).value();
    for (const QString& expected :
         {row("Brazo", sb.parts.upperArm, sa.parts.upperArm),
          row("Tronco", sb.parts.trunk, sa.parts.trunk),
          row("Puntuación postura A", sb.postureA, sa.postureA),
          row("Puntuación postura B", sb.postureB, sa.postureB), row("Total", sb.grand, sa.grand),
          row("Nivel de actuación", lb, la)})
        EXPECT_TRUE(rows.contains(expected)) << expected.toStdString() << "\n"
                                             << layout.toStdString();
    // Both photos, each with its angle, the blurred one said.
    EXPECT_EQ(kintora::test::pdfImages(file, 400, 300), 2);
    EXPECT_TRUE(holds(text, QStringLiteral("Flexión del brazo: 60°"))) << text.toStdString();
    EXPECT_TRUE(holds(text, QStringLiteral("Flexión del brazo: 10°")));
    EXPECT_TRUE(holds(text, QStringLiteral("La cara está difuminada.")));
}

// A report that cannot be written says which file and why, and leaves nothing.
TEST_F(BeforeAfter, AnUnwritableTargetIsSaidAndNothingIsLeft) {
    const std::vector<ListedRecord> records = saveJobs();
    const QStringList saved = filesInFolder();
    const QString target = path(QStringLiteral("latas-d.rula/informe.pdf"));
    for (const bool job : {true, false}) {
        SCOPED_TRACE(job ? "a job's report" : "before and after");
        try {
            if (job)
                kintora::report::saveJobReport(target,
                                               kintora::report::jobReportOf(records, kWritten));
            else
                kintora::report::saveBeforeAfter(
                    target, kintora::report::beforeAfterOf(records[0], records[1], kWritten));
            ADD_FAILURE() << "it was written";
        } catch (const std::runtime_error& e) {
            const QString message = QString::fromUtf8(e.what());
            EXPECT_TRUE(message.startsWith(QStringLiteral("No se pudo guardar el informe \"") +
                                           target + QStringLiteral("\": ")))
                << message.toStdString();
        }
        EXPECT_EQ(filesInFolder(), saved);
    }
}

}  // namespace
