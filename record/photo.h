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
Photo keptPhoto(const QImage& image, const posture::Posture& posture, bool faceBlurred = false,
                std::optional<QRectF> blur = std::nullopt);

// Whether `ellipse` is one a record keeps for a photo of `size`: of some width
// and height, at most twice the photo's long side each, over part of the photo
// (it may reach past the photo's edges, as a face by an edge does).
bool isFaceEllipseOf(const QRectF& ellipse, QSize size);

// `posture` as a record keeps it on a photo of `size`: each point (and each end
// of the vertical reference) moved onto the photo's nearest edge when it lies
// off it, a point that is no number dropped, and so a vertical reference with
// such an end. Each point kept keeps its origin; one not placed is of none
// (Origin::Placed), so that equal points compare equal.
posture::Posture onPhoto(const posture::Posture& posture, QSize size);

// `posture` measured on an image of `from` pixels, in an image of `to` pixels:
// one scale for both axes (the widths' ratio, as photo/ keeps a photo smaller),
// each point kept within the image. As it is for equal sizes.
posture::Posture rescaled(const posture::Posture& posture, QSize from, QSize to);
// The same for a face's ellipse (its bounding rectangle).
QRectF rescaled(const QRectF& ellipse, QSize from, QSize to);

// The kept pixels, decoded strictly (photo::decodeStoredPhoto()). Throws
// photo::PhotoError.
QImage photoImage(const Photo& photo);

}  // namespace kintora::record
