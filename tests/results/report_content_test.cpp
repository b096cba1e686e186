// The report's content worded without painting (the side, the dates, the
// identification that is filled, the answers' points, the angle measured on the
// photo, the formula's cells, the footer, the photo's rows), and its painters
// painting a page model made by hand, with no assessment behind it. Read back
// with poppler's tools.
#include "results/report_content.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QPdfWriter>
#include <QPrinter>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <cmath>
#include <stdexcept>

#include "record/photo.h"
#include "results/report.h"
#include "tests/results/pdf_reading.h"
#include "tests/support/english.h"

namespace {

using kintora::report::Field;
using kintora::test::holds;
using kintora::test::pdfText;
using kintora::test::poppler;

QString u(const char16_t* s) { return QString::fromUtf16(s); }

int pageCount(const QString& file) {
    const QRegularExpressionMatch m = QRegularExpression(QStringLiteral("Pages:\\s+(\\d+)\\n"))
                                          .match(poppler(QStringLiteral("pdfinfo"), {file}));
    return m.hasMatch() ? m.captured(1).toInt() : -1;
}

// A photo of 120 x 80 seen from the right on which only the trunk is measured:
// 30 degrees forward.
kintora::record::Photo trunkPhoto() {
    kintora::posture::Posture p;
    p.view = kintora::posture::View::RightLateral;
    const double r = 30 * M_PI / 180;
    p[kintora::posture::Joint::Hip] = {40, 75};
    p[kintora::posture::Joint::Shoulder] = {40 + 60 * std::sin(r), 75 - 60 * std::cos(r)};
    QImage image(120, 80, QImage::Format_RGB32);
    image.fill(qRgb(90, 110, 130));
    return kintora::record::keptPhoto(image, p, true);
}

// The trunk answered (its option and a modifier), the neck not; the trunk's the
// photo measures.
kintora::AssessmentDescription twoQuestions() {
    kintora::DescribedQuestion trunk;
    trunk.title = "B.2.- Tronco";
    trunk.measured = kintora::posture::Question::Trunk;
    trunk.choices = {{"", 3, false, "", "Tronco flexionado"}, {"", 1, true, "", "Tronco rotado"}};
    kintora::DescribedQuestion neck;
    neck.title = "B.1.- Cuello";
    return {trunk, neck};
}

kintora::report::Content content() {
    kintora::ScoreReport s;
    s.parts = {3, 2, 2, 1, 2, 4, 1, 1, 0};
    s.postureA = 4, s.postureB = 5, s.scoreC = 5, s.scoreD = 6, s.grand = 6;
    kintora::record::Identification id;
    id.company = QStringLiteral("Talleres Norte");
    id.workstation = QStringLiteral("   ");  // blank: not shown
    id.date = QDate(2026, 12, 31);
    id.side = kintora::record::Side::Right;
    id.observations = QStringLiteral(" \n ");  // blank: not shown
    kintora::report::Content c =
        kintora::report::gather(twoQuestions(), s, QDateTime(QDate(2027, 1, 5), QTime(10, 30)), id,
                                QStringLiteral("/evaluaciones/Montaje.rula"));
    c.photo = trunkPhoto();
    return c;
}

TEST(ReportContent, WordsEveryLineOfThePagesWithoutPainting) {
    const kintora::report::Content c = content();
    const kintora::report::FirstPage first = kintora::report::firstPageOf(c);
    EXPECT_EQ(first.title, u(u"Evaluación RULA"));
    EXPECT_EQ(first.written, QStringLiteral("Informe: 5 de enero de 2027, 10:30"));
    EXPECT_EQ(first.side, QStringLiteral("Lado derecho"));
    const std::vector<Field> identification = {
        {QStringLiteral("Empresa:"), c.identification.company},
        {QStringLiteral("Fecha:"), QStringLiteral("31 de diciembre de 2026")}};
    EXPECT_EQ(first.identification, identification);

    ASSERT_EQ(first.answers.size(), 2u);
    const kintora::report::AnswerBlock& trunk = first.answers[0];
    ASSERT_EQ(trunk.answers.size(), 2u);
    EXPECT_EQ(trunk.answers[0].points, QStringLiteral("3 p"));
    EXPECT_EQ(trunk.answers[1].points, QStringLiteral("+1 p"));
    EXPECT_EQ(trunk.answers[1].text, QStringLiteral("Tronco rotado"));
    EXPECT_TRUE(trunk.unanswered.isEmpty());
    EXPECT_EQ(trunk.measured, u(u"Medido en la foto: 30° de flexión"));
    const kintora::report::AnswerBlock& neck = first.answers[1];
    EXPECT_TRUE(neck.answers.empty());
    EXPECT_EQ(neck.unanswered, QStringLiteral("Sin respuesta"));
    EXPECT_TRUE(neck.measured.isEmpty());  // the photo measures no neck

    // Group B reads "Cuello 2 Tronco 4 Piernas 1" and 5 + 1 + 0 = 6.
    ASSERT_EQ(first.scores.groups.size(), 2u);
    const kintora::report::ScoreGroupRow& b = first.scores.groups[1];
    ASSERT_EQ(b.parts.size(), 3u);
    EXPECT_EQ(b.parts[1].value, QStringLiteral("4"));
    QStringList formula;
    for (const kintora::report::ScoreCell& cell : b.formula)
        formula << cell.sign + u'|' + cell.label + u'|' + cell.value;
    EXPECT_EQ(formula.join(u' '), u(u"|Puntuación postura B|5 +|Músculo|1 +|Fuerza|0 "
                                    u"=|Puntuación D|6"));
    EXPECT_EQ(first.scores.total.value, QStringLiteral("6"));
    EXPECT_TRUE(first.scores.actionLevel.startsWith(u(u"Nivel de actuación 3")));
    EXPECT_EQ(first.scores.levelColour, kintora::report::levelColour(3));

    EXPECT_TRUE(first.observations.isEmpty());
    EXPECT_EQ(first.footer.right, QStringLiteral("Registro: Montaje.rula"));
    EXPECT_EQ(first.footer.page, u(u"página 1 de 2"));

    // The photo's page: the decoded photo, the view and the one angle measured.
    const kintora::report::PhotoPage photo = kintora::report::photoPageOf(c);
    EXPECT_EQ(photo.photo.size(), QSize(120, 80));
    const std::vector<Field> rows = {{QStringLiteral("Vista:"), QStringLiteral("Lateral derecho")},
                                     {u(u"Flexión del tronco:"), u(u"30° de flexión")}};
    EXPECT_EQ(photo.rows, rows);
    EXPECT_EQ(photo.note, u(u"La cara está difuminada."));
    EXPECT_EQ(photo.footer.right, first.footer.right);
    EXPECT_EQ(photo.footer.page, u(u"página 2 de 2"));
    // Who and what was assessed, and when: the side and the date given (no worker).
    EXPECT_EQ(photo.written, first.written);
    EXPECT_EQ(photo.subject, u(u"Lado derecho · Fecha: 31 de diciembre de 2026"));

    // Without the photo: one page, and no answer says what a photo measured.
    kintora::report::Content plain = c;
    plain.photo.reset();
    const kintora::report::Pages pages = kintora::report::pagesOf(plain);
    ASSERT_TRUE(pages.first.has_value());
    EXPECT_FALSE(pages.photo.has_value());
    EXPECT_TRUE(pages.first->answers[0].measured.isEmpty());
    EXPECT_EQ(pages.first->footer.page, u(u"página 1 de 1"));
}

// The photo's page names the worker, the side and the date, and every page its
// number, in Spanish and in English; with none of the three given, no line.
TEST(ReportContent, ThePhotosPageSaysWhoWasAssessedAndEachPageItsNumber) {
    kintora::report::Content c = content();
    c.identification.worker = QStringLiteral(" María Núñez ");
    c.identification.side = kintora::record::Side::Left;
    c.identification.date = QDate(2026, 3, 9);
    EXPECT_EQ(kintora::report::photoPageOf(c).subject,
              u(u"Trabajador: María Núñez · Lado izquierdo · Fecha: 9 de marzo de 2026"));
    {
        kintora::test::EnglishTexts english;
        ASSERT_TRUE(english.loaded());
        const kintora::report::Pages pages = kintora::report::pagesOf(c);
        // The date is in the desktop's English, which this run does not choose.
        EXPECT_TRUE(pages.photo->subject.startsWith(u(u"Worker: María Núñez · Left side · Date: ")))
            << pages.photo->subject.toStdString();
        EXPECT_EQ(pages.first->footer.page, QStringLiteral("page 1 of 2"));
        EXPECT_EQ(pages.photo->footer.page, QStringLiteral("page 2 of 2"));
    }
    c.identification = {};
    EXPECT_TRUE(kintora::report::photoPageOf(c).subject.isEmpty());
    EXPECT_FALSE(kintora::report::photoPageOf(c).written.isEmpty());
}

// The arm held 20 degrees out from the trunk on a frontal photo is worded as
// abduction, on the photo's page and in the upper arm's measured line.
TEST(ReportContent, AbductionOnAFrontalPhotoIsWordedAsAbduction) {
    using kintora::posture::Joint;
    kintora::posture::Posture p;
    p.view = kintora::posture::View::Frontal;
    const double r = 20 * M_PI / 180;
    p[Joint::Shoulder] = {80, 20};
    p[Joint::Elbow] = {80 + 40 * std::sin(r), 20 + 40 * std::cos(r)};
    p[Joint::OtherShoulder] = {40, 20};
    p[Joint::Hip] = {80, 70};
    p[Joint::OtherHip] = {40, 70};
    QImage image(120, 80, QImage::Format_RGB32);
    image.fill(qRgb(90, 110, 130));
    kintora::report::Content c = content();
    c.photo = kintora::record::keptPhoto(image, p, false);
    kintora::DescribedQuestion arm;
    arm.title = "A.1.- Brazo";
    arm.measured = kintora::posture::Question::UpperArm;
    c.questions = {arm};

    const std::vector<Field> rows = {{QStringLiteral("Vista:"), QStringLiteral("Frontal")},
                                     {u(u"Abducción del brazo:"), u(u"20° de abducción")}};
    EXPECT_EQ(kintora::report::photoPageOf(c).rows, rows);
    const kintora::report::FirstPage first = kintora::report::firstPageOf(c);
    ASSERT_EQ(first.answers.size(), 1u);
    EXPECT_TRUE(first.answers[0].measured.startsWith(u(u"Medido en la foto: 20° de abducción")))
        << first.answers[0].measured.toStdString();
}

// A photo whose bytes do not decode fails its page with the reason, and only
// its page: the first page alone still prints.
TEST(ReportContent, APhotoThatDoesNotDecodeFailsOnlyItsPage) {
    kintora::report::Content c = content();
    c.photo->jpeg = QByteArray("not a JPEG");
    EXPECT_THROW(kintora::report::photoPageOf(c), std::runtime_error);
    QTemporaryDir folder;
    EXPECT_THROW(kintora::report::save(QDir(folder.path()).filePath(QStringLiteral("a.pdf")), c),
                 std::runtime_error);

    QPrinter printer(QPrinter::HighResolution);
    const QString file = QDir(folder.path()).filePath(QStringLiteral("first.pdf"));
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(file);
    printer.setFromTo(1, 1);
    kintora::report::paintPage(printer, c);
    EXPECT_EQ(pageCount(file), 1);
    EXPECT_TRUE(holds(pdfText(file), QStringLiteral("Talleres Norte")));
}

// The painters paint whatever the model says, with no assessment behind it: every
// text of a hand-made model is on its page, the photo on the second.
TEST(ReportPainter, PaintsAHandMadeModel) {
    kintora::report::FirstPage first;
    first.title = QStringLiteral("Hoja de prueba");
    first.written = QStringLiteral("escrita hoy");
    first.side = QStringLiteral("Lado de prueba");
    first.identification = {{QStringLiteral("Campo:"), QStringLiteral("Valor del campo")}};
    first.answersHeading = QStringLiteral("Apartados");
    first.answers = {{QStringLiteral("Pregunta hecha a mano"),
                      {{QStringLiteral("7 p"), QStringLiteral("Respuesta inventada"), QImage()}},
                      {},
                      QStringLiteral("Medida inventada")}};
    first.scores.heading = QStringLiteral("Cifras");
    first.scores.groups = {{QStringLiteral("Fila"),
                            {{QStringLiteral("Parte"), QStringLiteral("9")}},
                            {{{}, QStringLiteral("Celda"), QStringLiteral("3")},
                             {QStringLiteral("="), QStringLiteral("Suma"), QStringLiteral("12")}}}};
    first.scores.total = {{}, QStringLiteral("Todo"), QStringLiteral("42")};
    first.scores.actionLevel = QStringLiteral("Nivel inventado");
    first.scores.levelColour = Qt::blue;
    first.observationsHeading = QStringLiteral("Notas");
    first.observations = QStringLiteral("Nota escrita a mano");
    first.footer = {QStringLiteral("Pie izquierdo"), QStringLiteral("Pie derecho"),
                    QStringLiteral("hoja uno")};

    kintora::report::PhotoPage photo;
    photo.heading = QStringLiteral("Foto inventada");
    photo.written = QStringLiteral("fechada hoy");
    photo.subject = QStringLiteral("Persona inventada");
    photo.photo = QImage(200, 100, QImage::Format_RGB32);
    photo.photo.fill(qRgb(60, 60, 60));
    photo.rows = {{QStringLiteral("Fila de foto:"), QStringLiteral("uno")}};
    photo.footer = {QStringLiteral("Pie de foto"), {}, QStringLiteral("hoja dos")};

    QTemporaryDir folder;
    const QString file = QDir(folder.path()).filePath(QStringLiteral("a mano.pdf"));
    {
        QPdfWriter pdf(file);
        kintora::report::paintPages(pdf, kintora::report::Pages{first, photo, std::nullopt});
    }
    EXPECT_EQ(pageCount(file), 2);
    const QString text = pdfText(file);
    for (const char* s : {"Hoja de prueba",
                          "escrita hoy",
                          "Lado de prueba",
                          "Campo: Valor del campo",
                          "Apartados",
                          "Pregunta hecha a mano",
                          "7 p Respuesta inventada",
                          "Medida inventada",
                          "Cifras",
                          "Fila",
                          "Parte 9",
                          "Celda 3",
                          "Suma 12",
                          "Todo 42",
                          "Nivel inventado",
                          "Notas",
                          "Nota escrita a mano",
                          "Pie izquierdo",
                          "Pie derecho",
                          "hoja uno",
                          "Foto inventada",
                          "fechada hoy",
                          "Persona inventada",
                          "Fila de foto: uno",
                          "Pie de foto",
                          "hoja dos"})
        EXPECT_TRUE(holds(text, QString::fromUtf8(s))) << s << "\n" << text.toStdString();
    EXPECT_EQ(kintora::test::pdfImages(file, 200, 100), 1);

    // The photo's page alone is one page; no page at all is an error, not a blank sheet.
    const QString alone = QDir(folder.path()).filePath(QStringLiteral("foto.pdf"));
    {
        QPdfWriter pdf(alone);
        kintora::report::paintPages(pdf, kintora::report::Pages{std::nullopt, photo, std::nullopt});
    }
    EXPECT_EQ(pageCount(alone), 1);
    EXPECT_FALSE(holds(pdfText(alone), QStringLiteral("Hoja de prueba")));
    QPdfWriter none(QDir(folder.path()).filePath(QStringLiteral("nada.pdf")));
    EXPECT_THROW(kintora::report::paintPages(none, kintora::report::Pages{}), std::runtime_error);
}

}  // namespace
