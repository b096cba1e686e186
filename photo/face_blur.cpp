/*
 * Proposes an ellipse over a worker's face from the posture's joints, and blurs the pixels inside
 * a given ellipse in place. The blur first fills a float plane with the mean colour of each block,
 * then smooths that plane with boxBlur, and last copies back the pixels within the ellipse. The
 * smoothing reads the means and not the photo, so detail finer than a block is gone before it
 * starts.
 */
#include "photo/face_blur.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace kintora::photo {

namespace {

// Channels stay floats through all the averaging and are rounded to whole values once, on writing
// back.
struct Colour {
    float a = 0, r = 0, g = 0, b = 0;
};

// One pass of a box blur of `radius` along rows (step 1) or columns (step width)
// of a width x height plane, the edges repeated.
void boxBlur(std::vector<Colour>& plane, int width, int height, int radius, bool alongRows) {
    const int lines = alongRows ? height : width, length = alongRows ? width : height;
    std::vector<Colour> line(static_cast<size_t>(length)), sums(static_cast<size_t>(length) + 1);
    for (int l = 0; l < lines; ++l) {
        auto at = [&](int i) -> Colour& {
            return alongRows ? plane[size_t(l) * width + i] : plane[size_t(i) * width + l];
        };
        // sums[i + 1] holds the total of pixels 0 to i and sums[0] stays zero, so a window's total
        // is one subtraction and the cost per pixel does not grow with the radius.
        for (int i = 0; i < length; ++i) {
            const Colour c = at(i);
            Colour& s = sums[size_t(i) + 1];
            const Colour& p = sums[size_t(i)];
            s = {p.a + c.a, p.r + c.r, p.g + c.g, p.b + c.b};
        }
        for (int i = 0; i < length; ++i) {
            // The window's part outside the line counts as the line's end pixels.
            const int lo = i - radius, hi = i + radius;
            // For length 4, radius 2 and i = 0 the window is -2 to 2: pixels 0 to 2 are summed and
            // pixel 0 is added twice more, five in all, as n expects.
            const int from = std::max(lo, 0), to = std::min(hi, length - 1);
            Colour s{sums[size_t(to) + 1].a - sums[size_t(from)].a,
                     sums[size_t(to) + 1].r - sums[size_t(from)].r,
                     sums[size_t(to) + 1].g - sums[size_t(from)].g,
                     sums[size_t(to) + 1].b - sums[size_t(from)].b};
            const Colour first = at(0), last = at(length - 1);
            const float before = float(std::max(0, -lo)),
                        after = float(std::max(0, hi - (length - 1)));
            s.a += before * first.a + after * last.a;
            s.r += before * first.r + after * last.r;
            s.g += before * first.g + after * last.g;
            s.b += before * first.b + after * last.b;
            const float n = float(2 * radius + 1);
            line[size_t(i)] = {s.a / n, s.r / n, s.g / n, s.b / n};
        }
        // Copied back only when the line is complete, because every window reads at(0) and
        // at(length - 1), which must still hold their old values.
        for (int i = 0; i < length; ++i) at(i) = line[size_t(i)];
    }
}

}  // namespace

std::optional<QRectF> defaultFaceEllipse(const posture::Posture& posture) {
    const auto& ear = posture[posture::Joint::Ear];
    const auto& shoulder = posture[posture::Joint::Shoulder];
    if (!ear || !shoulder) return std::nullopt;
    const double dx = ear->x - shoulder->x, dy = ear->y - shoulder->y;
    const double d = std::hypot(dx, dy);
    // Written as a negation so that a NaN distance is refused as well.
    if (!(d >= 1.0)) return std::nullopt;
    // A worker bent forward brings the shoulder up beside the head, so the ear's
    // distance from it no longer tells the head's size; the trunk still does.
    double size = d;
    if (const auto& hip = posture[posture::Joint::Hip]) {
        const double trunk = std::hypot(shoulder->x - hip->x, shoulder->y - hip->y);
        if (std::isfinite(trunk)) size = std::max(size, kHeadPerTrunk * trunk);
    }
    // The centre lies a tenth of the way further on from shoulder to ear. Shoulder (100, 200) and
    // ear (100, 100), without a hip or a lateral view, give size 100, centre (100, 90) and a
    // rectangle from (-5, -20), 210 by 220. It may leave the image; blurFace clips it.
    QPointF centre(ear->x + 0.1 * dx, ear->y + 0.1 * dy);
    // Seen from the side, the face lies in front of the ear.
    if (posture.view == posture::View::RightLateral) centre.rx() += kFaceAheadOfEar * size;
    if (posture.view == posture::View::LeftLateral) centre.rx() -= kFaceAheadOfEar * size;
    return QRectF(centre.x() - 1.05 * size, centre.y() - 1.1 * size, 2.1 * size, 2.2 * size);
}

void blurFace(QImage& image, const QRectF& ellipse) {
    // A valid QRectF has positive width and height, so the divisions by rx and ry below cannot be
    // by zero.
    if (image.isNull() || !ellipse.isValid()) return;
    const QRect area = ellipse.toAlignedRect().intersected(image.rect());
    if (area.isEmpty()) return;
    // The loops read each pixel as a QRgb with plain, not premultiplied, channels. The conversion
    // replaces the caller's image, whose format may therefore change.
    if (image.format() != QImage::Format_RGB32 && image.format() != QImage::Format_ARGB32)
        image = image.convertToFormat(image.hasAlphaChannel() ? QImage::Format_ARGB32
                                                              : QImage::Format_RGB32);

    const int w = area.width(), h = area.height();
    // An ellipse of 210 by 220 gives blocks of 26; one of 20 by 30 would give 3 and is raised to
    // 4.
    const int block =
        std::max(4, int(std::lround(std::min(ellipse.width(), ellipse.height()) / 8)));
    std::vector<Colour> plane(size_t(w) * h);

    // Blocks laid from the ellipse's own corner, so the result does not depend on
    // where the image's edge cuts it.
    const int originX = int(std::floor(ellipse.left())), originY = int(std::floor(ellipse.top()));
    auto blockStart = [block](int v, int origin) {
        return origin + int(std::floor(double(v - origin) / block)) * block;
    };
    for (int by = blockStart(area.top(), originY); by <= area.bottom(); by += block) {
        for (int bx = blockStart(area.left(), originX); bx <= area.right(); bx += block) {
            // The first block starts at or before the area's edge and reaches into it, so a cell
            // has at least one pixel and n is never 0.
            const QRect cell = QRect(bx, by, block, block).intersected(area);
            Colour sum;
            for (int y = cell.top(); y <= cell.bottom(); ++y) {
                const QRgb* row = reinterpret_cast<const QRgb*>(image.constScanLine(y));
                for (int x = cell.left(); x <= cell.right(); ++x) {
                    sum.a += float(qAlpha(row[x]));
                    sum.r += float(qRed(row[x]));
                    sum.g += float(qGreen(row[x]));
                    sum.b += float(qBlue(row[x]));
                }
            }
            const float n = float(cell.width()) * float(cell.height());
            const Colour mean{sum.a / n, sum.r / n, sum.g / n, sum.b / n};
            for (int y = cell.top(); y <= cell.bottom(); ++y)
                for (int x = cell.left(); x <= cell.right(); ++x)
                    plane[size_t(y - area.top()) * w + (x - area.left())] = mean;
        }
    }
    const int radius = std::max(1, block / 2);
    // Averaging along rows and then columns equals a square window; the second round softens the
    // steps left between blocks.
    for (int pass = 0; pass < 2; ++pass) {
        boxBlur(plane, w, h, radius, true);
        boxBlur(plane, w, h, radius, false);
    }

    const double cx = ellipse.center().x(), cy = ellipse.center().y();
    const double rx = ellipse.width() / 2, ry = ellipse.height() / 2;
    const bool alpha = image.format() == QImage::Format_ARGB32;
    auto channel = [](float v) { return std::clamp(int(std::lround(v)), 0, 255); };
    for (int y = area.top(); y <= area.bottom(); ++y) {
        QRgb* row = reinterpret_cast<QRgb*>(image.scanLine(y));
        const double ny = (y + 0.5 - cy) / ry;
        for (int x = area.left(); x <= area.right(); ++x) {
            // The 0.5 measures from the pixel's centre, not its corner.
            const double nx = (x + 0.5 - cx) / rx;
            if (nx * nx + ny * ny > 1.0) continue;
            const Colour& c = plane[size_t(y - area.top()) * w + (x - area.left())];
            // Format_RGB32 expects 255 in its unused alpha byte.
            row[x] = qRgba(channel(c.r), channel(c.g), channel(c.b), alpha ? channel(c.a) : 255);
        }
    }
}

}  // namespace kintora::photo
