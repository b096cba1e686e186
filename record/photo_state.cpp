#include "record/photo_state.h"

#include "photo/face_blur.h"

namespace kintora::record {

namespace {

// The image in the form the photo window paints fastest.
QImage forPainting(QImage image) {
    if (image.format() != QImage::Format_RGB32 &&
        image.format() != QImage::Format_ARGB32_Premultiplied)
        image = image.convertToFormat(image.hasAlphaChannel() ? QImage::Format_ARGB32_Premultiplied
                                                              : QImage::Format_RGB32);
    return image;
}

}  // namespace

QImage PhotoState::shownPhoto() const {
    if (blurred() && !photo.isNull()) return record::blurred(photo, *blur);
    return photo;
}

std::optional<QRectF> suggestedBlur(const posture::Posture& p) {
    return photo::defaultFaceEllipse(p);
}

QImage blurred(const QImage& image, const QRectF& ellipse) {
    QImage out = image.copy();
    photo::blurFace(out, ellipse);
    return forPainting(std::move(out));
}

PhotoState stateOf(const Photo& photo, bool asked) {
    PhotoState state;
    state.photo = forPainting(photoImage(photo));
    state.posture = rescaled(photo.posture, photo.size, state.photo.size());
    if (photo.blur) state.blur = rescaled(*photo.blur, photo.size, state.photo.size());
    state.faceBlur = photo.faceBlurred ? FaceBlur::Blurred
                     : asked           ? FaceBlur::Declined
                                       : FaceBlur::NotAsked;
    return state;
}

}  // namespace kintora::record
