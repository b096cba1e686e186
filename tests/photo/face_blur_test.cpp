// The face blur: where the default ellipse goes, and that inside it no fine
// detail survives while outside nothing changes.
#include "photo/face_blur.h"

#include <gtest/gtest.h>

#include <cmath>
#include <utility>

#include "photo/stored_photo.h"
#include "tests/photo/photo_test_support.h"

using namespace kintora::test;
namespace photo = kintora::photo;
namespace posture = kintora::posture;

namespace {

QImage checkerboard(int width, int height) {
    QImage image(width, height, QImage::Format_RGB32);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            image.setPixel(x, y, ((x + y) % 2) ? qRgb(255, 255, 255) : qRgb(0, 0, 0));
    return image;
}

bool inside(const QRectF& ellipse, int x, int y) {
    const double nx = (x + 0.5 - ellipse.center().x()) / (ellipse.width() / 2);
    const double ny = (y + 0.5 - ellipse.center().y()) / (ellipse.height() / 2);
    return nx * nx + ny * ny <= 1.0;
}

struct Detail {
    double inside = 0;  // mean absolute difference of neighbouring pixels' grey inside
    int changedOutside = 0;
    int pixelsInside = 0;
};

Detail compare(const QImage& before, const QImage& after, const QRectF& ellipse) {
    Detail d;
    double sum = 0;
    int pairs = 0;
    for (int y = 0; y < after.height(); ++y)
        for (int x = 0; x < after.width(); ++x) {
            if (!inside(ellipse, x, y)) {
                if (after.pixel(x, y) != before.pixel(x, y)) ++d.changedOutside;
                continue;
            }
            ++d.pixelsInside;
            if (x + 1 < after.width() && inside(ellipse, x + 1, y)) {
                sum += std::abs(qGray(after.pixel(x, y)) - qGray(after.pixel(x + 1, y)));
                ++pairs;
            }
            if (y + 1 < after.height() && inside(ellipse, x, y + 1)) {
                sum += std::abs(qGray(after.pixel(x, y)) - qGray(after.pixel(x, y + 1)));
                ++pairs;
            }
        }
    d.inside = pairs ? sum / pairs : 0;
    return d;
}

}  // namespace

TEST(FaceBlur, FineDetailInsideTheEllipseIsGoneAndOutsideUntouched) {
    struct Case {
        const char* what;
        QImage image;
        QRectF ellipse;
    };
    const Case cases[] = {
        {"checkerboard", checkerboard(300, 240), QRectF(60, 40, 160, 180)},
        {"noise", noiseImage(300, 240), QRectF(60.5, 30.25, 150.5, 170)},
        {"ellipse over the image's corner", noiseImage(200, 200, 7), QRectF(-60, -80, 160, 180)},
        {"small ellipse", checkerboard(100, 100), QRectF(40, 40, 20, 24)},
    };
    for (const Case& c : cases) {
        QImage blurred = c.image;
        photo::blurFace(blurred, c.ellipse);
        const Detail before = compare(c.image, c.image, c.ellipse);
        const Detail after = compare(c.image, blurred, c.ellipse);
        ASSERT_GT(after.pixelsInside, 100) << c.what;
        EXPECT_GT(before.inside, 50) << c.what;  // the fixture has fine detail to lose
        EXPECT_LT(after.inside, 2.0) << c.what;
        EXPECT_EQ(after.changedOutside, 0) << c.what;
    }
}

// Squares of 6 pixels: finer than the blur's blocks, coarse enough for the JPEG
// a record keeps.
QImage squares(int width, int height) {
    QImage image(width, height, QImage::Format_RGB32);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            image.setPixel(x, y, ((x / 6 + y / 6) % 2) ? qRgb(250, 240, 230) : qRgb(20, 30, 60));
    return image;
}

// The mean difference of grey between two images inside the ellipse, and outside
// it past a band of `margin` pixels (where the JPEG's blocks mix both).
std::pair<double, double> meanDifference(const QImage& a, const QImage& b, const QRectF& ellipse,
                                         double margin) {
    const QRectF wider = ellipse.adjusted(-margin, -margin, margin, margin);
    double in = 0, out = 0;
    int nIn = 0, nOut = 0;
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x) {
            const int d = std::abs(qGray(a.pixel(x, y)) - qGray(b.pixel(x, y)));
            if (inside(ellipse, x, y)) {
                in += d;
                ++nIn;
            } else if (!inside(wider, x, y)) {
                out += d;
                ++nOut;
            }
        }
    return {nIn ? in / nIn : 0, nOut ? out / nOut : 0};
}

// The blurred pixels are the ones a record keeps: its JPEG, decoded, differs
// from the photo inside the ellipse and matches it outside; at the size given
// and when the photo is made smaller to be kept.
TEST(FaceBlur, TheBlurredPixelsAreTheOnesARecordKeeps) {
    for (const QSize size : {QSize(480, 360), QSize(3000, 1500)}) {
        SCOPED_TRACE(size.width());
        const QImage photo = squares(size.width(), size.height());
        const double s = size.width() / 480.0;
        const QRectF ellipse(150 * s, 60 * s, 160 * s, 200 * s);
        QImage blurred = photo;
        photo::blurFace(blurred, ellipse);

        const photo::StoredPhoto stored = photo::encodeStoredPhoto(blurred);
        const QImage kept = photo::decodeStoredPhoto(stored.jpeg);
        const QImage keptSource = photo::decodeStoredPhoto(photo::encodeStoredPhoto(photo).jpeg);
        const QRectF keptEllipse(ellipse.topLeft() * stored.scale, ellipse.size() * stored.scale);
        const QImage reference =
            photo.scaled(kept.size(), Qt::IgnoreAspectRatio, Qt::SmoothTransformation);

        const auto [blurredIn, blurredOut] = meanDifference(kept, reference, keptEllipse, 8);
        EXPECT_GT(blurredIn, 60);
        EXPECT_LT(blurredOut, 12);
        // Kept without the blur, the same measure finds the photo inside too.
        const auto [plainIn, plainOut] = meanDifference(keptSource, reference, keptEllipse, 8);
        EXPECT_LT(plainIn, 12);
        EXPECT_LT(plainOut, 12);
    }
}

TEST(FaceBlur, OnlyCoarseAveragesSurvive) {
    // Two images with different fine detail but the same coarse averages blur
    // to nearly the same pixels: nothing of the detail can be recovered.
    const QImage a = checkerboard(200, 200);
    QImage b = a;
    b.invertPixels();  // another checkerboard, every pixel changed
    const QRectF ellipse(20, 20, 160, 160);
    QImage blurredA = a, blurredB = b;
    photo::blurFace(blurredA, ellipse);
    photo::blurFace(blurredB, ellipse);
    int far = 0;
    for (int y = 0; y < 200; ++y)
        for (int x = 0; x < 200; ++x)
            if (inside(ellipse, x, y) &&
                std::abs(qGray(blurredA.pixel(x, y)) - qGray(blurredB.pixel(x, y))) > 3)
                ++far;
    EXPECT_EQ(far, 0);
}

TEST(FaceBlur, OtherFormatsAndEmptyEllipses) {
    QImage grey = checkerboard(120, 120).convertToFormat(QImage::Format_Grayscale8);
    photo::blurFace(grey, QRectF(20, 20, 80, 80));
    EXPECT_EQ(compare(checkerboard(120, 120), grey.convertToFormat(QImage::Format_RGB32),
                      QRectF(20, 20, 80, 80))
                  .changedOutside,
              0);
    EXPECT_LT(compare(grey, grey, QRectF(20, 20, 80, 80)).inside, 2.0);

    // An ellipse outside the image, or of no size, changes nothing.
    const QImage board = checkerboard(50, 50);
    for (const QRectF& e : {QRectF(100, 100, 40, 40), QRectF(10, 10, 0, 30), QRectF()}) {
        QImage image = board;
        photo::blurFace(image, e);
        EXPECT_EQ(image, board);
    }
}

// The man bent over a camera in scikit-image's "camera" photo, seen from his
// right: his shoulder comes up beside his head. The points as placed on him (the
// hip out of the frame, where his coat puts it), and the parts of his face as
// they lie on that photo: the default ellipse holds them all.
TEST(FaceBlur, DefaultEllipseHoldsTheFaceOfAWorkerBentForward) {
    posture::Posture p;
    p.view = posture::View::RightLateral;
    p[posture::Joint::Ear] = posture::Point{188, 140};
    p[posture::Joint::Shoulder] = posture::Point{142, 138};
    p[posture::Joint::Hip] = posture::Point{40, 390};
    const std::optional<QRectF> e = photo::defaultFaceEllipse(p);
    ASSERT_TRUE(e);
    const QPointF centre = e->center();
    auto inside = [&](QPointF q) {
        const double x = (q.x() - centre.x()) / (e->width() / 2),
                     y = (q.y() - centre.y()) / (e->height() / 2);
        return x * x + y * y < 1;
    };
    const struct {
        const char* part;
        QPointF at;
    } face[] = {{"eye", {233, 150}},   {"nose", {253, 167}}, {"chin", {235, 187}},
                {"mouth", {243, 180}}, {"crown", {210, 65}}, {"back of the head", {160, 107}}};
    for (const auto& f : face) EXPECT_TRUE(inside(f.at)) << f.part;
}

TEST(FaceBlur, DefaultEllipseFromTheEarAndShoulder) {
    posture::Posture p;
    p.view = posture::View::Frontal;
    p[posture::Joint::Ear] = posture::Point{500, 300};
    p[posture::Joint::Shoulder] = posture::Point{500, 400};
    const std::optional<QRectF> e = photo::defaultFaceEllipse(p);
    ASSERT_TRUE(e);
    EXPECT_EQ(*e,
              QRectF(395, 180, 210, 220));  // centred 10 above the ear, 2.1 and 2.2 the distance
    // Seen from the side, a quarter of the distance ahead of the ear, toward the
    // side the worker faces.
    p.view = posture::View::RightLateral;
    EXPECT_EQ(photo::defaultFaceEllipse(p)->center(), QPointF(525, 290));
    p.view = posture::View::LeftLateral;
    EXPECT_EQ(photo::defaultFaceEllipse(p)->center(), QPointF(475, 290));
    // Bent forward, the ellipse goes along the neck's line.
    p.view = posture::View::Frontal;
    p[posture::Joint::Ear] = posture::Point{580, 340};
    p[posture::Joint::Shoulder] = posture::Point{500, 400};  // 100 apart
    const std::optional<QRectF> bent = photo::defaultFaceEllipse(p);
    ASSERT_TRUE(bent);
    EXPECT_EQ(bent->center(), QPointF(588, 334));
    EXPECT_EQ(bent->size(), QSizeF(210, 220));
    // A trunk whose length says the head is larger than the ear's distance from the
    // shoulder: sized from the trunk.
    p[posture::Joint::Hip] = posture::Point{500, 900};  // 500 from the shoulder
    EXPECT_EQ(photo::defaultFaceEllipse(p)->size(), QSizeF(315, 330));
    p[posture::Joint::Hip] = posture::Point{500, 600};  // 200: the ear's distance is more
    EXPECT_EQ(photo::defaultFaceEllipse(p)->size(), QSizeF(210, 220));
    p[posture::Joint::Hip].reset();

    posture::Posture missing = p;
    missing[posture::Joint::Ear].reset();
    EXPECT_FALSE(photo::defaultFaceEllipse(missing));
    missing = p;
    missing[posture::Joint::Shoulder].reset();
    EXPECT_FALSE(photo::defaultFaceEllipse(missing));
    posture::Posture together = p;
    together[posture::Joint::Ear] = together[posture::Joint::Shoulder];
    EXPECT_FALSE(photo::defaultFaceEllipse(together));
}
