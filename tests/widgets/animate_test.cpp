// The animation control, driven on the offscreen platform.
#include "widgets/animate.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

#include "tools/clip/avi_writer.h"

using kintora::clip::AviLayout;
using kintora::clip::Bytes;

using kintora::ui::Animate;

namespace {

// Four frames of 3 × 2, each a single colour from the palette, 10 ms apart.
Bytes fourColourClip(bool damagedLastFrame = false) {
    AviLayout l;
    l.width = 3;
    l.height = 2;
    l.rle8 = true;
    l.palette = {0x000000, 0xFF0000, 0x00FF00, 0x0000FF, 0xFFFFFF};
    l.microsecondsPerFrame = 10000;
    std::vector<Bytes> frames;
    // In RLE8, 3 and c paint a run of three pixels in palette entry c, 0 0 ends the row and 0 1
    // ends the picture. Entry 0 is unused, so frame 1 is red and frame 4 is white.
    for (std::uint8_t c = 1; c <= 4; ++c) frames.push_back({3, c, 0, 0, 3, c, 0, 1});
    if (damagedLastFrame) frames.back() = {3, 9, 0, 1};  // colour past the palette
    return kintora::clip::writeAvi(l, frames);
}

// EXPECT_TRUE is used because ASSERT_TRUE cannot stand in a function that returns a value. Leaving
// the function destroys f, which flushes and closes the file before the caller opens the path.
QString save(const QTemporaryDir& dir, const char* name, const Bytes& b) {
    QFile f(dir.filePath(QString::fromLatin1(name)));
    EXPECT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(reinterpret_cast<const char*>(b.data()), qint64(b.size()));
    return f.fileName();
}

// The message must match exactly. An exception not derived from std::runtime_error passes through
// to the test framework, which fails the test.
void expectCannotOpen(const std::function<void()>& f) {
    try {
        f();
        ADD_FAILURE() << "no exception";
    } catch (const std::runtime_error& e) {
        EXPECT_STREQ(e.what(), "Cannot open AVI");
    }
}

}  // namespace

TEST(Animate, PlaysARangeTheGivenNumberOfTimesThenStops) {
    QTemporaryDir dir;
    const QString path = save(dir, "four.avi", fourColourClip());
    Animate a;
    a.open(path);
    ASSERT_EQ(a.frameCount(), 4);
    EXPECT_EQ(a.frameInterval(), 10);
    // Both spies are attached before play, so the first frame of the range is recorded too.
    QSignalSpy changed(&a, &Animate::frameChanged);
    QSignalSpy stopped(&a, &Animate::stopped);
    a.play(2, 4, 2);
    EXPECT_TRUE(a.isPlaying());
    // wait counts a signal that arrives while it runs, so stopped has to come from the event loop
    // and not from within play. Six frames at 10 ms need about 60 ms of the 2000 allowed.
    ASSERT_TRUE(stopped.wait(2000));
    QList<int> seen;
    for (const auto& args : changed) seen << args.at(0).toInt();
    EXPECT_EQ(seen, (QList<int>{2, 3, 4, 2, 3, 4}));
    EXPECT_FALSE(a.isPlaying());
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
        int wrong = 0;
        // The lambda holds a reference to wrong, which lives for one pass of the loop. The
        // disconnect at the end of the pass must therefore stay, or the next pass would write to a
        // dead variable.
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
    // Frames count from 1 to 4: the first range starts too low, the second runs backwards and the
    // third ends past the clip.
    for (auto [from, to] : {std::pair{0, 2}, {3, 2}, {1, 5}})
        expectCannotOpen([&] { a.play(from, to, 0); });
    EXPECT_FALSE(a.isPlaying());
}
