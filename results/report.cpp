#include "results/report.h"

#include <QBuffer>
#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QFontMetricsF>
#include <QImage>
#include <QLocale>
#include <QPageLayout>
#include <QPageSize>
#include <QPagedPaintDevice>
#include <QPageRanges>
#include <QPainter>
#include <QPdfWriter>
#include <QStandardPaths>
#include <algorithm>
#include <initializer_list>
#include <stdexcept>
#include <utility>
#include <vector>

#include "core/action_level.h"
#include "core/answer_fields.h"
#include "core/posture_lists.h"
#include "core/posture_geometry.h"
#include "core/version.h"
#include "files/whole_file.h"
#include "photo/photo_error.h"
#include "results/body_chart.h"
#include "record/document.h"
#include "record/record_file.h"
#include "results/level_colours.h"
#include "widgets/translations.h"
#include "widgets/fonts_and_colours.h"
#include "widgets/posture_drawing.h"
#include "widgets/posture_names.h"

namespace kintora::report {

namespace {

QString tr(const char* text, const char* comment = nullptr) {
    return QCoreApplication::translate("kintora::report", text, comment);
}

// The width of the page between its margins, in millimetres.
constexpr double kWidth = 210 - kMarginLeft - kMarginRight;
// Where the band of the identification and the body chart starts, in millimetres
// from the top margin: below the title and the side.
constexpr double kBandTop = 17;
// The gap between the identification and the body chart, and between the two
// columns of answers.
constexpr double kGutter = 5;
// A posture picture's width beside its answer, in millimetres.
constexpr double kPictureWidth = 8.5;

const QColor kInk(0, 0, 0);
const QColor kMuted(80, 80, 80);
const QColor kRule(150, 150, 150);
const QColor kBoxFill(242, 242, 242);
const QColor kTotalFill(192, 192, 192);  // the results window's total field
const QColor kMeasured(0, 70, 140);      // what the photo measured

QFont font(double points, bool bold = false) {
    QFont f = kintora::ui::arial(11, bold);
    f.setPointSizeF(points);
    return f;
}

QString signedPoints(const DescribedChoice& c) {
    const QString n = QString::number(c.points);
    return (c.modifier && c.points >= 0 ? QStringLiteral("+") + n : n) + QStringLiteral(" p");
}

// The @2x artwork of a posture picture, or a null image when there is none.
QImage postureImage(const std::string& picture) {
    if (picture.empty()) return {};
    QString file = QString::fromStdString(picture);
    const qsizetype dot = file.lastIndexOf(u'.');
    const QString sharp = file.left(dot) + QStringLiteral("@2x") + file.mid(dot);
    QImage image(sharp);
    return image.isNull() ? QImage(file) : image;
}

// Paints in millimetres from the top-left corner of the area between the margins,
// at the painter's device resolution. `y` is where the next line goes.
class Page {
public:
    explicit Page(QPainter& painter) : p_(painter), unit_(painter.device()->logicalDpiY() / 25.4) {}

    double y = 0;
    bool painting = true;  // false to measure only

    double mm(double millimetres) const { return millimetres * unit_; }
    QPointF at(double x, double yMm) const { return QPointF(mm(x), mm(yMm)); }
    QPainter& painter() { return p_; }

    double lineHeight(const QFont& f) const {
        return QFontMetricsF(f, p_.device()).lineSpacing() / unit_;
    }
    double advance(const QString& s, const QFont& f) const {
        return QFontMetricsF(f, p_.device()).horizontalAdvance(s) / unit_;
    }

    // Text at `x` with its top at the current line; returns where it ends.
    double text(double x, const QString& s, const QFont& f, const QColor& colour = kInk) {
        const QFontMetricsF fm(f, p_.device());
        if (painting) {
            p_.setFont(f);
            p_.setPen(colour);
            p_.drawText(QPointF(mm(x), mm(y) + fm.ascent()), s);
        }
        return x + fm.horizontalAdvance(s) / unit_;
    }

    // Text wrapped at word breaks within [x, right], its line breaks kept, with
    // its top at the current line; returns its height.
    double wrapped(double x, double right, const QString& s, const QFont& f,
                   const QColor& colour = kInk) {
        p_.setFont(f);
        const QRectF box(mm(x), mm(y), mm(right - x), mm(400));
        const int flags = Qt::TextWordWrap | Qt::AlignLeft | Qt::AlignTop;
        const QRectF used = p_.boundingRect(box, flags, s);
        if (painting) {
            p_.setPen(colour);
            p_.drawText(box, flags, s);
        }
        return used.height() / unit_;
    }

    void rule(double top, const QColor& colour = kRule) {
        if (!painting) return;
        p_.setPen(QPen(colour, mm(0.25)));
        p_.drawLine(at(0, top), at(kWidth, top));
    }

    // A framed term of the formula, "label value" on one line; returns its right edge.
    double term(double x, const QString& label, int value, bool total = false) {
        const QFont labelFont = font(8.5), valueFont = font(total ? 11 : 9.5, true);
        const QFontMetricsF vf(valueFont, p_.device());
        const double pad = 1.4, height = total ? 7 : 5.8;
        const QString figure = QString::number(value);
        const double space = advance(QStringLiteral(" "), labelFont);
        const double w = pad + advance(label, labelFont) + space + advance(figure, valueFont) + pad;
        p_.setPen(QPen(kRule, mm(0.25)));
        p_.setBrush(total ? kTotalFill : kBoxFill);
        p_.drawRect(QRectF(at(x, y), QSizeF(mm(w), mm(height))));
        p_.setBrush(Qt::NoBrush);
        const double baseline = mm(y + height / 2) + (vf.ascent() - vf.descent()) / 2;
        p_.setPen(kInk);
        p_.setFont(labelFont);
        p_.drawText(QPointF(mm(x + pad), baseline), label);
        p_.setFont(valueFont);
        p_.drawText(QPointF(mm(x + pad + advance(label, labelFont) + space), baseline), figure);
        return x + w;
    }

    // An operator between terms ("+", "="), centred in a gap; returns its right edge.
    double op(double x, const QString& sign) {
        const QFont f = font(11, true);
        const QFontMetricsF fm(f, p_.device());
        const double gap = 5.5;
        p_.setFont(f);
        p_.setPen(QColor(0, 0, 160));
        p_.drawText(QPointF(mm(x + (gap - advance(sign, f)) / 2),
                            mm(y + 5.8 / 2) + (fm.ascent() - fm.descent()) / 2),
                    sign);
        return x + gap;
    }

    void swatch(double x, double size, const QColor& colour) {
        p_.setPen(QPen(QColor(64, 64, 64), mm(0.25)));
        p_.setBrush(colour);
        p_.drawRect(QRectF(at(x, y), QSizeF(mm(size), mm(size))));
        p_.setBrush(Qt::NoBrush);
    }

    // A picture `width` wide, its aspect ratio kept, its top at the current line;
    // returns its height.
    double picture(double x, double width, const QImage& image) {
        const double height = width * image.height() / image.width();
        if (painting) p_.drawImage(QRectF(at(x, y), QSizeF(mm(width), mm(height))), image);
        return height;
    }

private:
    QPainter& p_;
    double unit_;  // device units in a millimetre
};

// ---------------------------------------------------------------- the steps

// The title, when the report was written, and the side assessed.
void paintTitle(Page& page, const Content& c) {
    const QFont titleFont = font(17, true), whenFont = font(8.5), sideFont = font(10.5, true);
    page.y = 0;
    page.text(0, tr("Evaluación RULA"), titleFont);
    const QString when =
        tr("Informe: ") + ui::languageLocale().toString(
                              c.written, tr("d 'de' MMMM 'de' yyyy, HH:mm", "when the report was written"));
    const double titleHeight = page.lineHeight(titleFont);
    page.y = titleHeight - page.lineHeight(whenFont) - 0.6;
    page.text(kWidth - page.advance(when, whenFont), when, whenFont, kMuted);
    page.y = titleHeight + 0.4;
    if (const QString side = record::sideText(record::sideWords(c.identification.side).heading);
        !side.isEmpty())
        page.text(0, side, sideFont);
    page.rule(kBandTop - 2.5);
}

// The identification fields that are filled, one under another, beside the
// body chart; returns the block's foot.
double paintIdentification(Page& page, const Content& c) {
    const record::Identification& id = c.identification;
    const QFont labelFont = font(8.5, true), valueFont = font(8.5);
    const double valueLeft = 29, right = kWidth - kBodyChartSize.width() - kGutter;
    const QString date = id.date.isValid()
                             ? ui::languageLocale().toString(
                                   id.date, tr("d 'de' MMMM 'de' yyyy", "the assessment's date"))
                             : QString();
    const std::pair<const char*, QString> fields[] = {
        {QT_TRANSLATE_NOOP("kintora::report", "Empresa:"), id.company},
        {QT_TRANSLATE_NOOP("kintora::report", "Puesto de trabajo:"), id.workstation},
        {QT_TRANSLATE_NOOP("kintora::report", "Tarea:"), id.task},
        {QT_TRANSLATE_NOOP("kintora::report", "Trabajador:"), id.worker},
        {QT_TRANSLATE_NOOP("kintora::report", "Evaluador:"), id.evaluator},
        {QT_TRANSLATE_NOOP("kintora::report", "Fecha:"), date},
    };
    page.y = kBandTop;
    for (const auto& [label, value] : fields) {
        if (value.trimmed().isEmpty()) continue;
        page.text(0, tr(label), labelFont);
        page.y +=
            std::max(page.wrapped(valueLeft, right, value, valueFont), page.lineHeight(labelFont)) +
            0.7;
    }
    return page.y;
}

double paintBodyChartAt(Page& page, const Content& c) {
    QPainter& p = page.painter();
    p.save();
    p.translate(page.at(kWidth - kBodyChartSize.width(), kBandTop));
    paintBodyChart(p, page.mm(1), c.scores.parts, c.identification.side);
    p.restore();
    return kBandTop + kBodyChartSize.height();
}

QString degrees(double angle) { return names::degrees(angle); }

// "Medido en la foto: 52°", with the band's edge it lies near; empty when the
// photo does not measure the question's angle.
QString measuredLine(const Content& c, const DescribedQuestion& q) {
    if (!c.photo) return {};
    if (!q.measured) return {};
    const std::optional<posture::Proposal> proposal =
        posture::propose(*q.measured, posture::measure(c.photo->posture));
    if (!proposal) return {};
    QString line = tr("Medido en la foto: %1").arg(degrees(proposal->angle));
    if (proposal->nearEdge)
        line += QLatin1Char(' ') + tr("(cerca del límite de %1)").arg(degrees(*proposal->nearEdge));
    return line;
}

// One question with what was chosen and ticked, each with its points and its
// posture picture, and the angle measured on the photo for it, in a column
// [x, x + width]; returns its height.
double paintQuestion(Page& page, double x, double width, const DescribedQuestion& q,
                     const QString& measured) {
    const QFont titleFont = font(8, true), choiceFont = font(8), pointsFont = font(8, true);
    const double top = page.y;
    const double pointsRight = x + 6.5, textLeft = x + 8;
    page.y += page.wrapped(x, x + width, QString::fromStdString(q.title), titleFont) + 0.4;
    if (q.choices.empty()) {
        page.text(textLeft, tr("Sin respuesta"), choiceFont, kMuted);
        page.y += page.lineHeight(choiceFont);
    }
    for (const DescribedChoice& choice : q.choices) {
        const QImage image = postureImage(choice.picture);
        const double textRight = image.isNull() ? x + width : x + width - kPictureWidth - 1.5;
        const QString points = signedPoints(choice);
        page.text(pointsRight - page.advance(points, pointsFont), points, pointsFont);
        double height = page.wrapped(textLeft, textRight,
                                     QString::fromStdString(choice.plainText), choiceFont);
        if (!image.isNull())
            height =
                std::max(height, page.picture(x + width - kPictureWidth, kPictureWidth, image));
        page.y += height + 0.5;
    }
    if (!measured.isEmpty())
        page.y += page.wrapped(textLeft, x + width, measured, font(8, true), kMeasured) + 0.5;
    const double height = page.y - top;
    page.y = top;
    return height;
}

// The questions in two columns, split where the columns come out most even, each
// in its order; returns the section's foot.
double paintAnswers(Page& page, const Content& c, double top) {
    const QFont headingFont = font(10.5, true);
    page.y = top;
    page.text(0, tr("Respuestas"), headingFont);
    top += page.lineHeight(headingFont) + 0.8;
    const double columnWidth = (kWidth - kGutter) / 2;
    const double gap = 1.2;

    std::vector<double> heights;
    page.painting = false;
    page.y = top;
    for (const DescribedQuestion& q : c.questions)
        heights.push_back(paintQuestion(page, 0, columnWidth, q, measuredLine(c, q)) + gap);
    page.painting = true;
    std::size_t split = 0;
    double best = 1e9;
    for (std::size_t k = 0; k <= heights.size(); ++k) {
        double left = 0, right = 0;
        for (std::size_t i = 0; i < heights.size(); ++i) (i < k ? left : right) += heights[i];
        if (std::max(left, right) < best) best = std::max(left, right), split = k;
    }

    double foot = top;
    for (int column = 0; column < 2; ++column) {
        page.y = top;
        const double x = column == 0 ? 0 : columnWidth + kGutter;
        for (std::size_t i = column == 0 ? 0 : split; i < (column == 0 ? split : heights.size());
             ++i)
            page.y += paintQuestion(page, x, columnWidth, c.questions[i],
                                    measuredLine(c, c.questions[i])) +
                      gap;
        foot = std::max(foot, page.y);
    }
    return foot;
}

// One group's body-part figures, then its sum as the formula reads.
void paintGroup(Page& page, const QString& group,
                Group parts, const QString& posture, int postureValue, const ScoreReport& s,
                const QString& sum, int sumValue) {
    const double indent = 20;
    const QFont partFont = font(9), figureFont = font(9, true);
    page.text(0, group, font(9.5, true));
    double x = indent;
    bool first = true;
    for (const BodyPartScoreField& part : kBodyPartScoreFields) {
        if (part.group != parts) continue;
        if (!first) x += 3;
        first = false;
        x = page.text(x, names::bodyPart(part.member) + u' ', partFont);
        x = page.text(x, QString::number(s.parts.*part.member), figureFont);
    }
    page.y += page.lineHeight(partFont) + 0.8;
    x = page.term(indent, posture, postureValue);
    x = page.op(x, QStringLiteral("+"));
    x = page.term(x, tr("Músculo"), s.parts.muscleUse);
    x = page.op(x, QStringLiteral("+"));
    x = page.term(x, tr("Fuerza"), s.parts.force);
    x = page.op(x, QStringLiteral("="));
    page.term(x, sum, sumValue);
    page.y += 5.8 + 2.6;
}

// The scores laid out as the formula reads, the total and what it means; returns
// the section's foot.
double paintScores(Page& page, const Content& c, double top) {
    const QFont headingFont = font(10.5, true);
    page.y = top;
    page.rule(page.y);
    page.y += 2.5;
    page.text(0, tr("Puntuaciones"), headingFont);
    page.y += page.lineHeight(headingFont) + 0.8;
    const ScoreReport& s = c.scores;
    paintGroup(page, tr("Grupo A"), Group::A, tr("Puntuación postura A"), s.postureA, s,
               tr("Puntuación C"), s.scoreC);
    paintGroup(page, tr("Grupo B"), Group::B, tr("Puntuación postura B"), s.postureB, s,
               tr("Puntuación D"), s.scoreD);

    // The total, and beside it the action level: its colour and its text.
    const double totalTop = page.y;
    const double right = page.term(20, tr("Total"), s.grand, true);
    if (!c.actionLevel.isEmpty()) {
        const QFont f = font(9.5, true);
        const double size = 3.6;
        page.y = totalTop + (7 - size) / 2;
        page.swatch(right + 4, size, levelColour(actionLevel(s.grand).value_or(0)));
        page.y = totalTop + (7 - page.lineHeight(f)) / 2;
        const double height = page.wrapped(right + 4 + size + 2.5, kWidth, c.actionLevel, f);
        return std::max(totalTop + 7, page.y + height);
    }
    return totalTop + 7;
}

// The observations as the evaluator typed them, line breaks kept, above `foot`:
// in a smaller font when they would reach it, and at the smallest, when even
// that does not do (many short lines), cut after the last part that fits, with
// "…" to say so. Returns the section's foot.
double paintObservations(Page& page, const Content& c, double top, double foot) {
    const QString observations = c.identification.observations;
    if (observations.trimmed().isEmpty()) return top;
    const QFont headingFont = font(10.5, true);
    page.y = top;
    page.rule(page.y);
    page.y += 2.5;
    page.text(0, tr("Observaciones"), headingFont);
    page.y += page.lineHeight(headingFont) + 0.6;

    page.painting = false;
    auto fits = [&](const QString& text, double points) {
        return page.y + page.wrapped(0, kWidth, text, font(points)) <= foot;
    };
    double points = 8;
    while (points > 5.5 && !fits(observations, points)) points -= 0.5;
    QString text = observations;
    if (!fits(text, points)) {
        const QString more = QStringLiteral("…");
        qsizetype lowest = 0, highest = observations.size();
        while (lowest < highest) {
            const qsizetype middle = (lowest + highest + 1) / 2;
            if (fits(observations.left(middle) + more, points))
                lowest = middle;
            else
                highest = middle - 1;
        }
        text = observations.left(lowest).trimmed() + more;
    }
    page.painting = true;
    return page.y + page.wrapped(0, kWidth, text, font(points));
}

// "Kintora" and the version, and the record's file name when it has been saved;
// returns the footer's top.
double paintFooter(Page& page, const Content& c, double height) {
    const QFont f = font(8);
    const double top = height - page.lineHeight(f);
    page.rule(top - 1.5);
    page.y = top;
    page.text(0, QStringLiteral("Kintora ") + QString::fromLatin1(kintora::kVersion), f, kMuted);
    if (!c.recordFile.isEmpty()) {
        const QString name = tr("Registro: ") + c.recordFile;
        page.text(kWidth - page.advance(name, f), name, f, kMuted);
    }
    return top - 1.5;
}


// The photo as kept (blurred where it was), fitted into [0, kWidth] x [top,
// bottom], with the posture drawn over it as the photo window draws it; returns
// the photo's foot.
double paintPhoto(Page& page, const record::Photo& photo, const QImage& image, double top,
                  double bottom) {
    const double scale =
        std::min(kWidth / image.width(), (bottom - top) / image.height());  // mm a pixel
    const QSizeF size(image.width() * scale, image.height() * scale);
    const double left = (kWidth - size.width()) / 2;
    QPainter& p = page.painter();
    const QRectF frame(page.at(left, top), QSizeF(page.mm(size.width()), page.mm(size.height())));
    p.drawImage(frame, image);
    p.save();
    p.setClipRect(frame);
    // As the photo window draws it, a screen pixel a quarter of a millimetre.
    ui::PostureFrame drawing;
    drawing.origin = frame.topLeft();
    drawing.scale = page.mm(scale);
    drawing.unit = page.mm(0.25);
    drawing.bounds = frame;
    ui::drawPosture(p, photo.posture, drawing);
    p.restore();
    return top + size.height();
}

// The photo's page: its heading, the photo with its drawing, the view and every
// angle measured, and the footer.
void paintPhotoPage(Page& page, const Content& c, double height) {
    const record::Photo& photo = *c.photo;
    QImage image;
    try {
        image = record::photoImage(photo);
    } catch (const photo::PhotoError& e) {
        throw std::runtime_error(e.reason().toStdString());
    }
    const QFont headingFont = font(10.5, true), f = font(9), bold = font(9, true);
    page.y = 0;
    page.text(0, tr("Foto de la postura"), headingFont);
    const double photoTop = page.lineHeight(headingFont) + 2;

    // Under the photo: the view, whether the face was blurred, the angles.
    const posture::Angles angles = posture::measure(photo.posture);
    std::vector<std::pair<QString, QString>> rows;
    rows.emplace_back(tr("Vista:"), names::view(photo.posture.view));
    for (const posture::AngleRow& a : posture::kAngleRows)
        if (const std::optional<double>& value = angles.*a.member)
            rows.emplace_back(names::angle(a.member) + u':', degrees(*value));
    const double footerTop = paintFooter(page, c, height);
    const double rowHeight = page.lineHeight(f) + 0.6;
    const double listHeight = rowHeight * (rows.size() + (photo.faceBlurred ? 1 : 0)) + 3;
    const double foot = paintPhoto(page, photo, image, photoTop, footerTop - 3 - listHeight);

    page.y = foot + 3;
    double labelWidth = 0;
    for (const auto& row : rows) labelWidth = std::max(labelWidth, page.advance(row.first, f));
    for (const auto& [label, value] : rows) {
        page.text(0, label, f);
        page.text(labelWidth + 2, value, bold);
        page.y += rowHeight;
    }
    if (photo.faceBlurred) page.text(0, tr("La cara está difuminada."), f, kMuted);
}
}  // namespace

Content gather(AssessmentDescription questions, const ScoreReport& scores, const QDateTime& written,
               record::Identification identification, const QString& recordPath) {
    Content c;
    c.written = written;
    c.scores = scores;
    c.questions = std::move(questions);
    if (const std::optional<int> level = actionLevel(scores.grand))
        c.actionLevel = results::actionLevelText(*level);
    c.identification = std::move(identification);
    if (!recordPath.isEmpty()) c.recordFile = QFileInfo(recordPath).fileName();
    return c;
}

std::optional<Content> contentOf(const record::Document& document, AssessmentDescription questions,
                                 const QDateTime& written) {
    const std::optional<ScoreReport> scores = document.scores();
    if (!scores) return std::nullopt;
    Content c =
        gather(std::move(questions), *scores, written, document.identification(), document.filePath());
    c.photo = document.photo();
    return c;
}

QPointF bodyChartPosition() {
    return QPointF(kMarginLeft + kWidth - kBodyChartSize.width(), kMarginTop + kBandTop);
}

void setUpPage(QPagedPaintDevice& device) {
    device.setPageLayout(QPageLayout(
        QPageSize(QPageSize::A4), QPageLayout::Portrait,
        QMarginsF(kMarginLeft, kMarginTop, kMarginRight, kMarginBottom), QPageLayout::Millimeter));
}

int pageCount(const Content& content) { return content.photo ? 2 : 1; }

namespace {

// The report's page `number` (1, or 2 for the photo's).
void paintReportPage(Page& page, const Content& c, int number) {
    const double height = 297 - kMarginTop - kMarginBottom;
    if (number == 2) {
        paintPhotoPage(page, c, height);
        return;
    }
    paintTitle(page, c);
    const double band = std::max(paintIdentification(page, c), paintBodyChartAt(page, c));
    double y = paintAnswers(page, c, band + 3.5);
    y = paintScores(page, c, y + 0.5);
    const double footerTop = paintFooter(page, c, height);
    paintObservations(page, c, y + 3, footerTop - 3);
}

}  // namespace

void paintPage(QPagedPaintDevice& device, const Content& content) {
    // The pages the device asks for (a range chosen in the print dialog), or all.
    const QPageRanges ranges = device.pageRanges();
    std::vector<int> pages;
    for (int number = 1; number <= pageCount(content); ++number)
        if (ranges.isEmpty() || ranges.contains(number)) pages.push_back(number);
    if (pages.empty())
        throw std::runtime_error(tr("ninguna página del informe está en el intervalo elegido").toStdString());
    setUpPage(device);
    QPainter painter;
    if (!painter.begin(&device)) throw std::runtime_error(tr("no se pudo pintar la página").toStdString());
    painter.setRenderHint(QPainter::Antialiasing);
    Page page(painter);
    for (std::size_t i = 0; i < pages.size(); ++i) {
        if (i > 0 && !device.newPage()) throw std::runtime_error(tr("no se pudo empezar la página siguiente").toStdString());
        paintReportPage(page, content, pages[i]);
    }
    if (!painter.end()) throw std::runtime_error(tr("no se pudo terminar la página").toStdString());
}

void write(QIODevice& device, const Content& content) {
    QPdfWriter pdf(&device);
    pdf.setResolution(300);
    pdf.setTitle(tr("Evaluación RULA"));
    pdf.setCreator(QStringLiteral("Kintora ") + QString::fromLatin1(kintora::kVersion));
    paintPage(pdf, content);
}

void save(const QString& path, const Content& content) {
    auto fail = [&](const QString& reason) {
        throw std::runtime_error(tr("No se pudo guardar el informe \"%1\": %2")
                                     .arg(QDir::toNativeSeparators(path), reason)
                                     .toStdString());
    };
    // Painted in memory, then written whole or not at all.
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    try {
        write(buffer, content);
    } catch (const std::exception& e) {
        fail(QString::fromUtf8(e.what()));
    }
    if (const QString reason = files::writeWholeFile(path, buffer.data()); !reason.isEmpty())
        fail(reason);
}

QColor levelColour(int level) {
    const results::LevelLook* look = results::levelLook(level);
    return look ? QColor(look->colour) : QColor();
}

QString defaultFolder() {
    const QString documents = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    if (!documents.isEmpty() && QFileInfo(documents).isDir()) return documents;
    return QDir::homePath();
}

}  // namespace kintora::report
