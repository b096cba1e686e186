// The about box: its clip plays from creation, and it closes only through "OK".
#include "results/about_box.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QLabel>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>
#include <functional>
#include <stdexcept>
#include <string>

#include "tests/support/data_dir.h"
#include "tests/support/input.h"
#include "tests/support/modal_driver.h"
#include "widgets/animate.h"

using kintora::test::DataDir;
using kintora::test::press;
using kintora::test::runModal;

namespace {

// The tests prepare a data folder, create the box over it and inspect its widgets directly. The
// folder comes first because creating the box opens the clip, and a missing clip makes the
// constructor throw, which this helper checks. Playback needs a running event loop, supplied by
// `qWaitFor` for the hidden box and by `runModal` for the open one.
void expectCannotOpen(const std::function<void()>& f) {
    try {
        f();
        ADD_FAILURE() << "no exception";
    } catch (const std::runtime_error& e) {
        EXPECT_STREQ(e.what(), "Cannot open AVI");
    }
}

TEST(AboutBox, WithoutTheClipItCannotBeCreated) {
    DataDir data(DataDir::WithoutClip);
    expectCannotOpen([] { TAboutBox box; });
}

TEST(AboutBox, PlaysFromCreationWhileHidden) {
    DataDir data;
    TAboutBox box;
    EXPECT_FALSE(box.isVisible());
    ASSERT_TRUE(box.Animate1->isPlaying());
    EXPECT_EQ(box.Animate1->frameInterval(), 67);
    // The spy is connected before the event loop runs, so it counts the frames from the first loop
    // on.
    QSignalSpy changed(box.Animate1, &kintora::ui::Animate::frameChanged);
    EXPECT_TRUE(QTest::qWaitFor([&] { return box.Animate1->completedLoops() >= 1; }, 5000));
    // At 67 ms a frame, 30 changes take about 2 s, well within the 5 s allowed.
    EXPECT_GE(changed.count(), 30);
    EXPECT_TRUE(box.Animate1->isPlaying()) << "the loop is endless";
}

TEST(AboutBox, FrameAndControls) {
    DataDir data;
    TAboutBox box;
    EXPECT_EQ(box.windowTitle(), QStringLiteral("Acerca de..."));
    const Qt::WindowFlags f = box.windowFlags();
    EXPECT_FALSE(f & Qt::WindowCloseButtonHint);
    EXPECT_FALSE(f & Qt::WindowSystemMenuHint);
    EXPECT_FALSE(f & (Qt::WindowMinimizeButtonHint | Qt::WindowMaximizeButtonHint));
    // Equal minimum and maximum sizes keep the box from being resized.
    EXPECT_EQ(box.minimumSize(), QSize(298, 266));
    EXPECT_EQ(box.maximumSize(), QSize(298, 266));
    // Qt gives -1 here for a font set in points, so this also checks that the size was set in
    // pixels.
    EXPECT_EQ(box.font().pixelSize(), 11);
    EXPECT_EQ(box.Animate1->parentWidget(), box.Panel1);
    EXPECT_EQ(box.Animate1->geometry(), QRect(213, 9, 60, 45));
    EXPECT_FALSE(box.ProgramIcon->pixmap().isNull()) << "the icon comes from the resources";
    EXPECT_TRUE(box.OKButton->isDefault());
    EXPECT_EQ(box.OKButton->text(), QStringLiteral("OK"));
    EXPECT_EQ(box.ProductName->text(), QStringLiteral("Kintora"));
    EXPECT_TRUE(box.ProductName->font().bold());
    EXPECT_EQ(box.ProductName->font().pixelSize(), 16);
    EXPECT_EQ(box.Version->text(), QStringLiteral("Version 1.1"));

    // Once shown, no text is clipped, and every label stays inside the panel.
    box.show();
    for (QLabel* l : box.Panel1->findChildren<QLabel*>()) {
        if (l->text().isEmpty()) continue;
        SCOPED_TRACE(l->objectName().toStdString());
        const QFontMetrics fm(l->font());
        // The text is measured at the label's width with ample height, so wrapped text can only
        // grow downwards. Text that does not wrap shows its excess in the width instead.
        const QRect need = fm.boundingRect(
            QRect(0, 0, l->width(), 10000),
            int(l->alignment()) | (l->wordWrap() ? Qt::TextWordWrap : 0), l->text());
        EXPECT_LE(need.width(), l->width());
        EXPECT_LE(need.height(), l->height());
        EXPECT_TRUE(box.Panel1->rect().contains(l->geometry()));
    }
}

// The box closes on "OK" and on Enter; Escape leaves it open.
TEST(AboutBox, ClosesOnlyThroughOk) {
    DataDir data;
    TAboutBox box;
    // The same box is used for both ways, so the second pass also checks that it opens again after
    // closing.
    for (const char* way : {"click", "enter"}) {
        SCOPED_TRACE(way);
        bool stillOpenAfterEscape = false;
        EXPECT_TRUE(runModal(box, [&] {
            press(Qt::Key_Escape);
            // Noted while the box is still running, since by the time `runModal` returns it has
            // been closed either way.
            stillOpenAfterEscape = box.isVisible();
            // The conversion makes this compare the text; two `const char*` would compare
            // addresses.
            if (std::string(way) == "click")
                QTest::mouseClick(box.OKButton, Qt::LeftButton);
            else
                press(Qt::Key_Return);
        }));
        // The result tells an accepted box from one that was rejected.
        EXPECT_EQ(box.result(), int(QDialog::Accepted));
        EXPECT_TRUE(stillOpenAfterEscape);
        EXPECT_TRUE(box.Animate1->isPlaying()) << "closing leaves the clip playing";
    }
}

}  // namespace
