#include "record/photo.h"

#include <algorithm>
#include <cmath>

#include "photo/stored_photo.h"

namespace kintora::record {

namespace {

posture::Point scaled(const posture::Point& p, double scale, QSize bounds) {
    // Rounding the kept size may leave a point on the far edge a hair outside it.
    return {std::clamp(p.x * scale, 0.0, static_cast<double>(bounds.width())),
            std::clamp(p.y * scale, 0.0, static_cast<double>(bounds.height()))};
}

std::optional<posture::Point> placed(const posture::Point& p, QSize size) {
    if (!std::isfinite(p.x) || !std::isfinite(p.y)) return std::nullopt;
    return scaled(p, 1, size);
}

}  // namespace

bool isFaceEllipseOf(const QRectF& e, QSize size) {
    const double longSide = std::max(size.width(), size.height());
    return e.width() > 0 && e.height() > 0 && e.width() <= 2 * longSide &&
           e.height() <= 2 * longSide && e.intersects(QRectF(QPointF(0, 0), QSizeF(size)));
}

posture::Posture onPhoto(const posture::Posture& posture, QSize size) {
    posture::Posture out;
    out.view = posture.view;
    for (posture::Joint joint : posture::kJoints)
        if (const std::optional<posture::Point>& p = posture[joint]) out[joint] = placed(*p, size);
    if (posture.vertical) {
        const std::optional<posture::Point> a = placed(posture.vertical->a, size);
        const std::optional<posture::Point> b = placed(posture.vertical->b, size);
        if (a && b) out.vertical = posture::VerticalReference{*a, *b};
    }
    return out;
}

Photo keptPhoto(const QImage& image, const posture::Posture& posture, bool faceBlurred,
                     std::optional<QRectF> blur) {
    const photo::StoredPhoto stored = photo::encodeStoredPhoto(image);
    Photo out;
    out.jpeg = stored.jpeg;
    out.size = stored.size;
    out.faceBlurred = faceBlurred;
    out.posture.view = posture.view;
    for (posture::Joint joint : posture::kJoints)
        if (const std::optional<posture::Point>& p = posture[joint])
            out.posture[joint] = scaled(*p, stored.scale, stored.size);
    if (posture.vertical)
        out.posture.vertical = posture::VerticalReference{
            scaled(posture.vertical->a, stored.scale, stored.size),
            scaled(posture.vertical->b, stored.scale, stored.size)};
    if (blur)
        out.blur = QRectF(blur->x() * stored.scale, blur->y() * stored.scale,
                          blur->width() * stored.scale, blur->height() * stored.scale);
    out.posture = onPhoto(out.posture, out.size);
    return out;
}

QImage photoImage(const Photo& photo) { return photo::decodeStoredPhoto(photo.jpeg); }

}  // namespace kintora::record
