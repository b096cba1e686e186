// A posture measured on a photo, as a value: the photo, what the camera sees, the
// points placed on it, and the face's blur. The assessment's document holds one;
// the photo window edits a copy and hands it back whenever it changes.
#pragma once

#include <optional>

#include <QImage>
#include <QString>

#include "core/posture_geometry.h"

namespace kintora {

// An ellipse over the head, in the photo's pixels.
struct BlurEllipse {
    posture::Point centre;
    double radiusX = 0, radiusY = 0;
    bool operator==(const BlurEllipse&) const = default;
};

// Whether the evaluator was asked to blur the face, and what they chose.
enum class FaceBlur { NotAsked, Declined, Blurred };

struct PhotoMeasurement {
    // The photo as shown and measured, its orientation applied: the points'
    // coordinates are its pixels. Null while there is no photo.
    QImage photo;
    // The view and the points (the view lives in the posture).
    posture::Posture posture;
    FaceBlur faceBlur = FaceBlur::NotAsked;
    // Where the blur goes; set once the face is blurred, kept when it is undone.
    std::optional<BlurEllipse> blur;

    bool hasPhoto() const { return !photo.isNull(); }
    // The photo as it may be kept or shown anywhere: with the face blurred when
    // the evaluator chose so. The unblurred pixels stay in `photo`, in memory
    // only, so that the ellipse can still be moved.
    QImage shownPhoto() const;

    bool operator==(const PhotoMeasurement& other) const {
        return posture == other.posture && faceBlur == other.faceBlur && blur == other.blur &&
               photo == other.photo;
    }
};

// The ellipse over the head that the ear and shoulder suggest (the photo
// library's); none while either is missing or they coincide.
std::optional<BlurEllipse> suggestedBlur(const posture::Posture& posture);

// `image` with the inside of `ellipse` made unrecognisable (the photo library's
// face blur); `image` itself is left as it was.
QImage blurred(const QImage& image, const BlurEllipse& ellipse);

// The outcome of reading a photo file: the image, or the message to show.
struct PhotoRead {
    QImage image;
    QString error;
};

// The long side of the photo as measured: larger photos are decoded smaller (a
// JPEG decodes directly at a half, a quarter or an eighth), within the size a
// record keeps.
inline constexpr int kPhotoLongSide = 2048;

// Reads a JPEG or PNG photo from a regular file (never a pipe, device or
// folder) with the photo library's checks, refusing what is not an image, what
// is too large, cut short or damaged; the orientation stored in a JPEG's EXIF is
// applied. On failure, the message says which file and what is wrong.
PhotoRead readPhotoFile(const QString& path);
// The same for an image already in memory (a pasted one, say).
PhotoRead photoFromImage(const QImage& image);

}  // namespace kintora
