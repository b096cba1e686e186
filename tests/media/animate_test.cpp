// The animation control and the about box, driven on the offscreen platform.
#include <gtest/gtest.h>

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QPushButton>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include "results/about_box.h"
#include "tools/clip/avi_writer.h"
#include "widgets/animate.h"

using kintora::clip::AviLayout;
using kintora::clip::Bytes;

namespace {

// Four frames of 3 × 2, each a single colour from the palette, 10 ms apart.
Bytes fourColourClip(bool damagedLastFrame = false) {
    AviLayout l;
    l.width = 3;
    l.height = 2;
    l.rle8 = true;
    l.palette = {0x000000, 0xFF0000, 0x00FF00, 0x0000FF, 0xFFFFFF};
    l.microsecondsPerFrame = 10000;
    // Each frame is RLE8: three pixels of colour c, end of line (0 0), three more, end of bitmap
    // (0 1). Palette entries 1 to 4 are red, green, blue and white, so the frame number doubles as
    // its colour index, and the tests can tell frames apart by a single pixel.
    std::vector<Bytes> frames;
    for (std::uint8_t c = 1; c <= 4; ++c)
        frames.push_back({3, c, 0, 0, 3, c, 0, 1});
    // The palette has entries 0 to 4, so a run of colour 9 cannot be mapped. The first three
    // frames stay good, so a clip damaged this way is refused only if every frame is looked at.
    if (damagedLastFrame) frames.back() = {3, 9, 0, 1};  // colour past the palette
    return kintora::clip::writeAvi(l, frames);
}

// Returns the full path. The file is flushed and closed when f goes out of scope, before the
// caller can open it.
QString save(const QTemporaryDir& dir, const char* name, const Bytes& b) {
    QFile f(dir.filePath(QString::fromLatin1(name)));
    EXPECT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(reinterpret_cast<const char*>(b.data()), qint64(b.size()));
    return f.fileName();
}

// Only a std::runtime_error with exactly this text passes; an exception of another type escapes to
// the test.
void expectCannotOpen(const std::function<void()>& f) {
    try {
        f();
        ADD_FAILURE() << "no exception";
    } catch (const std::runtime_error& e) {
        EXPECT_STREQ(e.what(), "Cannot open AVI");
    }
}

// Runs the test body with the working directory set to `dir`.
struct WorkingDirectory {
    // Initialised before the constructor body runs, so it holds the directory from before the
    // change.
    QString saved = QDir::currentPath();
    explicit WorkingDirectory(const QString& dir) { QDir::setCurrent(dir); }
    ~WorkingDirectory() { QDir::setCurrent(saved); }
};

}  // namespace

TEST(Animate, PlaysARangeTheGivenNumberOfTimesThenStops) {
    QTemporaryDir dir;
    const QString path = save(dir, "four.avi", fourColourClip());
    Animate a;
    a.open(path);
    ASSERT_EQ(a.frameCount(), 4);
    EXPECT_EQ(a.frameInterval(), 10);
    // Both spies are attached before play() so that a frame signalled during the call itself is
    // recorded too.
    QSignalSpy changed(&a, &Animate::frameChanged);
    QSignalSpy stopped(&a, &Animate::stopped);
    a.play(2, 4, 2);
    EXPECT_TRUE(a.isPlaying());
    ASSERT_TRUE(stopped.wait(2000));
    QList<int> seen;
    for (const auto& args : changed) seen << args.at(0).toInt();
    // The repeat count is the total number of passes, not extra ones: range 2 to 4 played twice
    // gives six changes.
    EXPECT_EQ(seen, (QList<int>{2, 3, 4, 2, 3, 4}));
    EXPECT_FALSE(a.isPlaying());
    // Stopping leaves the last frame of the range showing. Frame 4 is white, checked at the bottom
    // right pixel.
    EXPECT_EQ(a.currentFrame(), 4);
    EXPECT_EQ(a.currentImage().pixel(2, 1), qRgb(255, 255, 255));
}

// Endless play (repeat 0 or -1) loops on a hidden control, frame images in step.
TEST(Animate, LoopsEndlesslyWhileHidden) {
    QTemporaryDir dir;
    Animate a;
    a.open(save(dir, "four.avi", fourColourClip()));
    const QRgb colours[] = {qRgb(255, 0, 0), qRgb(0, 255, 0), qRgb(0, 0, 255), qRgb(255, 255, 255)};
    for (int repeat : {0, -1}) {
        SCOPED_TRACE(repeat);
        a.play(1, 4, repeat);
        ASSERT_FALSE(a.isVisible());
        // The lambda holds a reference to this counter, which dies at the end of the pass, so the
        // disconnect below must come before the next play().
        int wrong = 0;
        QObject::connect(&a, &Animate::frameChanged, &a, [&](int frame) {
            if (a.currentImage().pixel(0, 0) != colours[frame - 1]) ++wrong;
        });
        EXPECT_TRUE(QTest::qWaitFor([&] { return a.completedLoops() >= 3; }, 3000));
        EXPECT_TRUE(a.isPlaying());
        EXPECT_EQ(wrong, 0);
        a.stop();
        a.disconnect();
    }
}

TEST(Animate, RefusesWhatItCannotPlay) {
    QTemporaryDir dir;
    Animate a;
    expectCannotOpen([&] { a.open(dir.filePath("missing.avi")); });
    EXPECT_FALSE(a.isOpen());
    expectCannotOpen([&] { a.play(1, 1, 0); });
    // A frame it cannot decode, even past the first, refuses the whole clip.
    expectCannotOpen([&] { a.open(save(dir, "bad.avi", fourColourClip(true))); });
    EXPECT_FALSE(a.isOpen());

    a.open(save(dir, "four.avi", fourColourClip()));
    // One range starts before frame 1, one runs backwards, and one ends past the fourth and last
    // frame.
    for (auto [from, to] : {std::pair{0, 2}, {3, 2}, {1, 5}}) expectCannotOpen([&] { a.play(from, to, 0); });
    EXPECT_FALSE(a.isPlaying());
}

TEST(AboutBox, WithoutTheClipItCannotBeCreated) {
    QTemporaryDir empty;
    // Declared after the temporary directory, so it is destroyed first and the process has left
    // the directory before it is deleted.
    WorkingDirectory cwd(empty.path());
    expectCannotOpen([] { TAboutBox box; });
}

TEST(AboutBox, PlaysFromCreationWhileHidden) {
    WorkingDirectory cwd(KINTORA_DATA_DIR);
    TAboutBox box;
    EXPECT_FALSE(box.isVisible());
    ASSERT_TRUE(box.Animate1->isPlaying());
    // Fifteen frames per second is 66.67 ms a frame, rounded to whole milliseconds.
    EXPECT_EQ(box.Animate1->frameInterval(), 67);
    QSignalSpy changed(box.Animate1, &Animate::frameChanged);
    EXPECT_TRUE(QTest::qWaitFor([&] { return box.Animate1->completedLoops() >= 1; }, 5000));
    EXPECT_GE(changed.count(), 30);
    EXPECT_TRUE(box.Animate1->isPlaying()) << "the loop is endless";
}

TEST(AboutBox, FrameAndControls) {
    WorkingDirectory cwd(KINTORA_DATA_DIR);
    TAboutBox box;
    EXPECT_EQ(box.windowTitle(), QStringLiteral("Acerca de..."));
    const Qt::WindowFlags f = box.windowFlags();
    EXPECT_FALSE(f & Qt::WindowCloseButtonHint);
    EXPECT_FALSE(f & Qt::WindowSystemMenuHint);
    EXPECT_FALSE(f & (Qt::WindowMinimizeButtonHint | Qt::WindowMaximizeButtonHint));
    // Equal minimum and maximum sizes keep the box from being resized.
    EXPECT_EQ(box.minimumSize(), QSize(298, 266));
    EXPECT_EQ(box.maximumSize(), QSize(298, 266));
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

    // No text is clipped, and every label stays inside the panel.
    for (QLabel* l : box.Panel1->findChildren<QLabel*>()) {
        if (l->text().isEmpty()) continue;
        SCOPED_TRACE(l->objectName().toStdString());
        const QFontMetrics fm(l->font());
        // Measures the text at the label's own width in a rectangle far taller than needed, so
        // wrapped lines can grow downwards and the height shows what the text really takes. Word
        // wrap is not part of the alignment and has to be added.
        const QRect need = fm.boundingRect(QRect(0, 0, l->width(), 10000),
                                           int(l->alignment()) | (l->wordWrap() ? Qt::TextWordWrap : 0),
                                           l->text());
        EXPECT_LE(need.width(), l->width());
        EXPECT_LE(need.height(), l->height());
        EXPECT_TRUE(box.Panel1->rect().contains(l->geometry()));
    }
}

// The box closes on "OK" and on Enter; Escape leaves it open.
TEST(AboutBox, ClosesOnlyThroughOk) {
    WorkingDirectory cwd(KINTORA_DATA_DIR);
    TAboutBox box;
    for (const char* way : {"click", "enter"}) {
        SCOPED_TRACE(way);
        bool stillOpenAfterEscape = false;
        // exec() blocks, so the input is queued beforehand and runs inside the dialog's own event
        // loop.
        QTimer::singleShot(0, [&] {
            QWidget* modal = QApplication::activeModalWidget();
            ASSERT_EQ(modal, &box);
            // There may be no focus widget, in which case the keys go to the dialog itself.
            QWidget* focus = QApplication::focusWidget() ? QApplication::focusWidget() : modal;
            QTest::keyClick(focus, Qt::Key_Escape);
            // Sampled before OK is pressed, as the box is closed by the time exec() returns.
            stillOpenAfterEscape = box.isVisible();
            if (std::string(way) == "click")
                QTest::mouseClick(box.OKButton, Qt::LeftButton);
            else
                QTest::keyClick(QApplication::focusWidget() ? QApplication::focusWidget() : modal, Qt::Key_Return);
        });
        QTimer safetyNet;  // ends a box the test failed to close
        safetyNet.setSingleShot(true);
        // Ending with -1 makes exec() return something other than Accepted, so a stuck box fails
        // the check below instead of hanging the run. This also covers an ASSERT that leaves the
        // queued lambda early.
        QObject::connect(&safetyNet, &QTimer::timeout, &box, [&] { box.done(-1); });
        safetyNet.start(3000);
        EXPECT_EQ(box.exec(), int(QDialog::Accepted));
        safetyNet.stop();
        EXPECT_TRUE(stillOpenAfterEscape);
        EXPECT_TRUE(box.Animate1->isPlaying()) << "closing leaves the clip playing";
    }
}

int main(int argc, char** argv) {
    // Listing the tests at build time happens without the test environment.
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    // The platform is chosen during construction, so the variable must be set by now. Widgets need
    // a live application, so it has to exist before the tests run and outlast them.
    QApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
