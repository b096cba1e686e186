#include "record/photo_state.h"

#include <cmath>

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

QRectF defaultBlur(QSize size) {
    const double w = size.width(), h = size.height();
    return QRectF(w / 2 - w / 8, h / 6 - h / 8, w / 4, h / 4);
}

std::optional<QRectF> suggestedBlur(const posture::Posture& p) {
    const std::optional<QRectF> head = photo::defaultFaceEllipse(p);
    if (!head) return head;
    // Scaled by t about the ear (which stays inside: the head's centre is near
    // it), the ellipse leaves a hand's point when the point's distance from it,
    // in its own radii, is at least 1 + kHandClearance.
    const QPointF ear((*p[posture::Joint::Ear]).x, (*p[posture::Joint::Ear]).y);
    auto scaled = [&](double t) {
        const QPointF c = ear + t * (head->center() - ear);
        const double rx = t * head->width() / 2, ry = t * head->height() / 2;
        return QRectF(c.x() - rx, c.y() - ry, 2 * rx, 2 * ry);
    };
    auto clear = [&](const QRectF& e) {
        for (posture::Joint j : {posture::Joint::Wrist, posture::Joint::Knuckles}) {
            const auto& hand = p[j];
            if (!hand) continue;
            const double dx = (hand->x - e.center().x()) / (e.width() / 2);
            const double dy = (hand->y - e.center().y()) / (e.height() / 2);
            if (std::hypot(dx, dy) < 1 + kHandClearance) return false;
        }
        return true;
    };
    if (clear(*head)) return head;
    // The largest scale that clears the hand, found by halving the interval.
    double low = kSmallestHeadScale, high = 1.0;
    if (!clear(scaled(low))) return scaled(low);
    for (int i = 0; i < 30; ++i) {
        const double mid = (low + high) / 2;
        (clear(scaled(mid)) ? low : high) = mid;
    }
    return scaled(low);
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
