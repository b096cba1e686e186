/*
 * Fits a posture and a face ellipse to a photo's pixel size, and makes the photo a record keeps
 * from an image. keptPhoto() encodes the image first, because the size that comes back decides how
 * the points and the ellipse are scaled.
 */
#include "record/photo.h"

#include <algorithm>
#include <cmath>

#include "photo/stored_photo.h"

namespace kintora::record {

namespace {

// For example, 4000x3001 kept as 1600x1200 has scale 0.4: a point at y 3001 comes to 1200.4 and is
// held at 1200.
posture::Point scaled(const posture::Point& p, double scale, QSize bounds) {
    // Rounding the kept size may leave a point on the far edge a hair outside it.
    return {std::clamp(p.x * scale, 0.0, static_cast<double>(bounds.width())),
            std::clamp(p.y * scale, 0.0, static_cast<double>(bounds.height()))};
}

std::optional<posture::Point> placed(const posture::Point& p, QSize size) {
    // Clamping cannot repair NaN, so a point without finite coordinates is dropped, while one
    // outside the photo moves to its edge.
    if (!std::isfinite(p.x) || !std::isfinite(p.y)) return std::nullopt;
    return scaled(p, 1, size);
}

}  // namespace

bool isFaceEllipseOf(const QRectF& e, QSize size) {
    const double longSide = std::max(size.width(), size.height());
    // The ellipse may reach past the photo but must overlap it, each side at most twice the
    // photo's longer one: up to 8000 for 4000x3000.
    return e.width() > 0 && e.height() > 0 && e.width() <= 2 * longSide &&
           e.height() <= 2 * longSide && e.intersects(QRectF(QPointF(0, 0), QSizeF(size)));
}

posture::Posture onPhoto(const posture::Posture& posture, QSize size) {
    posture::Posture out;
    out.view = posture.view;
    for (posture::Joint joint : posture::kJoints)
        if (const std::optional<posture::Point>& p = posture[joint]) {
            out[joint] = placed(*p, size);
            // A point kept keeps its origin; one dropped has none.
            if (out[joint]) out.setOrigin(joint, posture.origin(joint));
        }
    if (posture.vertical) {
        const std::optional<posture::Point> a = placed(posture.vertical->a, size);
        const std::optional<posture::Point> b = placed(posture.vertical->b, size);
        // A line needs both ends, so losing one drops the whole reference.
        if (a && b) out.vertical = posture::VerticalReference{*a, *b};
    }
    return out;
}

posture::Posture rescaled(const posture::Posture& posture, QSize from, QSize to) {
    // An empty source size would divide by zero. Points returned here are not clamped.
    if (from == to || from.isEmpty()) return posture;
    // The width alone sets the scale for both axes.
    const double scale = double(to.width()) / from.width();
    posture::Posture out;
    out.view = posture.view;
    for (posture::Joint joint : posture::kJoints)
        if (const std::optional<posture::Point>& p = posture[joint]) {
            out[joint] = scaled(*p, scale, to);
            out.setOrigin(joint, posture.origin(joint));
        }
    if (posture.vertical)
        out.vertical = posture::VerticalReference{scaled(posture.vertical->a, scale, to),
                                                  scaled(posture.vertical->b, scale, to)};
    return out;
}

// Unlike points, the ellipse is not clamped, which would change its shape.
QRectF rescaled(const QRectF& e, QSize from, QSize to) {
    if (from == to || from.isEmpty()) return e;
    const double scale = double(to.width()) / from.width();
    return QRectF(e.x() * scale, e.y() * scale, e.width() * scale, e.height() * scale);
}

Photo keptPhoto(const QImage& image, const posture::Posture& posture, bool faceBlurred,
                std::optional<QRectF> blur) {
    const photo::StoredPhoto stored = photo::encodeStoredPhoto(image);
    Photo out;
    out.jpeg = stored.jpeg;
    out.size = stored.size;
    out.faceBlurred = faceBlurred;
    // onPhoto() comes last, as rescaled() leaves points untouched when the sizes are equal.
    out.posture = onPhoto(rescaled(posture, image.size(), stored.size), out.size);
    if (blur) out.blur = rescaled(*blur, image.size(), stored.size);
    return out;
}

// Only the stored bytes are decoded; the blur and the points are not applied here.
QImage photoImage(const Photo& photo) { return photo::decodeStoredPhoto(photo.jpeg); }

}  // namespace kintora::record
