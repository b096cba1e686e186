// The report of a record with a photo of the posture: the angle measured beside
// each answer it supports, and a second page with the photo, its drawing and its
// angles, inside the margins; printed as saved. Read back with poppler's tools.
#include <gtest/gtest.h>

#include <QDir>
#include <QPrinter>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <algorithm>
#include <cmath>
#include <map>
#include <string>
#include <vector>

#include "core/posture_lists.h"
#include "measurement/photo_canvas.h"
#include "measurement/photo_measurement.h"
#include "record/photo.h"
#include "results/report.h"
#include "tests/results/pdf_reading.h"
#include "tests/results/results_fixture.h"
#include "widgets/posture_drawing.h"

namespace {

using kintora::posture::Joint;
using kintora::posture::Point;
using kintora::test::holds;
using kintora::test::pdfImages;
using kintora::test::pdfText;
using kintora::test::poppler;

// A direction on the photo `degrees` from straight up, toward the photo's right.
Point along(const Point& from, double length, double degrees) {
    const double r = degrees * M_PI / 180;
    return {from.x + length * std::sin(r), from.y - length * std::cos(r)};
}

// A worker seen from the right on a 400 x 300 photo: the trunk 30 degrees
// forward, the neck 35 further, the upper arm 60 forward of the trunk (`arm`),
// the elbow bent 80, the hand 30 below the forearm's line.
kintora::record::Photo workerPhoto(double arm = 60) {
    kintora::posture::Posture p;
    p.view = kintora::posture::View::RightLateral;
    const Point hip{150, 260};
    const Point shoulder = along(hip, 110, 30);
    const Point elbow = along(shoulder, 80, 180 + 30 - arm);
    const Point wrist = along(elbow, 60, 180 + 30 - arm - 80);
    p[Joint::Hip] = hip;
    p[Joint::Shoulder] = shoulder;
    p[Joint::Ear] = along(shoulder, 45, 65);
    p[Joint::Elbow] = elbow;
    p[Joint::Wrist] = wrist;
    p[Joint::Knuckles] = along(wrist, 20, 180 + 30 - arm - 80 + 30);
    p[Joint::Knee] = Point{200, 295};
    QImage image(400, 300, QImage::Format_RGB32);
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            image.setPixel(x, y, qRgb(x / 2, 120, y * 255 / 300));
    return kintora::record::keptPhoto(image, p, true, QRectF(230, 110, 40, 50));
}

// A word and the page it is on.
struct Word {
    int page;
    kintora::test::PdfWord word;
};

std::vector<Word> wordsByPage(const QString& file) {
    const QString html =
        poppler(QStringLiteral("pdftotext"), {QStringLiteral("-bbox"), QStringLiteral("-enc"),
                                              QStringLiteral("UTF-8"), file, QStringLiteral("-")});
    static const QRegularExpression word(
        QStringLiteral("<page |<word xMin=\"([\\d.]+)\" yMin=\"([\\d.]+)\" xMax=\"([\\d.]+)\" "
                       "yMax=\"([\\d.]+)\">([^<]*)</word>"));
    std::vector<Word> words;
    int page = 0;
    for (auto it = word.globalMatch(html); it.hasNext();) {
        const QRegularExpressionMatch m = it.next();
        if (m.captured(0).startsWith(QStringLiteral("<page"))) {
            ++page;
            continue;
        }
        words.push_back({page,
                         {m.captured(5), m.captured(1).toDouble(), m.captured(2).toDouble(),
                          m.captured(3).toDouble(), m.captured(4).toDouble()}});
    }
    return words;
}

int pageCount(const QString& file) {
    const QRegularExpressionMatch m = QRegularExpression(QStringLiteral("Pages:\\s+(\\d+)\\n"))
                                          .match(poppler(QStringLiteral("pdfinfo"), {file}));
    return m.hasMatch() ? m.captured(1).toInt() : -1;
}

class ReportWithPhoto : public kintora::test::ResultsWindow {
protected:
    void SetUp() override {
        ResultsWindow::SetUp();
        ASSERT_TRUE(folder_.isValid());
        answer({"a12", "a21", "a31", "a35", "b11", "b21", "b31", "f31", "f41"});
    }

    // The report as the save button makes it, of the document with `photo`.
    kintora::report::Content content(const std::optional<kintora::record::Photo>& photo) {
        if (photo)
            document.setPhoto(*photo);
        else
            document.clearPhoto();
        std::optional<kintora::report::Content> c = kintora::report::contentOf(
            document, windows.describe(document.answers()), QDateTime::currentDateTime());
        EXPECT_TRUE(c.has_value());
        return c.value_or(kintora::report::Content{});
    }
    QString path(const QString& name) const { return QDir(folder_.path()).filePath(name); }

    QTemporaryDir folder_;
};

// The measured angle beside each answer it supports, the photo on a page of its
// own with the angles listed and drawn, every word within the margins.
TEST_F(ReportWithPhoto, ShowsTheAnglesBesideTheAnswersAndThePhotoOnASecondPage) {
    const QString file = path(QStringLiteral("con foto.pdf"));
    kintora::report::save(file, content(workerPhoto()));

    EXPECT_EQ(pageCount(file), 2);
    const QString text = pdfText(file);
    for (const char* measured : {"Medido en la foto: 60°", "Medido en la foto: 80°",
                                 "Medido en la foto: 30°", "Medido en la foto: 35°"})
        EXPECT_TRUE(holds(text, QString::fromUtf8(measured))) << measured << "\n"
                                                              << text.toStdString();
    EXPECT_FALSE(text.contains(QStringLiteral("cerca del límite")));  // none is near an edge
    for (const char* row :
         {"Vista: Lateral derecho", "Flexión del tronco: 30°", "Flexión del cuello: 35°",
          "Flexión del brazo: 60°", "Flexión del codo: 80°", "Flexión de la muñeca: 30°",
          "La cara está difuminada."})
        EXPECT_TRUE(holds(text, QString::fromUtf8(row))) << row;
    EXPECT_FALSE(text.contains(QStringLiteral("Abducción")));  // not measured on a side view
    // The kept pixels, at their own size, on the second page.
    EXPECT_EQ(pdfImages(file, 400, 300), 1);
    const QString list = poppler(QStringLiteral("pdfimages"), {QStringLiteral("-list"), file});
    EXPECT_TRUE(list.contains(
        QRegularExpression(QStringLiteral("\\n\\s*2\\s+\\d+\\s+image\\s+400\\s+300"))))
        << list.toStdString();

    // A4 is 595 x 842 points; the margins are 15 mm at the sides and 12 mm at the
    // top and foot (42.5 and 34 points). The footer is on both pages.
    const std::vector<Word> words = wordsByPage(file);
    int footers = 0;
    for (const Word& w : words) {
        SCOPED_TRACE(w.word.text.toStdString());
        footers += w.word.text == QStringLiteral("Kintora");
        EXPECT_GE(w.word.left, 42.5 - 1);
        EXPECT_LE(w.word.right, 595.3 - 42.5 + 1);
        EXPECT_GE(w.word.top, 34 - 1);
        EXPECT_LE(w.word.bottom, 841.9 - 34 + 1);
    }
    EXPECT_EQ(footers, 2);
    EXPECT_TRUE(std::any_of(words.begin(), words.end(), [](const Word& w) {
        return w.page == 2 && w.word.text == QStringLiteral("tronco:");
    }));

    // Without the photo: one page, no measurement.
    const QString plain = path(QStringLiteral("sin foto.pdf"));
    kintora::report::save(plain, content(std::nullopt));
    EXPECT_EQ(pageCount(plain), 1);
    EXPECT_FALSE(pdfText(plain).contains(QStringLiteral("Medido")));
}

// The labels drawn on the photo say the angles in words, as the list under it
// does: the arm held back reads as extension, never as a negative angle.
TEST_F(ReportWithPhoto, ThePhotosLabelsSayTheAnglesInWords) {
    const QString file = path(QStringLiteral("etiquetas.pdf"));
    kintora::report::save(file, content(workerPhoto(-10)));
    const std::vector<Word> words = wordsByPage(file);
    const auto list = std::find_if(words.begin(), words.end(), [](const Word& w) {
        return w.page == 2 && w.word.text == QStringLiteral("Vista:");
    });
    ASSERT_NE(list, words.end());
    // The words over the photo: the heading's, then the labels'.
    QStringList drawn;
    for (const Word& w : words)
        if (w.page == 2 && w.word.bottom < list->word.top) drawn << w.word.text;
    const QString labels = drawn.join(u' ');
    for (const char* label : {"30° de flexión", "35° de flexión", "10° de extensión",
                              "80° de flexión", "30° de flexión"})
        EXPECT_TRUE(holds(labels, QString::fromUtf8(label))) << label << "\n"
                                                             << labels.toStdString();
    EXPECT_FALSE(labels.contains(QStringLiteral("-10"))) << labels.toStdString();
}

// A record saved with points the pose model proposed and answers taken from the
// photo, and opened again: the answers say where they came from, with the angle
// and the unchecked joints they rest on, and the photo's page lists every point
// never checked.
TEST_F(ReportWithPhoto,
       AReopenedRecordSaysWhichPointsWereNeverCheckedAndWhichAnswersCameFromThePhoto) {
    kintora::record::Photo photo = workerPhoto();
    using kintora::posture::Origin;
    for (Joint j : kintora::posture::kJoints)
        if (photo.posture[j]) photo.posture.setOrigin(j, Origin::Proposed);
    photo.posture.setOrigin(Joint::Shoulder, Origin::Confirmed);
    photo.posture.setOrigin(Joint::Elbow, Origin::Moved);
    document.setPhoto(photo);
    document.setAnswersFromPhoto(
        document.answers(),
        {{kintora::posture::Question::Trunk, 30.0}, {kintora::posture::Question::LowerArm, 80.0}});
    const QString record = path(QStringLiteral("propuesta.rula"));
    ASSERT_TRUE(document.save(record).isEmpty());
    document.startNew();
    ASSERT_TRUE(document.open(record).isEmpty());
    ASSERT_EQ(document.fromPhoto().size(), 2u);

    std::optional<kintora::report::Content> c = kintora::report::contentOf(
        document, windows.describe(document.answers()), QDateTime::currentDateTime());
    ASSERT_TRUE(c.has_value());
    const QString file = path(QStringLiteral("propuesta.pdf"));
    kintora::report::save(file, *c);
    const QString text = pdfText(file);
    // The trunk rests on the hip, never checked; the elbow's angle on the
    // shoulder (confirmed), the elbow (moved) and the wrist (unchecked).
    for (const char* line : {"Respuesta tomada de la foto (30° de flexión); sin comprobar: cadera",
                             "Respuesta tomada de la foto (80° de flexión); sin comprobar: muñeca",
                             "sin comprobar: muñeca, nudillos, cadera, rodilla, oreja"})
        EXPECT_TRUE(holds(text, QString::fromUtf8(line))) << line << "\n" << text.toStdString();
    // The other answers measured on the photo read as before.
    EXPECT_TRUE(holds(text, QStringLiteral("Medido en la foto: 35°"))) << text.toStdString();
}

// The angle goes with the question the windows say it answers, not with a code
// in the title: titles without codes (as another language might word them) keep
// their lines, and a question no angle answers gets none whatever its title.
TEST_F(ReportWithPhoto, TheAngleGoesWithItsQuestionWhateverTheTitles) {
    kintora::report::Content c = content(workerPhoto());
    int measured = 0;
    for (std::size_t i = 0; i < c.questions.size(); ++i) {
        kintora::DescribedQuestion& q = c.questions[i];
        measured += q.measured.has_value();
        q.title = q.measured ? "Measured question " + std::to_string(i) : "A.1.- Not measured";
    }
    EXPECT_EQ(measured, 5);
    const QString file = path(QStringLiteral("sin códigos.pdf"));
    kintora::report::save(file, c);
    const QString text = pdfText(file);
    EXPECT_EQ(text.count(QStringLiteral("Medido en la foto:")), 5) << text.toStdString();
    for (const char* line :
         {"Medido en la foto: 60°", "Medido en la foto: 80°", "Medido en la foto: 35°"})
        EXPECT_TRUE(holds(text, QString::fromUtf8(line))) << line;
}

// Each measured angle stands under its own question on the page: below that
// question's title, in its column, before the next title; the neck's under B.1
// and the trunk's under B.2 (both answered from the same points), the arm's, the
// elbow's and the wrist's under theirs.
TEST_F(ReportWithPhoto, EachAngleStandsUnderItsOwnQuestion) {
    const QString file = path(QStringLiteral("bajo su pregunta.pdf"));
    kintora::report::save(file, content(workerPhoto()));
    const std::vector<kintora::test::PdfWord> words = kintora::test::pdfWords(file);
    static const QRegularExpression code(QStringLiteral("^([AB]\\.\\d(\\.\\d)?)\\.?-"));
    std::map<QString, QString> found;  // the question's code: the angle under it
    for (std::size_t i = 0; i + 4 < words.size(); ++i) {
        if (words[i].text != QStringLiteral("Medido") ||
            words[i + 3].text != QStringLiteral("foto:"))
            continue;
        const kintora::test::PdfWord& line = words[i];
        // The nearest title above, in the same column.
        const kintora::test::PdfWord* title = nullptr;
        for (const kintora::test::PdfWord& w : words)
            if (code.match(w.text).hasMatch() && w.top < line.top && w.left <= line.left + 5 &&
                w.left > line.left - 150 && (!title || w.top > title->top))
                title = &w;
        ASSERT_NE(title, nullptr) << "Medido at " << line.left << ", " << line.top;
        const QString key = code.match(title->text).captured(1);
        EXPECT_FALSE(found.count(key)) << key.toStdString();
        found[key] = words[i + 4].text;
    }
    const std::map<QString, QString> expected = {{QStringLiteral("A.1"), QStringLiteral("60°")},
                                                 {QStringLiteral("A.2"), QStringLiteral("80°")},
                                                 {QStringLiteral("A.3.1"), QStringLiteral("30°")},
                                                 {QStringLiteral("B.1"), QStringLiteral("35°")},
                                                 {QStringLiteral("B.2"), QStringLiteral("30°")}};
    EXPECT_EQ(found, expected);
}

// Printing paints the same pages: the photo's page too, and an angle near a band's
// edge says so.
TEST_F(ReportWithPhoto, PrintsTheSamePagesAndSaysWhenAnAngleIsNearAnEdge) {
    const kintora::report::Content c = content(workerPhoto(43));
    QPrinter printer(QPrinter::HighResolution);
    const QString file = path(QStringLiteral("impreso.pdf"));
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(file);
    kintora::report::paintPage(printer, c);
    EXPECT_EQ(pageCount(file), 2);
    const QString text = pdfText(file);
    EXPECT_TRUE(holds(
        text,
        QStringLiteral("Medido en la foto: 43° de flexión (cerca del límite de 45° de flexión)")))
        << text.toStdString();
    EXPECT_TRUE(holds(text, QStringLiteral("Flexión del brazo: 43°")));
    EXPECT_EQ(pdfImages(file, 400, 300), 1);
}

// A range chosen in the print dialog is printed, and only it: the photo's page
// alone, the first page alone; a range with none of the report's pages is an
// error, not a blank sheet.
TEST_F(ReportWithPhoto, PrintsThePageRangeChosen) {
    const kintora::report::Content c = content(workerPhoto());
    EXPECT_EQ(kintora::report::pageCount(c), 2);
    struct Case {
        int from, to;
        const char* holds;
        const char* lacks;
    };
    for (const Case& r : {Case{2, 2, "Flexión del tronco: 30°", "Evaluación RULA"},
                          Case{1, 1, "Evaluación RULA", "Flexión del tronco: 30°"},
                          Case{2, 5, "Flexión del tronco: 30°", "Evaluación RULA"}}) {
        SCOPED_TRACE(r.from);
        QPrinter printer(QPrinter::HighResolution);
        const QString file = path(QStringLiteral("páginas %1-%2.pdf").arg(r.from).arg(r.to));
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(file);
        printer.setFromTo(r.from, r.to);
        kintora::report::paintPage(printer, c);
        EXPECT_EQ(pageCount(file), 1);
        const QString text = pdfText(file);
        EXPECT_TRUE(holds(text, QString::fromUtf8(r.holds))) << text.toStdString();
        EXPECT_FALSE(holds(text, QString::fromUtf8(r.lacks)));
    }
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(path(QStringLiteral("ninguna.pdf")));
    printer.setFromTo(3, 4);
    EXPECT_THROW(kintora::report::paintPage(printer, c), std::runtime_error);
}

}  // namespace

namespace {

// ------------------------------------------- the photo window's look on paper

// A plain grey photo of 800 x 600 with long segments (their midpoints far from
// the angles' labels) and a vertical reference.
kintora::posture::Posture longSegments() {
    kintora::posture::Posture p;
    p.view = kintora::posture::View::RightLateral;
    p[Joint::Hip] = Point{300, 520};
    p[Joint::Shoulder] = Point{340, 220};
    p[Joint::Ear] = Point{450, 40};
    p[Joint::Elbow] = Point{360, 500};
    p[Joint::Wrist] = Point{600, 470};
    p[Joint::Knuckles] = Point{780, 560};
    p[Joint::Knee] = Point{560, 590};
    p.vertical = kintora::posture::VerticalReference{{700, 500}, {710, 100}};
    return p;
}
constexpr QRgb kGrey = qRgb(96, 96, 96);

QImage greyPhoto() {
    QImage image(800, 600, QImage::Format_RGB32);
    image.fill(kGrey);
    return image;
}

int distance(QRgb a, QRgb b) {
    return std::max({std::abs(qRed(a) - qRed(b)), std::abs(qGreen(a) - qGreen(b)),
                     std::abs(qBlue(a) - qBlue(b))});
}

// The colour nearest `colour` within a pixel of `at`.
QRgb nearest(const QImage& image, QPointF at, QRgb colour) {
    QRgb best = image.pixel(at.toPoint());
    for (int dy = -1; dy <= 1; ++dy)
        for (int dx = -1; dx <= 1; ++dx) {
            const QRgb c = image.pixel(at.toPoint() + QPoint(dx, dy));
            if (distance(c, colour) < distance(best, colour)) best = c;
        }
    return best;
}

// Where the grey photo lies on a rendered page: the rows and columns mostly grey
// (text beside it has a few grey pixels at its edges, not hundreds).
QRectF photoOn(const QImage& page) {
    std::vector<int> rows(std::size_t(page.height())), columns(std::size_t(page.width()));
    for (int y = 0; y < page.height(); ++y)
        for (int x = 0; x < page.width(); ++x)
            if (distance(page.pixel(x, y), kGrey) <= 3) {
                ++rows[std::size_t(y)];
                ++columns[std::size_t(x)];
            }
    const auto span = [](const std::vector<int>& counts) {
        int first = -1, last = -1;
        for (int i = 0; i < int(counts.size()); ++i)
            if (counts[std::size_t(i)] > 200) {
                if (first < 0) first = i;
                last = i;
            }
        return std::pair{first, last + 1};
    };
    const auto [left, right] = span(columns);
    const auto [top, bottom] = span(rows);
    return left < 0 || top < 0 ? QRectF() : QRectF(QPointF(left, top), QPointF(right, bottom));
}

// The report's photo page draws the posture as the photo window's canvas does:
// each segment's middle, the vertical reference's and a joint are in the same
// colour on paper as on screen.
TEST_F(ReportWithPhoto, ThePhotoPageDrawsThePostureInTheCanvassColours) {
    const kintora::posture::Posture posture = longSegments();
    const QString pdf = path(QStringLiteral("colores.pdf"));
    kintora::report::save(pdf, content(kintora::record::keptPhoto(greyPhoto(), posture)));
    const QString base = path(QStringLiteral("colores"));
    poppler(QStringLiteral("pdftoppm"),
            {QStringLiteral("-r"), QStringLiteral("150"), QStringLiteral("-png"),
             QStringLiteral("-f"), QStringLiteral("2"), QStringLiteral("-l"), QStringLiteral("2"),
             QStringLiteral("-singlefile"), pdf, base});
    const QImage page(base + QStringLiteral(".png"));
    ASSERT_FALSE(page.isNull());
    const QRectF frame = photoOn(page);
    ASSERT_FALSE(frame.isEmpty());

    const auto onPage = [&](Point p) {
        return frame.topLeft() + QPointF(p.x, p.y) * (frame.width() / 800);
    };

    kintora::record::PhotoState m;
    m.photo = greyPhoto();
    m.posture = posture;
    kintora::PhotoCanvas canvas;
    canvas.resize(800, 600);
    canvas.display(&m, m.photo);
    const QImage screen = canvas.grab().toImage();

    struct Sample {
        std::string what;
        Point at;
        QColor colour;
    };
    std::vector<Sample> samples;
    // The knee, which no angle uses, is drawn faint, and so is the thigh.
    const auto used = kintora::posture::usedJoints(posture.view);
    const auto colourOf = [&](Joint a, Joint b) {
        return used.test(std::size_t(a)) && used.test(std::size_t(b))
                   ? kintora::ui::PostureColours::segment()
                   : kintora::ui::PostureColours::faint();
    };
    for (const kintora::posture::Segment& s : kintora::posture::kSegments)
        if (posture[s.from] && posture[s.to])
            samples.push_back({std::string(kintora::posture::jointKey(s.from)) + "-" +
                                   std::string(kintora::posture::jointKey(s.to)),
                               Point{(posture[s.from]->x + posture[s.to]->x) / 2,
                                     (posture[s.from]->y + posture[s.to]->y) / 2},
                               colourOf(s.from, s.to)});
    EXPECT_EQ(samples.size(), 6u);
    samples.push_back({"knee", *posture[Joint::Knee], kintora::ui::PostureColours::faint()});
    // Halfway up the dashed line lies a dash, or a pixel beside one.
    const Point v{705, 300};
    samples.push_back({"vertical", v, kintora::ui::PostureColours::vertical()});
    for (const Sample& s : samples) {
        SCOPED_TRACE(s.what);
        const QRgb want = s.colour.rgb();
        const QRgb onScreen = nearest(screen, canvas.toWidget(s.at), want);
        const QRgb onPaper = nearest(page, onPage(s.at), want);
        EXPECT_LE(distance(onScreen, want), 40) << QColor(onScreen).name().toStdString();
        EXPECT_LE(distance(onPaper, want), 40) << QColor(onPaper).name().toStdString();
    }
}

// A point proposed and never checked is a ring, not a dot, on screen and on
// paper alike: the knuckles' dot, at the end of one line only, filled when placed
// and hollow when proposed.
TEST_F(ReportWithPhoto, AnUncheckedPointIsARingOnScreenAndOnPaper) {
    const QRgb cyan = kintora::ui::PostureColours::segment().rgb();
    // The pixels of the drawing's colour within `radius` of `at`.
    const auto filled = [&](const QImage& image, QPointF at, int radius) {
        int n = 0;
        for (int dy = -radius; dy <= radius; ++dy)
            for (int dx = -radius; dx <= radius; ++dx)
                n += distance(image.pixel(at.toPoint() + QPoint(dx, dy)), cyan) <= 40;
        return n;
    };
    struct Drawn {
        int onScreen, onPaper;
    };
    const auto drawn = [&](kintora::posture::Origin origin) {
        kintora::posture::Posture posture = longSegments();
        posture.setOrigin(Joint::Knuckles, origin);
        const QString pdf = path(QStringLiteral("anillo.pdf"));
        kintora::report::save(pdf, content(kintora::record::keptPhoto(greyPhoto(), posture)));
        const QString base = path(QStringLiteral("anillo"));
        poppler(QStringLiteral("pdftoppm"),
                {QStringLiteral("-r"), QStringLiteral("150"), QStringLiteral("-png"),
                 QStringLiteral("-f"), QStringLiteral("2"), QStringLiteral("-l"),
                 QStringLiteral("2"), QStringLiteral("-singlefile"), pdf, base});
        const QImage page(base + QStringLiteral(".png"));
        EXPECT_FALSE(page.isNull());
        const QRectF frame = photoOn(page);
        const Point k = *posture[Joint::Knuckles];
        const QPointF onPage = frame.topLeft() + QPointF(k.x, k.y) * (frame.width() / 800);

        kintora::record::PhotoState m;
        m.photo = greyPhoto();
        m.posture = posture;
        kintora::PhotoCanvas canvas;
        canvas.resize(800, 600);
        canvas.display(&m, m.photo);
        const QImage screen = canvas.grab().toImage();
        return Drawn{filled(screen, canvas.toWidget(k), 3), filled(page, onPage, 4)};
    };
    const Drawn placed = drawn(kintora::posture::Origin::Placed);
    const Drawn confirmed = drawn(kintora::posture::Origin::Confirmed);
    const Drawn proposed = drawn(kintora::posture::Origin::Proposed);
    EXPECT_GT(placed.onScreen, 35);
    EXPECT_GT(placed.onPaper, 60);
    EXPECT_EQ(confirmed.onScreen, placed.onScreen);
    EXPECT_EQ(confirmed.onPaper, placed.onPaper);
    EXPECT_LT(proposed.onScreen * 2, placed.onScreen) << proposed.onScreen;
    EXPECT_LT(proposed.onPaper * 2, placed.onPaper) << proposed.onPaper;
}

}  // namespace
