// The photo of the posture as a record keeps it: the JPEG photo/ makes of it
// (upright, its long side at most 2,048 pixels), its size, the points placed on
// it with the view, and whether the face on it was blurred. Plain data; the bytes
// are kept as they are, never encoded again.
#pragma once

#include <QByteArray>
#include <QImage>
#include <QRectF>
#include <QSize>
#include <optional>

#include "core/posture_geometry.h"

namespace kintora::record {

struct Photo {
    // The kept JPEG (photo::encodeStoredPhoto()'s bytes), the only pixels a record
    // holds: blurred ones when the face was blurred.
    QByteArray jpeg;
    // The kept image's size: the frame the points are in (0..width, 0..height).
    QSize size;
    // The view, every point placed and the vertical reference, in the kept
    // image's pixels.
    posture::Posture posture;
    // The pixels inside `blur` were blurred before they were kept.
    bool faceBlurred = false;
    // The face's ellipse (its bounding rectangle, in the kept image's pixels), as
    // the evaluator placed it; none when none was placed.
    std::optional<QRectF> blur;

    bool operator==(const Photo&) const = default;
};

// The photo of `image` (upright, as the evaluator sees it) as a record keeps it:
// encoded once as photo/ keeps photos, `posture`'s points and vertical reference
// and `blur`, all given in `image`'s pixels, scaled to the kept image. Blur the
// face on `image` before, if it is to be blurred. Throws photo::PhotoError for a
// null image.
Photo photoFromImage(const QImage& image, const posture::Posture& posture, bool faceBlurred = false,
                     std::optional<QRectF> blur = std::nullopt);

// The kept pixels, decoded strictly (photo::decodeStoredPhoto()). Throws
// photo::PhotoError.
QImage photoImage(const Photo& photo);

}  // namespace kintora::record
