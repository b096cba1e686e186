// No text of any window is cut off or runs into something else. Every text is
// measured with its font's metrics and set where its widget draws it; it must lie
// within the area its widget draws in, inside the group frame it starts in (and
// clear of every other frame), and clear of every other control. The same test
// runs at scale 2 in app_hidpi_tests, and both in Spanish and in English.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QCheckBox>
#include <QFontMetrics>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QPushButton>
#include <QRadioButton>
#include <QStringList>
#include <QStyle>
#include <QStyleOptionButton>
#include <QStyleOptionFrame>
#include <QStyleOptionGroupBox>
#include <QTest>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "app/checklist.h"
#include "core/score_tables.h"
#include "questions/question_windows.h"
#include "record/document.h"
#include "results/about_box.h"
#include "results/results_window.h"
#include "tests/support/data_dir.h"
#include "tests/support/english.h"

using kintora::test::DataDir;

namespace {

// A text as it is drawn: its rectangle and the area it may use, both in the
// coordinates of its window.
struct Text {
    QString what;  // for messages: the widget's name and the text
    QWidget* owner;
    QRect rect;
    QRect room;
};

QRect inWindow(const QWidget* w, const QRect& r) {
    return QRect(w->mapTo(w->window(), r.topLeft()), r.size());
}

QString describe(const QWidget* w, const QString& text) {
    return w->objectName() + QStringLiteral(" \"") + text + u'"';
}

// The size a line of text takes in `w`'s font: its advance and the font's
// height, the ampersand that marks a mnemonic left out.
QSize textSize(const QWidget* w, const QString& text) {
    QString shown = text;
    shown.replace(QStringLiteral("&&"), QStringLiteral("\x01")).remove(u'&').replace(u'\x01', u'&');
    const QFontMetrics fm = w->fontMetrics();
    return QSize(fm.horizontalAdvance(shown), fm.height());
}

QStyleOptionButton buttonOption(const QAbstractButton* b) {
    QStyleOptionButton opt;
    opt.initFrom(b);
    opt.text = b->text();
    opt.icon = b->icon();
    opt.iconSize = b->iconSize();
    return opt;
}

// Where an option button or a check box draws its text: at the left of its
// contents, centred vertically.
QRect checkableTextRect(const QAbstractButton* b) {
    const QStyleOptionButton opt = buttonOption(b);
    const auto contents = qobject_cast<const QRadioButton*>(b) ? QStyle::SE_RadioButtonContents
                                                               : QStyle::SE_CheckBoxContents;
    const QRect cr = b->style()->subElementRect(contents, &opt, b);
    return QStyle::alignedRect(b->layoutDirection(), Qt::AlignLeft | Qt::AlignVCenter,
                               textSize(b, b->text()), cr);
}

QRect checkableIndicatorRect(const QAbstractButton* b) {
    const QStyleOptionButton opt = buttonOption(b);
    const auto indicator = qobject_cast<const QRadioButton*>(b) ? QStyle::SE_RadioButtonIndicator
                                                                : QStyle::SE_CheckBoxIndicator;
    return b->style()->subElementRect(indicator, &opt, b);
}

QStyleOptionGroupBox groupOption(const QGroupBox* g) {
    QStyleOptionGroupBox opt;
    opt.initFrom(g);
    opt.text = g->title();
    opt.lineWidth = 1;
    opt.midLineWidth = 0;
    opt.textAlignment = g->alignment();
    opt.subControls = QStyle::SC_GroupBoxFrame;
    if (!g->title().isEmpty()) opt.subControls |= QStyle::SC_GroupBoxLabel;
    return opt;
}

QRect groupTitleRect(const QGroupBox* g) {
    const QStyleOptionGroupBox opt = groupOption(g);
    const QRect label =
        g->style()->subControlRect(QStyle::CC_GroupBox, &opt, QStyle::SC_GroupBoxLabel, g);
    return QStyle::alignedRect(g->layoutDirection(), Qt::AlignLeft | Qt::AlignVCenter,
                               textSize(g, g->title()), label);
}

// The texts a widget draws.
std::vector<Text> textsOf(QWidget* w) {
    std::vector<Text> texts;
    auto add = [&](const QString& text, const QRect& rect, const QRect& room) {
        texts.push_back({describe(w, text), w, inWindow(w, rect), inWindow(w, room)});
    };
    if (auto* label = qobject_cast<QLabel*>(w); label && !label->text().isEmpty()) {
        const QRect cr = label->contentsRect();
        const int flags = int(label->alignment()) | (label->wordWrap() ? int(Qt::TextWordWrap) : 0);
        const QRect r = label->wordWrap()
                            ? label->fontMetrics().boundingRect(cr, flags, label->text())
                            : QStyle::alignedRect(label->layoutDirection(), label->alignment(),
                                                  textSize(label, label->text()), cr);
        add(label->text(), r, cr);
    } else if (auto* b = qobject_cast<QAbstractButton*>(w);
               b && (qobject_cast<QRadioButton*>(w) || qobject_cast<QCheckBox*>(w))) {
        add(b->text(), checkableTextRect(b), b->rect());
    } else if (auto* push = qobject_cast<QPushButton*>(w); push && !push->text().isEmpty()) {
        // The icon and the text, side by side, centred on the button's contents.
        const QStyleOptionButton opt = buttonOption(push);
        const QRect cr = push->style()->subElementRect(QStyle::SE_PushButtonContents, &opt, push);
        QSize label = textSize(push, push->text());
        if (!push->icon().isNull()) label.rwidth() += push->iconSize().width() + 4;
        add(push->text(), QStyle::alignedRect(push->layoutDirection(), Qt::AlignCenter, label, cr),
            cr);
    } else if (auto* edit = qobject_cast<QLineEdit*>(w); edit && !edit->text().isEmpty()) {
        QStyleOptionFrame opt;
        opt.initFrom(edit);
        opt.lineWidth = edit->hasFrame()
                            ? edit->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, &opt, edit)
                            : 0;
        QRect cr = edit->style()->subElementRect(QStyle::SE_LineEditContents, &opt, edit);
        cr =
            cr.marginsRemoved(edit->textMargins()).adjusted(2, 0, -2, 0);  // the field's own margin
        add(edit->text(),
            QStyle::alignedRect(edit->layoutDirection(), edit->alignment(),
                                textSize(edit, edit->text()), cr),
            cr);
    } else if (auto* g = qobject_cast<QGroupBox*>(w); g && !g->title().isEmpty()) {
        add(g->title(), groupTitleRect(g), g->rect());
    } else if (auto* menu = qobject_cast<QMenuBar*>(w)) {
        for (QAction* a : menu->actions()) {
            const QRect room = menu->actionGeometry(a);
            texts.push_back({describe(w, a->text()), w,
                             inWindow(w, QStyle::alignedRect(w->layoutDirection(), Qt::AlignCenter,
                                                             textSize(w, a->text()), room)),
                             inWindow(w, room)});
        }
    }
    return texts;
}

// What a widget covers when it is drawn, in its window's coordinates.
std::vector<QRect> drawnParts(QWidget* w) {
    std::vector<QRect> parts;
    auto* b = qobject_cast<QAbstractButton*>(w);
    if (b && !w->autoFillBackground() &&
        (qobject_cast<QRadioButton*>(w) || qobject_cast<QCheckBox*>(w))) {
        // A row drawn on the window colour covers its indicator and its text only.
        parts.push_back(inWindow(w, checkableIndicatorRect(b)));
        parts.push_back(inWindow(w, checkableTextRect(b)));
    } else if (auto* label = qobject_cast<QLabel*>(w);
               label && !label->text().isEmpty() && !label->autoFillBackground()) {
        for (const Text& t : textsOf(w)) parts.push_back(t.rect);
    } else if (label && label->text().isEmpty() && !label->pixmap().isNull() &&
               !label->hasScaledContents() && label->pixmap().hasAlphaChannel()) {
        // A glyph on a transparent background (the tick marks): the part that shows.
        const QPixmap pixmap = label->pixmap();
        const QImage image = pixmap.toImage();
        QRect ink;
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x)
                if (qAlpha(image.pixel(x, y)) > 0) ink |= QRect(x, y, 1, 1);
        const qreal dpr = pixmap.devicePixelRatio();
        const QRect logical =
            QRectF(ink.x() / dpr, ink.y() / dpr, ink.width() / dpr, ink.height() / dpr)
                .toAlignedRect();
        const QRect at =
            QStyle::alignedRect(label->layoutDirection(), label->alignment(),
                                pixmap.deviceIndependentSize().toSize(), label->contentsRect());
        parts.push_back(inWindow(w, logical.translated(at.topLeft())));
    } else {
        parts.push_back(inWindow(w, w->rect()));
    }
    return parts;
}

// A frame drawn round other controls: a group box, or a framed panel.
bool isFrame(const QWidget* w) {
    if (qobject_cast<const QGroupBox*>(w)) return true;
    const auto* f = qobject_cast<const QFrame*>(w);
    return f && !qobject_cast<const QLabel*>(w) && f->frameShape() != QFrame::NoFrame;
}

// The inside of a frame, in window coordinates: where what it surrounds may be
// drawn, clear of its border and its title.
QRect frameInside(const QWidget* w) {
    if (const auto* g = qobject_cast<const QGroupBox*>(w)) {
        const QStyleOptionGroupBox opt = groupOption(g);
        QRect inside = g->style()
                           ->subControlRect(QStyle::CC_GroupBox, &opt, QStyle::SC_GroupBoxFrame, g)
                           .adjusted(2, 2, -2, -2);
        if (!g->title().isEmpty())
            inside.setTop(std::max(inside.top(), groupTitleRect(g).bottom() + 1));
        return inWindow(w, inside);
    }
    return inWindow(w, static_cast<const QFrame*>(w)->contentsRect());
}

bool related(const QWidget* a, const QWidget* b) {
    return a == b || a->isAncestorOf(b) || b->isAncestorOf(a);
}

QString rectText(const QRect& r) {
    return QStringLiteral("(%1,%2 %3x%4)").arg(r.x()).arg(r.y()).arg(r.width()).arg(r.height());
}

// Every text of `window` against its room, the frames and its neighbours.
void expectNothingClipped(QWidget* window) {
    QList<QWidget*> widgets;
    for (QWidget* w : window->findChildren<QWidget*>())
        if (w->isVisibleTo(window) && !w->isWindow()) widgets << w;

    int texts = 0;
    const QRect client = window->rect();
    for (QWidget* owner : widgets) {
        for (const Text& t : textsOf(owner)) {
            ++texts;
            const std::string what = t.what.toStdString() + " " + rectText(t.rect).toStdString();
            EXPECT_TRUE(t.room.contains(t.rect))
                << what << " is cut: it has " << rectText(t.room).toStdString();
            EXPECT_TRUE(client.contains(t.rect)) << what << " runs out of the window";
            for (QWidget* other : widgets) {
                if (other == owner) continue;
                if (isFrame(other)) {
                    // Inside the frame, or (unless the frame holds it) clear of it altogether.
                    const QRect outside = inWindow(other, other->rect());
                    EXPECT_TRUE(frameInside(other).contains(t.rect) ||
                                (!other->isAncestorOf(owner) && !outside.intersects(t.rect)))
                        << what << " crosses the frame " << other->objectName().toStdString() << " "
                        << rectText(outside).toStdString();
                    continue;
                }
                if (related(other, owner)) continue;
                for (const QRect& part : drawnParts(other))
                    EXPECT_FALSE(part.intersects(t.rect))
                        << what << " runs into " << other->objectName().toStdString() << " "
                        << rectText(part).toStdString();
            }
        }
    }
    EXPECT_GT(texts, 0);
}

// ------------------------------------------------------------------ windows

struct WindowCase {
    const char* name;
    std::function<std::unique_ptr<QWidget>()> make;
};

// The answers with the widest figures: two-digit scores C and D.
kintora::AssessmentAnswers heaviestAnswers() {
    kintora::AssessmentAnswers a;
    a.upperArm = 4;
    a.upperArmRotated = a.upperArmAbducted = true;
    a.lowerArm = 2;
    a.lowerArmAcrossOrOut = true;
    a.wrist = 3;
    a.wristDeviated = true;
    a.wristTwist = 2;
    a.neck = 4;
    a.neckSideBent = true;
    a.trunk = 4;
    a.trunkTwisted = a.trunkSideBent = true;
    a.legs = 3;
    a.muscleUse = 1;
    a.force = 6;
    return a;
}

template <class W>
std::unique_ptr<QWidget> make() {
    return std::make_unique<W>();
}

const WindowCase kWindowCases[] = {
    {"Checklist",
     [] {
         auto checklist = std::make_unique<TFormPpal>();
         for (int n = 1; n <= 8; ++n) checklist->showTickMark(n);  // as once answered
         return std::unique_ptr<QWidget>(std::move(checklist));
     }},
    {"UpperArm", make<TFormA1>},
    {"LowerArm", make<TFormA2>},
    {"Wrist", make<TFormA3>},
    {"Neck", make<TFormB1>},
    {"Trunk", make<TFormB2>},
    {"Legs", make<TFormB3>},
    {"MuscleUse", make<TFormF3>},
    {"Force", make<TFormF4>},
    {"Results",
     [] {
         // The document the window shows, kept for the whole run.
         static auto* document = new kintora::record::Document;
         document->setAnswers(heaviestAnswers());
         return std::unique_ptr<QWidget>(std::make_unique<TFormGraf>(*document));
     }},
    {"AboutBox", make<TAboutBox>},
};

class Layout : public ::testing::TestWithParam<WindowCase> {};
void PrintTo(const WindowCase& c, std::ostream* os) { *os << c.name; }

void expectLaidOut(const WindowCase& c) {
    SCOPED_TRACE("scale " + std::to_string(qApp->devicePixelRatio()));
    DataDir data;  // the about box's clip
    kintora::scoreTables() = kintora::ScoreTables{};
    kintora::loadTables(kintora::scoreTables(), data.path());
    std::unique_ptr<QWidget> window = c.make();
    window->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(window.get()));
    expectNothingClipped(window.get());
    window->close();
}

TEST_P(Layout, NoTextIsCutOrRunsIntoAFrameOrAnotherControl) { expectLaidOut(GetParam()); }

INSTANTIATE_TEST_SUITE_P(EveryWindow, Layout, ::testing::ValuesIn(kWindowCases),
                         [](const auto& info) { return std::string(info.param.name); });

// The same windows with their English texts, in the same places.
class LayoutInEnglish : public Layout {};

// Every text a window shows, its caption first.
QString textsOf(const QWidget& window) {
    QStringList texts{window.windowTitle()};
    for (const QLabel* l : window.findChildren<QLabel*>()) texts << l->text();
    for (const QAbstractButton* b : window.findChildren<QAbstractButton*>()) texts << b->text();
    for (const QGroupBox* g : window.findChildren<QGroupBox*>()) texts << g->title();
    return texts.join(u'|');
}

TEST_P(LayoutInEnglish, NoTextIsCutOrRunsIntoAFrameOrAnotherControl) {
    DataDir data;  // the about box's clip
    const QString spanish = textsOf(*GetParam().make());
    kintora::test::EnglishTexts english;
    ASSERT_TRUE(english.loaded());
    EXPECT_NE(textsOf(*GetParam().make()), spanish) << "the window shows no English";
    expectLaidOut(GetParam());
}

INSTANTIATE_TEST_SUITE_P(EveryWindow, LayoutInEnglish, ::testing::ValuesIn(kWindowCases),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
