// Icons and pictures are decoded once and shared by every widget that shows them.
#include "widgets/pictures.h"

#include <gtest/gtest.h>

#include <QImage>
#include <QWidget>

#include "widgets/buttons.h"

using kintora::ui::ExitButton;
using kintora::ui::SpeedButton;
using kintora::ui::TickMark;

namespace {

// QImage's comparison also looks at the format, so both sides are brought to ARGB32 and differ
// only if their pixels do.
QImage pixels(const QPixmap& p) { return p.toImage().convertToFormat(QImage::Format_ARGB32); }

TEST(Pictures, ButtonsOfOneKindShareOneIconWithItsDisabledPicture) {
    QWidget host;
    SpeedButton first(&host, QStringLiteral("Abrir uno")),
        second(&host, QStringLiteral("Abrir dos"));
    // Copies of an icon share its cache key, while icons built separately get different ones even
    // from the same files. Equal keys therefore prove sharing, which comparing pixels could not.
    EXPECT_EQ(first.icon().cacheKey(), second.icon().cacheKey());
    ExitButton exitA(&host, host.font()), exitB(&host, host.font());
    EXPECT_EQ(exitA.icon().cacheKey(), exitB.icon().cacheKey());
    EXPECT_NE(exitA.icon().cacheKey(), first.icon().cacheKey());

    // Each state shows its own picture, as decoded from its file.
    const QIcon arrow = first.icon();
    // The ratio of 1.0 asks for 16 device pixels whatever the screen's scaling, to match the
    // file's own size.
    EXPECT_EQ(pixels(arrow.pixmap(QSize(16, 16), 1.0, QIcon::Normal)),
              pixels(QPixmap(QStringLiteral(":/kintora/arrow.png"))));
    EXPECT_EQ(pixels(arrow.pixmap(QSize(16, 16), 1.0, QIcon::Disabled)),
              pixels(QPixmap(QStringLiteral(":/kintora/arrow_disabled.png"))));
}

TEST(Pictures, APictureIsMadeOnceForEachSizeAndShared) {
    QWidget host;
    TickMark first(&host, QStringLiteral("uno")), second(&host, QStringLiteral("dos"));
    // This check must accompany the next one: null pixmaps all have the cache key 0, so two failed
    // loads would pass as shared.
    EXPECT_FALSE(first.pixmap().isNull());
    EXPECT_EQ(first.pixmap().cacheKey(), second.pixmap().cacheKey());

    const QString icon = QStringLiteral(":/kintora/icon.png");
    const QPixmap large = kintora::ui::picture(icon, QSize(32, 32), &host);
    EXPECT_EQ(large.cacheKey(), kintora::ui::picture(icon, QSize(32, 32), &host).cacheKey());
    // Asking for a second size while large is still held shows that size is part of what
    // identifies a picture.
    const QPixmap small = kintora::ui::picture(icon, QSize(16, 16), &host);
    EXPECT_EQ(large.size(), QSize(32, 32));
    EXPECT_EQ(small.size(), QSize(16, 16));
}

// The label and arrowBefore hold their own references to the shared data, so releasing the
// pictures cannot empty them. What is asked for afterwards has a new key but, for the tick, the
// same pixels.
TEST(Pictures, ReleasedPicturesStayWithTheirWidgetsAndAreMadeAgainWhenAskedFor) {
    QWidget host;
    TickMark before(&host, QStringLiteral("antes"));
    const QIcon arrowBefore = kintora::ui::icon(QStringLiteral(":/kintora/arrow.png"),
                                                QStringLiteral(":/kintora/arrow_disabled.png"));
    kintora::ui::releasePictures();

    EXPECT_FALSE(before.pixmap().isNull());
    TickMark after(&host, QStringLiteral("después"));
    EXPECT_NE(after.pixmap().cacheKey(), before.pixmap().cacheKey());
    EXPECT_EQ(pixels(after.pixmap()), pixels(before.pixmap()));
    EXPECT_NE(kintora::ui::icon(QStringLiteral(":/kintora/arrow.png"),
                                QStringLiteral(":/kintora/arrow_disabled.png"))
                  .cacheKey(),
              arrowBefore.cacheKey());
}

}  // namespace
