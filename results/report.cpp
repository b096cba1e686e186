#include "results/report.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QDir>
#include <QFileInfo>
#include <QFontMetricsF>
#include <QGroupBox>
#include <QLabel>
#include <QLocale>
#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <QRadioButton>
#include <QSaveFile>
#include <QStandardPaths>
#include <initializer_list>
#include <stdexcept>

#include "core/action_level.h"
#include "core/version.h"
#include "questions/question_windows.h"
#include "widgets/fonts_and_colours.h"

namespace kintora::report {

namespace {

// ---------------------------------------------------------------- gathering

// A button's text as it is drawn: "&&" is an ampersand, a lone "&" only marks
// the mnemonic.
QString shown(const QString& text) {
    QString out;
    out.reserve(text.size());
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (text[i] == u'&') {
            if (i + 1 < text.size() && text[i + 1] == u'&') {
                out += u'&';
                ++i;
            }
            continue;
        }
        out += text[i];
    }
    return out;
}

struct Option {
    const QAbstractButton* button;
    const QLabel* continuation = nullptr;  // a second line drawn as a label of its own
};

struct Modifier {
    const QAbstractButton* box;
    bool AssessmentAnswers::*ticked;
};

// The points the scorer gives one answer on its own, in the score it adds to.
template <class Set>
int pointsAlone(Set set, int BodyPartScores::*score) {
    AssessmentAnswers only;
    set(only);
    return bodyPartScores(only).*score;
}

// One question: the option numbered `answers.*chosen` (1-based, in the order the
// options are given, as the answers count them) and the ticked modifiers.
Question question(const QString& title, std::initializer_list<Option> options,
                  int AssessmentAnswers::*chosen, int BodyPartScores::*score,
                  std::initializer_list<Modifier> modifiers, const AssessmentAnswers& answers) {
    Question q;
    q.title = title;
    const int number = answers.*chosen;
    if (number >= 1 && number <= static_cast<int>(options.size())) {
        const Option& o = options.begin()[number - 1];
        Choice c;
        c.text = shown(o.button->text());
        if (o.continuation) c.text += u' ' + o.continuation->text();
        c.points = pointsAlone([&](AssessmentAnswers& a) { a.*chosen = number; }, score);
        q.choices.push_back(c);
    }
    for (const Modifier& m : modifiers) {
        if (!(answers.*(m.ticked))) continue;
        Choice c;
        c.text = shown(m.box->text());
        c.points = pointsAlone([&](AssessmentAnswers& a) { a.*(m.ticked) = true; }, score);
        c.modifier = true;
        q.choices.push_back(c);
    }
    return q;
}

using A = AssessmentAnswers;
using S = BodyPartScores;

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

QString signedPoints(const Choice& c) {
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

Content gather(const QuestionForms& f, const AssessmentAnswers& a, const ScoreReport& scores,
               const QDateTime& written) {
    Content c;
    c.written = written;
    c.scores = scores;
    if (f.A1)
        c.questions.push_back(question(f.A1->RadioGroup1->title(),
                                       {{f.A1->a11}, {f.A1->a12}, {f.A1->a13}, {f.A1->a14}},
                                       &A::upperArm, &S::upperArm,
                                       {{f.A1->a15, &A::upperArmRotated},
                                        {f.A1->a16, &A::upperArmAbducted},
                                        {f.A1->a17, &A::armSupported}},
                                       a));
    if (f.A2)
        c.questions.push_back(question(f.A2->RadioGroup1->title(), {{f.A2->a21}, {f.A2->a22}},
                                       &A::lowerArm, &S::lowerArm,
                                       {{f.A2->a23, &A::lowerArmAcrossOrOut}}, a));
    if (f.A3) {
        c.questions.push_back(question(f.A3->RadioGroup1->title(),
                                       {{f.A3->a31}, {f.A3->a32}, {f.A3->a33}}, &A::wrist,
                                       &S::wrist, {{f.A3->a34, &A::wristDeviated}}, a));
        c.questions.push_back(question(f.A3->GroupBox1->title(), {{f.A3->a35}, {f.A3->a36}},
                                       &A::wristTwist, &S::wristTwist, {}, a));
    }
    if (f.B1)
        c.questions.push_back(question(
            f.B1->RadioGroup1->title(), {{f.B1->b11}, {f.B1->b12}, {f.B1->b13}, {f.B1->b14}},
            &A::neck, &S::neck, {{f.B1->b15, &A::neckSideBent}, {f.B1->b16, &A::neckTwisted}}, a));
    if (f.B2)
        c.questions.push_back(
            question(f.B2->RadioGroup1->title(),
                     {{f.B2->b21}, {f.B2->b22}, {f.B2->b23}, {f.B2->b24}}, &A::trunk, &S::trunk,
                     {{f.B2->b25, &A::trunkTwisted}, {f.B2->b26, &A::trunkSideBent}}, a));
    if (f.B3)
        c.questions.push_back(question(f.B3->RadioGroup1->title(),
                                       {{f.B3->b31}, {f.B3->b32}, {f.B3->b33}}, &A::legs, &S::legs,
                                       {}, a));
    // The factor frames are captioned "FACTOR 2:" and "FACTOR 3:"; their windows'
    // captions say what the factor is.
    if (f.F3)
        c.questions.push_back(question(f.F3->RadioGroup1->title() + u' ' + f.F3->windowTitle(),
                                       {{f.F3->f31}, {f.F3->f32}}, &A::muscleUse, &S::muscleUse, {},
                                       a));
    if (f.F4)
        c.questions.push_back(question(f.F4->RadioGroup1->title() + u' ' + f.F4->windowTitle(),
                                       {{f.F4->f41},
                                        {f.F4->f42},
                                        {f.F4->f43, f.F4->StaticText1},
                                        {f.F4->f44},
                                        {f.F4->f45},
                                        {f.F4->f46}},
                                       &A::force, &S::force, {}, a));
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
    for (const Question& q : c.questions) {
        page.text(0, q.title, titleFont);
        page.y += page.lineHeight(titleFont) + mm(0.4);
        if (q.choices.empty()) {
            page.text(textLeft, QStringLiteral("Sin respuesta"), choiceFont, kMuted);
            page.y += page.lineHeight(choiceFont);
        }
        for (const Choice& choice : q.choices) {
            const QString points = signedPoints(choice);
            const double w = QFontMetricsF(choiceFont, &pdf).horizontalAdvance(points);
            page.text(pointsRight - w, points, font(9.5, true));
            page.y += page.wrapped(textLeft, width, choice.text, choiceFont);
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
    switch (level) {
        case 1:
            return QColor(46, 160, 67);  // green
        case 2:
            return QColor(255, 214, 0);  // yellow
        case 3:
            return QColor(255, 140, 0);  // orange
        case 4:
            return QColor(220, 30, 30);  // red
        default:
            return {};
    }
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
