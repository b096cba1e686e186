// The focus frame, measured in the pixels of the real windows: the control with
// the focus looks different from its unfocused self, and the pixels that change
// contrast at least 3:1 both with what they were and with what surrounds them.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QCheckBox>
#include <QImage>
#include <QRadioButton>
#include <QSignalSpy>
#include <QTest>
#include <algorithm>
#include <cmath>
#include <functional>
#include <iostream>
#include <map>
#include <memory>
#include <string>

#include "app/checklist.h"
#include "questions/question_windows.h"
#include "tests/support/data_dir.h"
#include "tests/support/input.h"
#include "widgets/buttons.h"

using kintora::test::DataDir;
using kintora::test::waitFor;

namespace {

// Relative luminance and contrast ratio as WCAG 2 defines them.
double luminance(QRgb c) {
    auto channel = [](int v) {
        const double s = v / 255.0;
        return s <= 0.04045 ? s / 12.92 : std::pow((s + 0.055) / 1.055, 2.4);
    };
    return 0.2126 * channel(qRed(c)) + 0.7152 * channel(qGreen(c)) + 0.0722 * channel(qBlue(c));
}

double contrast(QRgb a, QRgb b) {
    const double la = luminance(a), lb = luminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

struct Indicator {
    int pixels = 0;
    double againstUnfocused = 21;     // lowest, over the changed pixels
    double againstSurroundings = 21;  // lowest, against each colour next to it
};

// Compares two grabs of the same area: the pixels that differ are the focus
// indicator. The surroundings are the unchanged pixels next to it; colours that
// make up less than a tenth of them (the odd letter stroke touching the frame)
// are left out.
Indicator measure(const QImage& focused, const QImage& unfocused) {
    Indicator m;
    const QRect all = focused.rect();
    auto changed = [&](int x, int y) { return focused.pixel(x, y) != unfocused.pixel(x, y); };
    std::map<QRgb, int> around;
    std::map<QRgb, int> ring;
    for (int y = 0; y < all.height(); ++y)
        for (int x = 0; x < all.width(); ++x) {
            if (!changed(x, y)) continue;
            ++m.pixels;
            ++ring[focused.pixel(x, y)];
            m.againstUnfocused =
                std::min(m.againstUnfocused, contrast(focused.pixel(x, y), unfocused.pixel(x, y)));
            for (const QPoint d : {QPoint(1, 0), QPoint(-1, 0), QPoint(0, 1), QPoint(0, -1)}) {
                const QPoint n(x + d.x(), y + d.y());
                if (all.contains(n) && !changed(n.x(), n.y()))
                    ++around[focused.pixel(n.x(), n.y())];
            }
        }
    int total = 0;
    for (const auto& [colour, count] : around) total += count;
    for (const auto& [colour, count] : around) {
        if (count * 10 < total) continue;
        for (const auto& [ringColour, ringCount] : ring)
            m.againstSurroundings = std::min(m.againstSurroundings, contrast(ringColour, colour));
    }
    return m;
}

QImage grabOf(QWidget* control) {
    // The control with a margin round it, as it shows in its window.
    QWidget* window = control->window();
    const QRect area = QRect(control->mapTo(window, QPoint(-3, -3)), control->size() + QSize(6, 6));
    return window->grab(area).toImage().convertToFormat(QImage::Format_RGB32);
}

struct FocusCase {
    const char* name;
    std::function<std::unique_ptr<QDialog>()> make;
    const char* control;
};

std::unique_ptr<QDialog> checklist() {
    auto w = std::make_unique<TFormPpal>();
    QSignalSpy activated(w.get(), &TFormPpal::activated);
    w->show();
    EXPECT_TRUE(waitFor([&] { return activated.count() == 1; }));
    return w;
}

// The upper-arm window with an answer, so that its exit button takes the focus too.
std::unique_ptr<QDialog> upperArm() {
    auto w = std::make_unique<TFormA1>();
    w->a12->setChecked(true);
    w->show();
    return w;
}

class FocusFrame : public ::testing::TestWithParam<FocusCase> {};
void PrintTo(const FocusCase& c, std::ostream* os) { *os << c.name; }

TEST_P(FocusFrame, ShowsAndContrastsAtLeastThreeToOne) {
    DataDir data;
    std::unique_ptr<QDialog> window = GetParam().make();
    ASSERT_TRUE(QTest::qWaitForWindowActive(window.get()));
    auto* control = window->findChild<QWidget*>(QString::fromLatin1(GetParam().control));
    ASSERT_NE(control, nullptr);
    // Focus as the keyboard gives it; the checklist gives it to its first open
    // button by itself.
    if (std::string(GetParam().name) != "ChecklistAtOpen") control->setFocus(Qt::TabFocusReason);
    ASSERT_TRUE(waitFor([&] { return control->hasFocus(); }, 2000));
    QTest::qWait(20);
    const QImage focused = grabOf(control);

    // Then the focus goes to the control furthest away, whose frame is not in view.
    QWidget* away = nullptr;
    auto distance = [&](QWidget* w) {
        return (w->mapTo(window.get(), w->rect().center()) -
                control->mapTo(window.get(), control->rect().center()))
            .manhattanLength();
    };
    for (QWidget* w : window->findChildren<QWidget*>())
        if (w != control && (w->focusPolicy() & Qt::TabFocus) && w->isEnabled() && w->isVisible() &&
            (!away || distance(w) > distance(away)))
            away = w;
    ASSERT_NE(away, nullptr);
    away->setFocus(Qt::TabFocusReason);
    ASSERT_TRUE(waitFor([&] { return !control->hasFocus(); }, 2000));
    QTest::qWait(20);
    const QImage unfocused = grabOf(control);

    const Indicator m = measure(focused, unfocused);
    std::cout << "  focus frame of " << GetParam().name << " at scale " << qApp->devicePixelRatio()
              << ": " << m.pixels << " pixels, " << m.againstUnfocused
              << ":1 against the unfocused look, " << m.againstSurroundings
              << ":1 against its surroundings\n";
    // A frame all round: more than the control's perimeter in pixels.
    EXPECT_GE(m.pixels, control->width() + control->height());
    EXPECT_GE(m.againstUnfocused, 3.0);
    EXPECT_GE(m.againstSurroundings, 3.0);
    window->close();
}

INSTANTIATE_TEST_SUITE_P(EveryKindOfControl, FocusFrame,
                         ::testing::Values(FocusCase{"ChecklistAtOpen", checklist, "SpeedButton3"},
                                           FocusCase{"ChecklistExit", checklist, "BitBtn1"},
                                           FocusCase{"OptionOnMenuColour", upperArm, "a11"},
                                           FocusCase{"Option", upperArm, "a12"},
                                           FocusCase{"Modifier", upperArm, "a15"},
                                           FocusCase{"QuestionExit", upperArm, "BitBtn1"}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
