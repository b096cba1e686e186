#include "results/report.h"

#include <QDir>
#include <QFileInfo>
#include <QFontMetricsF>
#include <QLocale>
#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <QSaveFile>
#include <QStandardPaths>
#include <initializer_list>
#include <stdexcept>

#include "core/action_level.h"
#include "core/version.h"
#include "results/level_colours.h"
#include "widgets/fonts_and_colours.h"

namespace kintora::report {

namespace {

// ---------------------------------------------------------------- painting

// Lengths on the page are given in millimetres and painted in device pixels.
constexpr int kDpi = 300;
constexpr double mm(double millimetres) { return millimetres * kDpi / 25.4; }

QFont font(double points, bool bold = false) {
    QFont f = kintora::ui::arial(11, bold);
    f.setPointSizeF(points);
    return f;
}

const QColor kInk(0, 0, 0);
const QColor kMuted(80, 80, 80);
const QColor kRule(150, 150, 150);
const QColor kBoxFill(242, 242, 242);
const QColor kTotalFill(192, 192, 192);  // the results window's total field

QString signedPoints(const DescribedChoice& c) {
    const QString n = QString::number(c.points);
    return (c.modifier && c.points >= 0 ? QStringLiteral("+") + n : n) + QStringLiteral(" p");
}

class Page {
public:
    Page(QPainter& painter, double width) : p_(painter), width_(width) {}

    double y = 0;

    // Text at `x`, its top at the current line; returns where it ends.
    double text(double x, const QString& s, const QFont& f, const QColor& colour = kInk) {
        p_.setFont(f);
        p_.setPen(colour);
        const QFontMetricsF fm(f, p_.device());
        p_.drawText(QPointF(x, y + fm.ascent()), s);
        return x + fm.horizontalAdvance(s);
    }

    double lineHeight(const QFont& f) const { return QFontMetricsF(f, p_.device()).lineSpacing(); }

    // Text wrapped at word breaks within [x, right]; returns its height.
    double wrapped(double x, double right, const QString& s, const QFont& f,
                   const QColor& colour = kInk) {
        p_.setFont(f);
        p_.setPen(colour);
        const QRectF box(x, y, right - x, mm(60));
        const QRectF used =
            p_.boundingRect(box, Qt::TextWordWrap | Qt::AlignLeft | Qt::AlignTop, s);
        p_.drawText(box, Qt::TextWordWrap | Qt::AlignLeft | Qt::AlignTop, s);
        return used.height();
    }

    void rule(double top, const QColor& colour = kRule) {
        p_.setPen(QPen(colour, mm(0.25)));
        p_.drawLine(QPointF(0, top), QPointF(width_, top));
    }

    // A framed term of the formula, "label value" on one line; returns its right edge.
    double term(double x, const QString& label, int value, bool total = false) {
        const QFont labelFont = font(9.5);
        const QFont valueFont = font(total ? 12 : 10, true);
        const QFontMetricsF lf(labelFont, p_.device()), vf(valueFont, p_.device());
        const double pad = mm(1.6), height = mm(total ? 8 : 6.5);
        const QString figure = QString::number(value);
        const double space = lf.horizontalAdvance(u' ');
        const double w =
            pad + lf.horizontalAdvance(label) + space + vf.horizontalAdvance(figure) + pad;
        p_.setPen(QPen(kRule, mm(0.25)));
        p_.setBrush(total ? kTotalFill : kBoxFill);
        p_.drawRect(QRectF(x, y, w, height));
        p_.setBrush(Qt::NoBrush);
        const double baseline = y + (height + vf.ascent() - vf.descent()) / 2;
        p_.setPen(kInk);
        p_.setFont(labelFont);
        p_.drawText(QPointF(x + pad, baseline), label);
        p_.setFont(valueFont);
        p_.drawText(QPointF(x + pad + lf.horizontalAdvance(label) + space, baseline), figure);
        return x + w;
    }

    // An operator between terms ("+", "="), centred in a gap; returns its right edge.
    double op(double x, const QString& sign) {
        const QFont f = font(12, true);
        const QFontMetricsF fm(f, p_.device());
        const double gap = mm(7);
        p_.setFont(f);
        p_.setPen(QColor(0, 0, 160));
        p_.drawText(QPointF(x + (gap - fm.horizontalAdvance(sign)) / 2,
                            y + (mm(6.5) + fm.ascent() - fm.descent()) / 2),
                    sign);
        return x + gap;
    }

    void swatch(double x, double size, const QColor& colour) {
        p_.setPen(QPen(QColor(64, 64, 64), mm(0.25)));
        p_.setBrush(colour);
        p_.drawRect(QRectF(x, y, size, size));
        p_.setBrush(Qt::NoBrush);
    }

private:
    QPainter& p_;
    double width_;
};

void paintRow(Page& page, const QString& group,
              std::initializer_list<std::pair<const char16_t*, int>> parts, const QString& posture,
              int postureValue, const ScoreReport& s, const QString& sum, int sumValue) {
    const double indent = mm(22);
    page.text(0, group, font(10.5, true));
    double x = indent;
    bool first = true;
    for (const auto& [label, value] : parts) {
        if (!first) x = page.text(x, QStringLiteral("   "), font(10));
        first = false;
        x = page.text(x, QString::fromUtf16(label) + u' ', font(10));
        x = page.text(x, QString::number(value), font(10, true));
    }
    page.y += page.lineHeight(font(10)) + mm(1.5);
    x = page.term(indent, posture, postureValue);
    x = page.op(x, QStringLiteral("+"));
    x = page.term(x, QStringLiteral("Músculo"), s.parts.muscleUse);
    x = page.op(x, QStringLiteral("+"));
    x = page.term(x, QStringLiteral("Fuerza"), s.parts.force);
    x = page.op(x, QStringLiteral("="));
    page.term(x, sum, sumValue);
    page.y += mm(6.5) + mm(4);
}

}  // namespace

Content gather(AssessmentDescription questions, const ScoreReport& scores,
               const QDateTime& written) {
    Content c;
    c.written = written;
    c.scores = scores;
    c.questions = std::move(questions);
    if (const std::optional<int> level = actionLevel(scores.grand))
        c.actionLevel = QString::fromStdString(actionLevelText(*level));
    return c;
}

void write(QIODevice& device, const Content& c) {
    QPdfWriter pdf(&device);
    pdf.setResolution(kDpi);
    pdf.setPageLayout(QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait,
                                  QMarginsF(18, 16, 18, 14), QPageLayout::Millimeter));
    pdf.setTitle(QStringLiteral("Evaluación RULA"));
    pdf.setCreator(QStringLiteral("Kintora ") + QString::fromLatin1(kintora::kVersion));

    QPainter painter;
    if (!painter.begin(&pdf)) throw std::runtime_error("the PDF page could not be painted");
    painter.setRenderHint(QPainter::Antialiasing);
    const double width = pdf.width(), height = pdf.height();
    Page page(painter, width);

    // Title and when the report was written.
    page.text(0, QStringLiteral("Evaluación RULA"), font(20, true));
    {
        const QFont f = font(10);
        const QString when =
            QLocale(QLocale::Spanish, QLocale::Spain)
                .toString(c.written, QStringLiteral("d 'de' MMMM 'de' yyyy, HH:mm"));
        const QString line = QStringLiteral("Fecha: ") + when;
        const double w = QFontMetricsF(f, &pdf).horizontalAdvance(line);
        page.y += page.lineHeight(font(20, true)) - page.lineHeight(f);
        page.text(width - w, line, f, kMuted);
        page.y += page.lineHeight(f) + mm(2);
    }
    page.rule(page.y);
    page.y += mm(4);

    // The answers, question by question, with the points of each.
    page.text(0, QStringLiteral("Respuestas"), font(12.5, true));
    page.y += page.lineHeight(font(12.5, true)) + mm(1.5);
    const QFont titleFont = font(10, true), choiceFont = font(9.5);
    const double pointsRight = mm(12), textLeft = mm(16);
    for (const DescribedQuestion& q : c.questions) {
        page.text(0, QString::fromStdString(q.title), titleFont);
        page.y += page.lineHeight(titleFont) + mm(0.4);
        if (q.choices.empty()) {
            page.text(textLeft, QStringLiteral("Sin respuesta"), choiceFont, kMuted);
            page.y += page.lineHeight(choiceFont);
        }
        for (const DescribedChoice& choice : q.choices) {
            const QString points = signedPoints(choice);
            const double w = QFontMetricsF(choiceFont, &pdf).horizontalAdvance(points);
            page.text(pointsRight - w, points, font(9.5, true));
            page.y += page.wrapped(textLeft, width, QString::fromStdString(choice.text), choiceFont);
        }
        page.y += mm(2.2);
    }

    // The scores, laid out as the formula reads.
    page.rule(page.y);
    page.y += mm(4);
    page.text(0, QStringLiteral("Puntuaciones"), font(12.5, true));
    page.y += page.lineHeight(font(12.5, true)) + mm(2);
    const ScoreReport& s = c.scores;
    const BodyPartScores& b = s.parts;
    paintRow(page, QStringLiteral("Grupo A"),
             {{u"Brazo", b.upperArm},
              {u"Antebrazo", b.lowerArm},
              {u"Muñeca", b.wrist},
              {u"Lateralización de la muñeca", b.wristTwist}},
             QStringLiteral("Puntuación postura A"), s.postureA, s, QStringLiteral("Puntuación C"),
             s.scoreC);
    paintRow(page, QStringLiteral("Grupo B"),
             {{u"Cuello", b.neck}, {u"Tronco", b.trunk}, {u"Piernas", b.legs}},
             QStringLiteral("Puntuación postura B"), s.postureB, s, QStringLiteral("Puntuación D"),
             s.scoreD);
    {
        const double right = page.term(mm(22), QStringLiteral("Total"), s.grand, true);
        const double saved = page.y;
        page.y += (mm(8) - page.lineHeight(font(9.5))) / 2;
        page.text(right + mm(4),
                  QStringLiteral("Tabla C con la puntuación C %1 y la puntuación D %2")
                      .arg(s.scoreC)
                      .arg(s.scoreD),
                  font(9.5), kMuted);
        page.y = saved + mm(8) + mm(5);
    }

    // What the score means.
    if (!c.actionLevel.isEmpty()) {
        const QFont f = font(11, true);
        const double size = mm(4.2);
        page.swatch(0, size, levelColour(actionLevel(s.grand).value_or(0)));
        page.y += page.wrapped(size + mm(3), width, c.actionLevel, f);
    }

    // Footer.
    {
        const QFont f = font(8.5);
        const double top = height - page.lineHeight(f);
        page.rule(top - mm(2));
        page.y = top;
        page.text(0, QStringLiteral("Kintora ") + QString::fromLatin1(kintora::kVersion), f,
                  kMuted);
    }

    if (!painter.end()) throw std::runtime_error("the PDF page could not be finished");
}

void save(const QString& path, const Content& content) {
    QSaveFile file(path);
    auto fail = [&](const QString& reason) {
        throw std::runtime_error(QStringLiteral("No se pudo guardar el informe \"%1\": %2")
                                     .arg(QDir::toNativeSeparators(path), reason)
                                     .toStdString());
    };
    if (!file.open(QIODevice::WriteOnly)) fail(file.errorString());
    try {
        write(file, content);
    } catch (const std::exception& e) {
        fail(QString::fromUtf8(e.what()));  // the temporary file goes with `file`
    }
    if (!file.commit()) fail(file.errorString());
}

QColor levelColour(int level) {
    const results::LevelLook* look = results::levelLook(level);
    return look ? QColor(look->colour) : QColor();
}

QString defaultFileName(const QDate& date) {
    return QStringLiteral("informe-rula-") + date.toString(QStringLiteral("yyyy-MM-dd")) +
           QStringLiteral(".pdf");
}

QString defaultFolder() {
    const QString documents = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    if (!documents.isEmpty() && QFileInfo(documents).isDir()) return documents;
    return QDir::homePath();
}

}  // namespace kintora::report
