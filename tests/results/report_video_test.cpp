// The report of a record whose photo is a frame of a video: a page after the
// photo's with each side's timeline, its marks, shares and periods, numbered
// among the report's pages, in a job's report too. Read back with poppler's
// tools; the chart's colours on a rendered page.
#include <gtest/gtest.h>

#include <QImage>
#include <QPdfWriter>
#include <QRegularExpression>
#include <algorithm>
#include <vector>

#include "record/photo.h"
#include "record/question_table.h"
#include "results/job_report.h"
#include "results/report.h"
#include "tests/results/job_records.h"
#include "tests/results/pdf_reading.h"
#include "tests/support/sample_record.h"
#include "widgets/level_colours.h"

namespace {

using kintora::record::Record;
using kintora::record::Side;
using kintora::test::holds;
using kintora::test::poppler;

const QDateTime kWritten(QDate(2027, 1, 5), QTime(10, 30));

class VideoReport : public kintora::test::JobRecords {
protected:
    // A record of the right side with the sample clip's summary, a photo when
    // asked, and the left side analysed too when asked.
    static Record videoRecord(bool withPhoto, bool bothSides) {
        Record r = kintora::test::jobRecord("Conservas Peña, S. A.", "Línea 2", "Encajar",
                                            "María Núñez", Side::Right, QDate(2026, 12, 15), 1);
        r.video = kintora::test::sampleVideo();
        if (bothSides)
            r.video->sides[Side::Left] = kintora::cycle::summarize(
                {{0, {1, 1, 1, 1, 1}, 2}, {20, {}, std::nullopt}, {30, {1, 1, 1, 1, 1}, 2}}, 60);
        if (withPhoto) {
            QImage image(64, 48, QImage::Format_RGB32);
            image.fill(qRgb(90, 90, 90));
            r.photo = kintora::record::keptPhoto(image, {}, false, {});
        }
        return r;
    }

    kintora::report::Content contentOf(const Record& r) {
        const QString file = path(QStringLiteral("encajar.rula"));
        kintora::record::save(file, r, std::nullopt);
        std::optional<kintora::report::Content> c =
            kintora::report::contentOfRecord({r, file}, kWritten);
        EXPECT_TRUE(c.has_value());
        return c.value_or(kintora::report::Content{});
    }

    // The text of one page of a PDF, blanks made one.
    static QString pageText(const QString& pdf, int page) {
        return poppler(QStringLiteral("pdftotext"),
                       {QStringLiteral("-f"), QString::number(page), QStringLiteral("-l"),
                        QString::number(page), QStringLiteral("-enc"), QStringLiteral("UTF-8"), pdf,
                        QStringLiteral("-")})
            .simplified();
    }
};

TEST_F(VideoReport, FollowsThePhotosPageWithEachSidesTimeline) {
    const QString pdf = path(QStringLiteral("informe.pdf"));
    kintora::report::save(pdf, contentOf(videoRecord(true, true)));
    EXPECT_TRUE(holds(pageText(pdf, 1), QStringLiteral("página 1 de 3")));
    EXPECT_TRUE(holds(pageText(pdf, 2), QStringLiteral("Foto de la postura")));
    EXPECT_TRUE(holds(pageText(pdf, 2), QStringLiteral("página 2 de 3")));
    const QString text = pageText(pdf, 3);
    for (const char* phrase : {
             "Vídeo del ciclo de trabajo",
             "Vídeo: encajado-línea2.mp4",
             "Duración: 60,0 s",
             "Fotograma de la foto: 13,5 s",
             "Lado derecho",
             "Peor postura: 12,0 s (puntuación 7)",
             "Postura mantenida más tiempo: 15,0–60,0 s (45,0 s, puntuación 4)",
             // (pdftotext may read the last share after the chart's axis.)
             "Nivel 1: 0 % Nivel 2: 95 % Nivel 3: 0 %",
             "Nivel 4: 5 %",
             "Tiempo puntuado: 60,0 s de 60,0 s",
             "Periodos de puntuación 5 o más durante 1,0 s o más: 12,0–15,0 s",
             "Uso muscular: la peor postura no se repite",
             // The left side: its frames lost for ten seconds, never high.
             "Lado izquierdo",
             "Tiempo puntuado: 50,0 s de 60,0 s",
             "Periodos de puntuación 5 o más durante 1,0 s o más: ninguno",
             "página 3 de 3",
         }) {
        EXPECT_TRUE(holds(text, QString::fromUtf8(phrase))) << phrase << "\n" << text.toStdString();
    }
    EXPECT_FALSE(text.contains(QStringLiteral("propone")));
    // The right side's chart comes before the left's.
    EXPECT_LT(text.indexOf(QStringLiteral("Lado derecho")),
              text.indexOf(QStringLiteral("Lado izquierdo")));
}

TEST_F(VideoReport, WithoutAPhotoItIsTheSecondPageAndSaysWhatItProposes) {
    Record r = videoRecord(false, false);
    r.video->sides[Side::Right].heldOverAMinute = true;
    const QString pdf = path(QStringLiteral("sin-foto.pdf"));
    kintora::report::save(pdf, contentOf(r));
    const QString text = pageText(pdf, 2);
    EXPECT_TRUE(holds(text, QStringLiteral("Vídeo del ciclo de trabajo")));
    EXPECT_TRUE(holds(text, QStringLiteral("página 2 de 2")));
    EXPECT_TRUE(holds(text, QStringLiteral("Uso muscular: una postura mantenida más de un "
                                           "minuto; la peor postura no se repite — "
                                           "propone contracción estática o repetida")))
        << text.toStdString();
    EXPECT_FALSE(text.contains(QStringLiteral("Lado izquierdo")));
    // A record without a video has no such page.
    r.video.reset();
    kintora::report::save(pdf, contentOf(r));
    EXPECT_FALSE(
        kintora::test::pdfText(pdf).contains(QStringLiteral("Vídeo del ciclo de trabajo")));
    EXPECT_TRUE(holds(kintora::test::pdfText(pdf), QStringLiteral("página 1 de 1")));
}

// The chart on the rendered page: the right side's minute at level 2 (yellow)
// save three seconds at level 4 (red), from 12 to 15 s; the left side's ten
// seconds unscored are neither.
TEST_F(VideoReport, TheChartIsColouredByActionLevelAlongTheClip) {
    const QString pdf = path(QStringLiteral("colores.pdf"));
    kintora::report::save(pdf, contentOf(videoRecord(false, false)));
    const QString base = path(QStringLiteral("colores"));
    poppler(QStringLiteral("pdftoppm"),
            {QStringLiteral("-r"), QStringLiteral("100"), QStringLiteral("-png"),
             QStringLiteral("-f"), QStringLiteral("2"), QStringLiteral("-l"), QStringLiteral("2"),
             QStringLiteral("-singlefile"), pdf, base});
    const QImage page(base + QStringLiteral(".png"));
    ASSERT_FALSE(page.isNull());
    const QRgb yellow = kintora::ui::levelLook(2)->colour, red = kintora::ui::levelLook(4)->colour;
    const auto near = [](QRgb a, QRgb b) {
        return std::max({std::abs(qRed(a) - qRed(b)), std::abs(qGreen(a) - qGreen(b)),
                         std::abs(qBlue(a) - qBlue(b))}) <= 12;
    };
    // The row of the page with the most yellow: the chart's middle.
    int bestRow = -1, bestCount = 0;
    for (int y = 0; y < page.height(); ++y) {
        int n = 0;
        for (int x = 0; x < page.width(); ++x) n += near(page.pixel(x, y), yellow);
        if (n > bestCount) bestCount = n, bestRow = y;
    }
    ASSERT_GT(bestCount, page.width() / 2);
    int first = -1, last = -1, redFirst = -1, redLast = -1;
    for (int x = 0; x < page.width(); ++x) {
        const QRgb c = page.pixel(x, bestRow);
        if (near(c, yellow) || near(c, red)) {
            if (first < 0) first = x;
            last = x;
        }
        if (near(c, red)) {
            if (redFirst < 0) redFirst = x;
            redLast = x;
        }
    }
    ASSERT_GE(redFirst, 0) << "no red on the chart's row";
    const double width = last - first + 1;
    EXPECT_NEAR((redFirst - first) / width, 12.0 / 60, 0.01);
    EXPECT_NEAR((redLast + 1 - first) / width, 15.0 / 60, 0.01);
}

TEST_F(VideoReport, AJobsReportNumbersTheVideosPageAmongItsOwn) {
    const Record r = videoRecord(true, false);
    const QString file = path(QStringLiteral("encajar.rula"));
    kintora::record::save(file, r, std::nullopt);
    const kintora::report::JobReport made = kintora::report::jobReportOf({{r, file}}, kWritten);
    ASSERT_EQ(made.records.size(), 1u);
    ASSERT_TRUE(made.records[0].video);
    const int total = made.pageCount();
    EXPECT_EQ(made.records[0].video->footer.page, QStringLiteral("página %1 de %1").arg(total));
    const QString pdf = path(QStringLiteral("puesto.pdf"));
    kintora::report::saveJobReport(pdf, made);
    EXPECT_TRUE(holds(pageText(pdf, total), QStringLiteral("Vídeo del ciclo de trabajo")));
}

}  // namespace
