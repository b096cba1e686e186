// On a screen with twice the pixel density the windows show the double-resolution
// twins of their pictures, not the normal ones blown up. Runs with QT_SCALE_FACTOR=2
// (set by the test's environment).
#include <gtest/gtest.h>

#include <QApplication>
#include <QLabel>
#include <QTest>

#include "app/backdrop.h"
#include "questions/form_a.h"
#include "widgets/buttons.h"

namespace {

TEST(HiDpi, PicturesUseTheirDoubleResolutionTwins) {
    ASSERT_EQ(qApp->devicePixelRatio(), 2.0) << "run with QT_SCALE_FACTOR=2";

    QWidget host;
    kintora::ui::TickMark tick(&host, QStringLiteral("respondida"));
    EXPECT_EQ(tick.pixmap().size(), QSize(32, 32));
    EXPECT_EQ(tick.pixmap().devicePixelRatio(), 2.0);

    TFormA1 upperArm;
    upperArm.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&upperArm));
    auto* figure = upperArm.findChild<QLabel*>(QStringLiteral("Image1"));
    ASSERT_NE(figure, nullptr);
    EXPECT_EQ(figure->pixmap().size(), QSize(172, 150));
    upperArm.close();

    TForm1 backdrop;
    EXPECT_EQ(backdrop.Image1->pixmap().size(), QSize(1280, 960));
    EXPECT_EQ(backdrop.Image1->pixmap().deviceIndependentSize(), QSizeF(640, 480));
}

}  // namespace
