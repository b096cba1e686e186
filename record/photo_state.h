// The photo of the posture as the open assessment edits it: the image the
// evaluator sees (upright, its face never blurred, held in memory only), the
// posture in that image's pixels, whether the face is to be blurred and where.
// The record file keeps a record::Photo made from it (keptPhoto()); a record
// read from its file gives it back from its Photo (stateOf()).
#pragma once

#include <QImage>
#include <QRectF>
#include <optional>

#include "core/posture_geometry.h"
#include "record/photo.h"

namespace kintora::record {

// Whether the evaluator was asked to blur the face, and what they chose.
enum class FaceBlur { NotAsked, Declined, Blurred };

struct PhotoState {
    // The photo as shown and measured, its orientation applied, unblurred: the
    // points' coordinates are its pixels. Null while there is no photo.
    QImage photo;
    // The view, the points and the vertical reference.
    posture::Posture posture;
    FaceBlur faceBlur = FaceBlur::NotAsked;
    // The face's ellipse (its bounding rectangle, in the photo's pixels): set once
    // the face is blurred, kept when the blur is taken back.
    std::optional<QRectF> blur;
    // The ellipse is the program's (suggestedBlur(), or a default over the photo
    // until the ear and shoulder are placed), not one the evaluator moved or
    // resized: the document places it again wherever the points suggest another.
    // False for a record's photo opened again, whose kept pixels are blurred
    // where the ellipse was.
    bool blurByProgram = false;

    bool hasPhoto() const { return !photo.isNull(); }
    // The evaluator has said whether to blur the face.
    bool faceBlurChosen() const { return faceBlur != FaceBlur::NotAsked; }
    // Whether the pixels inside `blur` are blurred wherever the photo is shown
    // or kept.
    bool blurred() const { return faceBlur == FaceBlur::Blurred && blur.has_value(); }
    // The photo as it may be kept or shown anywhere: with the face blurred when
    // the evaluator chose so.
    QImage shownPhoto() const;

    // The same image (a copy of it, not another with the same pixels: a photo
    // opened again is another photo), posture and blur (whoever placed it).
    bool operator==(const PhotoState& other) const {
        return posture == other.posture && faceBlur == other.faceBlur && blur == other.blur &&
               photo.cacheKey() == other.photo.cacheKey();
    }
};

// The ellipse over the head that the ear and shoulder suggest (the photo
// library's), kept off the hand: where the wrist or the knuckles lie inside it
// (a hand raised beside the face), it is shrunk toward the ear until they lie
// clear of it by kHandClearance of its size, but never below kSmallestHeadScale
// of it. None while the ear or the shoulder is missing or they coincide.
inline constexpr double kHandClearance = 0.1;
inline constexpr double kSmallestHeadScale = 0.5;
std::optional<QRectF> suggestedBlur(const posture::Posture& posture);
// The ellipse placed while no ear and shoulder suggest one: over the top middle of
// a photo of `size`, to be moved, or placed again once they are placed.
QRectF defaultBlur(QSize size);

// `image` with the inside of `ellipse` made unrecognisable (the photo library's
// face blur), in a format painted fast; `image` itself is left as it was.
QImage blurred(const QImage& image, const QRectF& ellipse);

// `posture` measured on an image of `from` pixels, in an image of `to` pixels:
// one scale for both axes (the long sides' ratio, as a photo is kept at a
// smaller size), each point kept within the image. As it is for equal sizes.
posture::Posture rescaled(const posture::Posture& posture, QSize from, QSize to);
// The same for a face's ellipse.
QRectF rescaled(const QRectF& ellipse, QSize from, QSize to);

// The state a record's photo gives back: its kept pixels decoded (blurred ones
// where the face was blurred), its posture and ellipse; the face's blur as
// kept, else declined when `asked` and not asked otherwise. Throws
// photo::PhotoError when the pixels cannot be decoded.
PhotoState stateOf(const Photo& photo, bool asked);

}  // namespace kintora::record
