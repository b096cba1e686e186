// Blurring the face on a photo of the posture: an ellipse over the head, placed
// from the ear and shoulder points or given, whose pixels are replaced so that
// the face cannot be recognised.
#pragma once

#include <QImage>
#include <QRectF>
#include <optional>

#include "core/posture_geometry.h"

namespace kintora::photo {

// The ellipse over the head (its bounding rectangle, in the photo's pixels) from
// the ear and the shoulder, and the hip when it is placed. Its size s is the
// ear-to-shoulder distance d, or kHeadPerTrunk of the trunk's length (hip to
// shoulder) where that is more, as for a worker bent forward, whose shoulder
// comes up beside the head. It is centred a tenth of d beyond the ear along the
// shoulder-to-ear line, and on a lateral view kFaceAheadOfEar s further toward
// the side the worker faces; it is 2.1 s wide and 2.2 s high, so it holds the
// whole face and a bent head's chin (it reaches toward the shoulder, which a
// photo's points are placed on before the blur). None without the ear and the
// shoulder, or when they are less than a pixel apart.
inline constexpr double kHeadPerTrunk = 0.3;
inline constexpr double kFaceAheadOfEar = 0.25;
std::optional<QRectF> defaultFaceEllipse(const posture::Posture& posture);

// Replaces the pixels of `image` whose centres lie inside `ellipse` (its bounding
// rectangle) by a coarse average of them: the ellipse is divided into blocks an
// eighth of its smaller axis wide (at least 4 pixels), each takes its pixels'
// mean colour, and the blocks are then blurred together, so no feature smaller
// than a block survives. Pixels outside the ellipse are left as they were. An
// image in a format other than 32-bit RGB comes back in one; the original pixels
// are not kept anywhere.
void blurFace(QImage& image, const QRectF& ellipse);

}  // namespace kintora::photo
