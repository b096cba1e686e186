/*
 * Builds the photo a record keeps from an upright image and the marks placed on it. The encoder
 * returns the bytes, the kept size and one scale, which is applied to the points, the vertical
 * reference and the ellipse alike so that they stay on the same spots.
 */
#include "record/photo.h"

#include <algorithm>

#include "photo/stored_photo.h"

namespace kintora::record {

namespace {

// At scale 0.5 a point at (3000, 100) becomes (1500, 50).
posture::Point scaled(const posture::Point& p, double scale, QSize bounds) {
    // Rounding the kept size may leave a point on the far edge a hair outside it.
    return {std::clamp(p.x * scale, 0.0, static_cast<double>(bounds.width())),
            std::clamp(p.y * scale, 0.0, static_cast<double>(bounds.height()))};
}

}  // namespace

Photo photoFromImage(const QImage& image, const posture::Posture& posture, bool faceBlurred,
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
    // Scaled but not clamped, unlike the points; Document::setPhoto() drops an ellipse that fails
    // isFaceEllipseOf().
    if (blur)
        out.blur = QRectF(blur->x() * stored.scale, blur->y() * stored.scale,
                          blur->width() * stored.scale, blur->height() * stored.scale);
    return out;
}

QImage photoImage(const Photo& photo) { return photo::decodeStoredPhoto(photo.jpeg); }

}  // namespace kintora::record
