// The report's page as an ergonomist files it: every control's text as the page
// shows it, the identification and the side, the posture pictures, the body
// chart's colours and the page at its fullest, read back with poppler's tools.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QImage>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <algorithm>
#include <string>
#include <vector>

#include "questions/question_windows.h"
#include "results/body_chart.h"
#include "results/report.h"
#include "tests/results/pdf_reading.h"
#include "tests/results/results_fixture.h"

namespace {

using kintora::record::Identification;
using kintora::record::Side;
using kintora::report::BodyPart;
using kintora::test::holds;
using kintora::test::pdfImageCount;
using kintora::test::pdfImages;
using kintora::test::pdfLayout;
using kintora::test::pdfText;
using kintora::test::pdfWords;
using kintora::test::poppler;

QString u(const char16_t* s) { return QString::fromUtf16(s); }

// ---------------------------------------------------------------- every control

// Every option and modifier of every window: as the page shows it (its points,
// then its text without the points it ends in), and whether a posture picture
// goes beside it.
struct Control {
    const char* name;
    const char16_t* onPage;
    bool picture;
};

// The options of each question, in order; a PDF of option index k chooses
// min(k, last) in each.
const std::vector<std::vector<Control>> kOptions = {
    {{"a11", u"1 p El hombro está entre 20 grados de flexión y 20 grados de extensión", true},
     {"a12",
      u"2 p El hombro está entre 20 y 45 grados de flexión o mayor que 20 grados de extensión",
      true},
     {"a13", u"3 p El hombro  está entre 45 y 90 grados de flexión", true},
     {"a14", u"4 p El hombro está flexionado más de 90 grados", true}},
    {{"a21", u"1 p El codo está entre 60 y 100 grados de flexión", true},
     {"a22", u"2 p El codo está flexionado por debajo de 60 grados o por encima de 100 grados",
      true}},
    {{"a31", u"1 p La muñeca está en posición neutra", true},
     {"a32", u"2 p La muñeca está entre 0 y 15 grados de flexión o extensión", true},
     {"a33", u"3 p La muñeca está flexionada o extendida más de 15 grados", true}},
    {{"a35", u"1 p La muñeca está en posición de pronación o supinación en un rango medio", true},
     {"a36", u"2 p La muñeca está en posición de pronación o supinación en un rango extremo",
      true}},
    {{"b11", u"1 p El cuello está entre 0 y 10 grados de flexión.", true},
     {"b12", u"2 p El cuello está entre 10 y 20 grados de flexión.", true},
     {"b13", u"3 p EL cuello está flexionado por encima de 20 grados.", true},
     {"b14", u"4 p El cuello está en posición extendida.", true}},
    {{"b21", u"1 p Postura sentada y tronco bien apoyado con inclinación de 90 grados o más", true},
     {"b22", u"2 p Tronco flexionado entre 0 y 20 grados", true},
     {"b23", u"3 p Tronco flexionado  entre 20 y 60 grados", true},
     {"b24", u"4 p Tronco flexionado más de 60 grados", true}},
    {{"b31", u"1 p Si el trabajador está sentado con las piernas y pies bien apoyados", false},
     {"b32",
      u"1 p Si el trabajador está de pie con el peso del cuerpo distribuido en ambas piernas",
      false},
     {"b33", u"2 p Si las piernas y pies no están apoyados en posición de pie o sentado", false}},
    {{"f31", u"1 p Postura principalmente Estática [mantenida más de un minúto]", false},
     {"f32", u"0 p Postura principalmente Dinámica [no es mantenida más de un minúto]", false}},
    {{"f41", u"0 p 2 Kgs. o menos y mantenida intermitentemente", false},
     {"f42", u"1 p Entre 2 y 10 Kgs. y mantenida intermitentemente", false},
     {"f43",
      u"2 p Entre 2 y 10 Kgs. y requiere una postura estática [mantenida más de un minuto] "
      u"o requiere movimientos repetitivos [más de 4 veces por minuto]",
      false},
     {"f44", u"2 p Mayor de 10 Kgs. aplicada intemitentemente", false},
     {"f45", u"3 p Mayor de 10 Kgs. requiriendo postura estática o movimientos repetitivos", false},
     {"f46", u"3 p Experimentado a través de una rápida construcción o golpe", false}},
};

const std::vector<Control> kModifierControls = {
    {"a15", u"+1 p El brazo está rotado", false},
    {"a16", u"+1 p El brazo está abducido", true},
    {"a17", u"-1 p La carga no está soportada sólo por el brazo sino que existe un punto de apoyo",
     false},
    {"a23",
     u"+1 p El antebrazo cruza la línea media del cuerpo o realiza una actividad a un lado de éste",
     true},
    {"a34", u"+1 p La muñeca está en desviación radial o cúbital", true},
    {"b15", u"+1 p El cuello está lateralizado.", true},
    {"b16", u"+1 p El cuello está rotado.", true},
    {"b25", u"+1 p Tronco rotado", true},
    {"b26", u"+1 p Tronco lateralizado", true},
};

class ReportPage : public kintora::test::ResultsWindow {
protected:
    QTemporaryDir folder_;

    QString path(const QString& name) const { return QDir(folder_.path()).filePath(name); }

    // The report of the answers given in the windows, as the save button makes it.
    kintora::report::Content content(const Identification& id = {},
                                     const QString& recordPath = {}) {
        const kintora::AssessmentAnswers answers = windows.answers();
        const std::optional<kintora::ScoreReport> scores =
            kintora::computeScores(answers, kintora::scoreTables());
        EXPECT_TRUE(scores.has_value());
        return kintora::report::gather(windows.describe(answers),
                                       scores.value_or(kintora::ScoreReport{}),
                                       QDateTime::currentDateTime(), id, recordPath);
    }

    QString save(const kintora::report::Content& c, const QString& name = "informe.pdf") {
        const QString file = path(name);
        kintora::report::save(file, c);
        return file;
    }
};

class EveryControl : public ReportPage, public ::testing::WithParamInterface<int> {};

// Option index k of every question (the last where a question has fewer), and in
// the first every modifier ticked: each chosen control's text is on the page
// with its points, none of the others is, and the page holds one picture, at
// the 2x artwork's size, for each chosen control that has one.
TEST_P(EveryControl, IsOnThePageWithItsPointsAndPicture) {
    const std::size_t k = std::size_t(GetParam());
    std::vector<Control> chosen, left;
    for (const std::vector<Control>& options : kOptions)
        for (std::size_t i = 0; i < options.size(); ++i)
            (i == std::min(k, options.size() - 1) ? chosen : left).push_back(options[i]);
    for (const Control& m : kModifierControls) (k == 0 ? chosen : left).push_back(m);
    for (const Control& c : chosen) answer({c.name});

    const QString file = save(content());
    const QString text = pdfText(file);
    SCOPED_TRACE(text.toStdString());
    int pictures = 0;
    for (const Control& c : chosen) {
        EXPECT_TRUE(holds(text, u(c.onPage))) << c.name;
        pictures += c.picture;
    }
    for (const Control& c : left) {
        // Its text, whatever points stand before it.
        const QString words = u(c.onPage).section(u' ', 2);
        EXPECT_FALSE(holds(text, words)) << c.name;
    }
    // Points once: no text keeps the points it ended in, "(3p)" and the like.
    EXPECT_FALSE(text.contains(QRegularExpression(QStringLiteral("\\([+-]?\\d+\\s*p\\b"))));
    EXPECT_EQ(pdfImages(file, 172, 150), pictures);
    EXPECT_EQ(pdfImageCount(file), pictures);
}

INSTANTIATE_TEST_SUITE_P(OptionIndex, EveryControl, ::testing::Range(0, 6));

// With the five posture windows unanswered the page holds no picture.
TEST_F(ReportPage, NoPictureWithoutThePostureAnswers) {
    answer({"a12", "a21", "a31", "a35", "b11", "b21", "b31", "f31", "f41"});
    kintora::report::Content c = content();
    for (kintora::DescribedQuestion& q : c.questions)
        if (q.title.front() == 'A' || q.title.front() == 'B') q.choices.clear();
    const QString file = save(c);
    EXPECT_EQ(pdfImageCount(file), 0);
    EXPECT_TRUE(holds(pdfText(file), QStringLiteral("Sin respuesta")));
}

// ---------------------------------------------------------------- identification

struct IdentificationCase {
    const char* name;
    Identification id;
    QString recordPath;
    // Lines the page holds (as laid out), and labels it must not hold.
    QStringList present, absent;
};

void PrintTo(const IdentificationCase& c, std::ostream* os) { *os << c.name; }

class IdentificationOnThePage : public ReportPage,
                                public ::testing::WithParamInterface<IdentificationCase> {};

// The lines of a PDF's text as laid out, trimmed, each run of blanks made one.
QStringList layoutLines(const QString& file) {
    QStringList lines;
    for (const QString& l : pdfLayout(file).split(u'\n')) lines << l.simplified();
    return lines;
}

TEST_P(IdentificationOnThePage, HoldsWhatIsFilledAndNothingElse) {
    const IdentificationCase& c = GetParam();
    answer({"a12", "a21", "a31", "a35", "b11", "b21", "b31", "f31", "f41"});
    const QString file = save(content(c.id, c.recordPath));
    const QString laidOut = pdfLayout(file).simplified();
    SCOPED_TRACE(pdfLayout(file).toStdString());
    for (const QString& p : c.present) EXPECT_TRUE(holds(laidOut, p)) << p.toStdString();
    for (const QString& a : c.absent) EXPECT_FALSE(laidOut.contains(a)) << a.toStdString();

    // The observations keep their line breaks: each line of them is a line of its own.
    if (!c.id.observations.isEmpty()) {
        const QStringList lines = layoutLines(file);
        for (const QString& line : c.id.observations.split(u'\n'))
            EXPECT_TRUE(lines.contains(line.simplified())) << line.toStdString();
    }
    // An empty field leaves no empty line: the labels' first words at the left
    // margin, between the side and the answers, follow each other line after line.
    const std::vector<kintora::test::PdfWord> words = pdfWords(file);
    const auto answers = std::find_if(words.begin(), words.end(), [](const auto& w) {
        return w.text == QStringLiteral("Respuestas");
    });
    ASSERT_NE(answers, words.end());
    std::vector<double> labelTops;
    for (const kintora::test::PdfWord& w : words)
        if (w.left < 45 && w.top > 70 && w.top < answers->top && w.text != QStringLiteral("Lado"))
            labelTops.push_back(w.top);
    for (std::size_t i = 1; i < labelTops.size(); ++i)
        EXPECT_LT(labelTops[i] - labelTops[i - 1], 16.0) << "a gap before label " << i;
}

Identification full() {
    Identification id;
    id.company = QStringLiteral("Conservas Ibéricas, S.A.");
    id.workstation = QStringLiteral("Línea de envasado 2");
    id.task = QStringLiteral("Paletizado manual de cajas");
    id.worker = QStringLiteral("María Núñez");
    id.evaluator = QStringLiteral("Íñigo Pérez");
    id.date = QDate(2026, 3, 9);
    id.side = Side::Right;
    id.observations = QStringLiteral(
        "Cajas de 12 kg.\nGiro del tronco al dejar la caja en el palé.\nPausas cada hora.");
    return id;
}

Identification partial() {
    Identification id;
    id.company = QStringLiteral("Talleres Añón");
    id.worker = QStringLiteral("José Ruiz");
    id.side = Side::Left;
    return id;
}

const QStringList kEveryLabel = {
    QStringLiteral("Empresa:"),      QStringLiteral("Puesto de trabajo:"),
    QStringLiteral("Tarea:"),        QStringLiteral("Trabajador:"),
    QStringLiteral("Evaluador:"),    QStringLiteral("Fecha:"),
    QStringLiteral("Lado derecho"),  QStringLiteral("Lado izquierdo"),
    QStringLiteral("Observaciones"), QStringLiteral("Registro:")};

INSTANTIATE_TEST_SUITE_P(
    Records, IdentificationOnThePage,
    ::testing::Values(
        IdentificationCase{"Empty", Identification{}, QString(), {}, kEveryLabel},
        IdentificationCase{
            "Full",
            full(),
            QStringLiteral("/home/ana/Evaluaciones/Línea 2 - María.rula"),
            {QStringLiteral("Evaluación RULA"), QStringLiteral("Lado derecho"),
             QStringLiteral("Empresa: Conservas Ibéricas, S.A."),
             QStringLiteral("Puesto de trabajo: Línea de envasado 2"),
             QStringLiteral("Tarea: Paletizado manual de cajas"),
             QStringLiteral("Trabajador: María Núñez"), QStringLiteral("Evaluador: Íñigo Pérez"),
             QStringLiteral("Fecha: 9 de marzo de 2026"), QStringLiteral("Observaciones"),
             QStringLiteral("Registro: Línea 2 - María.rula")},
            {QStringLiteral("Lado izquierdo"), QStringLiteral("/home/ana")}},
        IdentificationCase{
            "Partial",
            partial(),
            QString(),
            {QStringLiteral("Lado izquierdo"), QStringLiteral("Empresa: Talleres Añón"),
             QStringLiteral("Trabajador: José Ruiz")},
            {QStringLiteral("Puesto de trabajo:"), QStringLiteral("Tarea:"),
             QStringLiteral("Evaluador:"), QStringLiteral("Fecha:"), QStringLiteral("Lado derecho"),
             QStringLiteral("Observaciones"), QStringLiteral("Registro:")}}),
    [](const auto& info) { return std::string(info.param.name); });

// ---------------------------------------------------------------- the body chart

// The page rendered, and the colour at a point of the body chart.
class RenderedPage {
public:
    RenderedPage(const QString& pdf, const QString& png) {
        constexpr int kDpi = 100;
        const QString base = png.chopped(4);
        poppler(QStringLiteral("pdftoppm"),
                {QStringLiteral("-r"), QString::number(kDpi), QStringLiteral("-png"),
                 QStringLiteral("-singlefile"), pdf, base});
        image_.load(png);
        scale_ = kDpi / 25.4;
    }
    bool isNull() const { return image_.isNull(); }
    QRgb at(BodyPart part, bool viewersLeft) const {
        const QPointF mm = kintora::report::bodyChartPosition() +
                           kintora::report::bodyPartPoint(part, viewersLeft);
        return image_.pixel(QPointF(mm * scale_).toPoint()) | 0xff000000u;
    }

private:
    QImage image_;
    double scale_ = 1;
};

bool near(QRgb a, QRgb b) {
    return std::abs(qRed(a) - qRed(b)) <= 6 && std::abs(qGreen(a) - qGreen(b)) <= 6 &&
           std::abs(qBlue(a) - qBlue(b)) <= 6;
}

std::string hex(QRgb c) { return QColor(c).name().toStdString(); }

constexpr QRgb kGreen = qRgb(46, 160, 67), kYellow = qRgb(255, 214, 0), kOrange = qRgb(255, 140, 0),
               kRed = qRgb(220, 30, 30), kWhite = qRgb(255, 255, 255);

// Each part's colour is its score's class within its own range; an arm that was
// not assessed, and a part without an answer, stay uncoloured.
TEST_F(ReportPage, BodyChartColoursEachPartByItsScore) {
    answer({"a12", "a21", "a31", "a35", "b11", "b21", "b31", "f31", "f41"});
    struct Case {
        const char* name;
        kintora::BodyPartScores scores;
        Side side;
        // Upper arm, lower arm, wrist (on the assessed side), neck, trunk, legs.
        QRgb expected[6];
        bool viewersLeftColoured, viewersRightColoured;
    };
    const Case cases[] = {
        // The lowest of every part: green; the side not given: both arms.
        {"Lowest",
         {1, 1, 1, 1, 1, 1, 1, 0, 0},
         Side::Unspecified,
         {kGreen, kGreen, kGreen, kGreen, kGreen, kGreen},
         true,
         true},
        // The highest of every part: red; the right arm, on the viewer's left.
        {"Highest",
         {6, 3, 4, 2, 6, 6, 2, 1, 3},
         Side::Right,
         {kRed, kRed, kRed, kRed, kRed, kRed},
         true,
         false},
        // Between: a wrist of 2 and 3 in 1-4 is yellow and orange, as are a neck of
        // 2 and a trunk of 4 in 1-6, and the lower arm's middle score of 1-3 is
        // orange; the left arm on the viewer's right; the legs unanswered.
        {"Between",
         {1, 2, 3, 1, 2, 4, 0, 0, 0},
         Side::Left,
         {kGreen, kOrange, kOrange, kYellow, kOrange, kWhite},
         false,
         true},
        {"WristYellow",
         {1, 1, 2, 1, 1, 1, 1, 0, 0},
         Side::Left,
         {kGreen, kGreen, kYellow, kGreen, kGreen, kGreen},
         false,
         true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        kintora::report::Content content = this->content();
        content.scores.parts = c.scores;
        content.identification.side = c.side;
        const QString file = save(content, QString::fromLatin1(c.name) + QStringLiteral(".pdf"));
        const RenderedPage page(file, path(QString::fromLatin1(c.name) + QStringLiteral(".png")));
        ASSERT_FALSE(page.isNull());
        const BodyPart arm[] = {BodyPart::UpperArm, BodyPart::LowerArm, BodyPart::Wrist};
        for (int i = 0; i < 3; ++i) {
            for (bool viewersLeft : {true, false}) {
                const bool coloured = viewersLeft ? c.viewersLeftColoured : c.viewersRightColoured;
                const QRgb seen = page.at(arm[i], viewersLeft);
                const QRgb expected = coloured ? c.expected[i] : kWhite;
                EXPECT_TRUE(near(seen, expected))
                    << "arm part " << i << (viewersLeft ? " left " : " right ") << hex(seen)
                    << " not " << hex(expected);
            }
        }
        const BodyPart axial[] = {BodyPart::Neck, BodyPart::Trunk, BodyPart::Legs};
        for (int i = 0; i < 3; ++i) {
            const QRgb seen = page.at(axial[i], true);
            EXPECT_TRUE(near(seen, c.expected[3 + i]))
                << "part " << 3 + i << " " << hex(seen) << " not " << hex(c.expected[3 + i]);
        }
    }
}

// Every figure of the chart is also written: "Brazo 6" and the like, with "-" for
// a part without an answer; the legend names its classes.
TEST_F(ReportPage, BodyChartWritesEveryFigure) {
    answer({"a12", "a21", "a31", "a35", "b11", "b21", "b31", "f31", "f41"});
    kintora::report::Content c = content();
    c.scores.parts = {6, 3, 4, 2, 5, 4, 0, 1, 3};
    const QString text = pdfLayout(save(c)).simplified();
    for (const char16_t* figure :
         {u"Brazo 6", u"Antebrazo 3", u"Muñeca 4", u"Cuello 5", u"Tronco 4", u"Piernas -",
          u"mínima", u"baja", u"alta", u"máxima", u"sin respuesta"})
        EXPECT_TRUE(holds(text, u(figure))) << u(figure).toStdString();
}

// ---------------------------------------------------------------- the fullest page

// Every field at its longest, every modifier that still scores ticked and a long
// record name: one A4 page, every word inside the margins and above the footer.
TEST_F(ReportPage, LongestFieldsFitOnOnePage) {
    answer({"a14", "a15", "a16", "a17", "a22", "a23", "a33", "a34", "a36", "b13", "b15", "b16",
            "b24", "b25", "b26", "b33", "f31", "f43"});
    auto longest = [](const QString& words, int length) {
        QString s;
        while (s.size() < length) s += words;
        return s.left(length - 1) + u'z';
    };
    Identification id;
    id.company = longest(QStringLiteral("Manufacturas Metalúrgicas del Nordeste "), 120);
    id.workstation = longest(QStringLiteral("Puesto de soldadura y montaje "), 120);
    id.task = longest(QStringLiteral("Montaje de bastidores pesados "), 120);
    id.worker = longest(QStringLiteral("María José Fernández-Villaverde "), 120);
    id.evaluator = longest(QStringLiteral("Técnico de prevención Íñigo "), 120);
    id.date = QDate(2026, 12, 31);
    id.side = Side::Left;
    // Paragraphs as an evaluator writes them.
    QString observations;
    while (observations.size() < 1000)
        observations += QStringLiteral(
            "El trabajador gira el tronco al dejar cada pieza en el palé, con los brazos por "
            "encima de los hombros y la carga separada del cuerpo. Se recomienda elevar la mesa "
            "de trabajo unos quince centímetros y rotar las tareas cada hora.\n");
    id.observations = observations.left(999) + u'z';
    ASSERT_EQ(id.observations.size(), kintora::record::kMaxObservationsLength);
    ASSERT_EQ(id.company.size(), kintora::record::kMaxFieldLength);
    const QString file =
        save(content(id, QStringLiteral("/tmp/") + QString(60, u'r') + QStringLiteral(".rula")));

    const QString info = poppler(QStringLiteral("pdfinfo"), {file});
    EXPECT_TRUE(info.contains(QRegularExpression(QStringLiteral("Pages:\\s+1\\n"))))
        << info.toStdString();
    const std::vector<kintora::test::PdfWord> words = pdfWords(file);
    ASSERT_FALSE(words.empty());
    const auto footer = std::find_if(words.begin(), words.end(), [](const auto& w) {
        return w.text == QStringLiteral("Kintora");
    });
    ASSERT_NE(footer, words.end());
    // A4 is 595 x 842 points; the margins are 15 mm at the sides and 12 mm at the
    // top and foot (42.5 and 34 points).
    for (const kintora::test::PdfWord& w : words) {
        SCOPED_TRACE(w.text.toStdString());
        EXPECT_GE(w.left, 42.5 - 1);
        EXPECT_LE(w.right, 595.3 - 42.5 + 1);
        EXPECT_GE(w.top, 34 - 1);
        EXPECT_LE(w.bottom, 841.9 - 34 + 1);
        const bool inFooter = std::abs(w.top - footer->top) < 2;
        if (!inFooter) {
            EXPECT_LT(w.bottom, footer->top - 4);
        }
    }
    // Nothing was cut: the last word of every longest text is on the page.
    const QString text = pdfText(file);
    for (const QString& field :
         {id.company, id.workstation, id.task, id.worker, id.evaluator, id.observations}) {
        const QString last = field.simplified().section(u' ', -1);
        EXPECT_TRUE(holds(text, last)) << last.toStdString();
    }
}

// Observations of many short lines, which no font the page allows fits, stop
// above the footer with "…" after the last words that fit, and the footer stays
// clear.
TEST_F(ReportPage, ObservationsThatCannotFitStopAboveTheFooter) {
    answer({"a12", "a21", "a31", "a35", "b11", "b21", "b31", "f31", "f41"});
    Identification id;
    auto line = [](int n) { return QStringLiteral("línea %1").arg(n, 3, 10, QChar(u'0')); };
    int lines = 0;
    while (id.observations.size() + 10 <= kintora::record::kMaxObservationsLength)
        id.observations += line(++lines) + u'\n';
    ASSERT_EQ(lines, 100);
    const QString file = save(content(id));
    const std::vector<kintora::test::PdfWord> words = pdfWords(file);
    const auto footer = std::find_if(words.begin(), words.end(), [](const auto& w) {
        return w.text == QStringLiteral("Kintora");
    });
    ASSERT_NE(footer, words.end());
    for (const kintora::test::PdfWord& w : words) {
        if (std::abs(w.top - footer->top) < 2) continue;
        EXPECT_LT(w.bottom, footer->top - 4) << w.text.toStdString();
    }
    const QString text = pdfText(file);
    EXPECT_TRUE(holds(text, line(1)));
    EXPECT_TRUE(text.contains(QStringLiteral("…"))) << text.toStdString();
    EXPECT_FALSE(holds(text, line(lines)));
}

}  // namespace
