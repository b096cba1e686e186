// The posture pictures, measured as the question windows show them. On a normal
// screen a picture is stretched into a box smaller than itself, so a caption is
// either left out of the 100 % picture or drawn large enough that its digits stand
// at least 9 pixels high on screen, clear of the figure; the double-resolution
// pictures keep every caption. The committed pictures are the generator's own.
#include <gtest/gtest.h>

#include <QImage>
#include <algorithm>
#include <cstdio>
#include <string>

#include "tools/artwork/postures.h"
#include "tools/artwork/sketch.h"

using artwork::Captions;
using artwork::drawPosture;
using artwork::Posture;
using artwork::postureList;

namespace {

bool hasCaption(const Posture& p) {
    artwork::Sketch s;
    p.build(s);
    return s.hasCaption();
}

// How far two pixels are apart, in the channel that differs most.
int difference(QRgb a, QRgb b) {
    return std::max({std::abs(qRed(a) - qRed(b)), std::abs(qGreen(a) - qGreen(b)),
                     std::abs(qBlue(a) - qBlue(b))});
}

TEST(PosturePictures, CaptionsAreLegibleOrLeftOutAtScaleOne) {
    int legible = 0, leftOut = 0;
    for (const Posture& p : postureList()) {
        SCOPED_TRACE(p.name.toStdString());
        const QImage with = drawPosture(p, 1);
        const QImage without = drawPosture(p, 1, Captions::None);
        ASSERT_EQ(with.size(), QSize(86, 75));
        // The caption is what the two drawings differ in; its letters are the
        // pixels that differ by more than a faint edge does.
        QRect ink;
        bool touches = false;
        for (int y = 0; y < with.height(); ++y)
            for (int x = 0; x < with.width(); ++x) {
                if (with.pixel(x, y) == without.pixel(x, y)) continue;
                for (int dy = -1; dy <= 1; ++dy)
                    for (int dx = -1; dx <= 1; ++dx)
                        if (without.rect().contains(x + dx, y + dy) &&
                            without.pixel(x + dx, y + dy) != qRgb(255, 255, 255))
                            touches = true;
                if (difference(with.pixel(x, y), without.pixel(x, y)) > 96)
                    ink |= QRect(x, y, 1, 1);
            }
        if (ink.isEmpty()) {
            ++leftOut;
            continue;
        }
        ++legible;
        EXPECT_TRUE(hasCaption(p));
        const double shownHeight = ink.height() * double(p.shownIn.height()) / with.height();
        std::printf("  %s: caption %.1f px high on screen\n", qPrintable(p.name), shownHeight);
        EXPECT_GE(shownHeight, 9.0) << "caption " << ink.height() << " px high in the picture";
        EXPECT_FALSE(touches) << "the caption touches the figure";
        EXPECT_TRUE(QRect(1, 1, with.width() - 2, with.height() - 2).contains(ink));
    }
    // At least one of each happens with the current drawings.
    EXPECT_GT(legible, 0);
    EXPECT_GT(leftOut, 0);
}

TEST(PosturePictures, DoubleResolutionPicturesKeepTheirCaptions) {
    int captions = 0;
    for (const Posture& p : postureList()) {
        SCOPED_TRACE(p.name.toStdString());
        if (!hasCaption(p)) continue;
        ++captions;
        EXPECT_NE(drawPosture(p, 2), drawPosture(p, 2, Captions::None));
    }
    EXPECT_EQ(captions, 14);
}

TEST(PosturePictures, CommittedPicturesAreTheGeneratorsOwn) {
    for (const Posture& p : postureList())
        for (int scale : {1, 2}) {
            QString name = p.name;
            if (scale == 2) name.insert(name.lastIndexOf(u'.'), QStringLiteral("@2x"));
            SCOPED_TRACE(name.toStdString());
            const QImage committed(QStringLiteral(KINTORA_RESOURCES_DIR "/") + name);
            ASSERT_FALSE(committed.isNull());
            EXPECT_EQ(committed.convertToFormat(QImage::Format_RGB888),
                      drawPosture(p, scale).convertToFormat(QImage::Format_RGB888))
                << "run tools/artwork and commit its pictures";
        }
}

}  // namespace
