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
// the ear and the shoulder: centred a tenth of the ear-to-shoulder distance d
// beyond the ear, along the shoulder-to-ear line, 2.1 d wide and 2.2 d high, so it
// holds the whole face whichever way the worker faces and a bent head's chin (it
// reaches toward the shoulder, which a photo's points are placed on before the
// blur). None without both points, or when they are less than a pixel apart.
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
