/*
 * Draws a photo with its posture, vertical and blur ellipse on top, and turns mouse, wheel and
 * keys into zoom, pan, selection and signals. Two values tie photo to widget: a widget point is
 * origin_ plus the photo point times zoom_, and painting, hit tests and drags share that mapping
 * through toWidget() and toPhoto(). Code here that changes either value calls clampPan()
 * afterwards. The canvas only reads the measurement: drags, clicks and nudges are emitted for a
 * receiver to act on, and moveHandle() is the function that applies such a move to a PhotoState.
 */
#include "measurement/photo_canvas.h"

#include <QApplication>
#include <QCursor>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QWheelEvent>
#include <algorithm>
#include <cmath>
#include <utility>

#include "widgets/error_report.h"
#include "widgets/focus_frame.h"
#include "widgets/posture_drawing.h"

namespace kintora {

using posture::Joint;
using posture::Point;

namespace {

constexpr double kMaxZoom = 16;
constexpr double kZoomStep = 1.25;
constexpr double kReach = 10;  // how near a handle a click grabs it, in screen pixels
// Past this many screen pixels, the zoomed photo is not kept whole: only the part
// in view is drawn.
constexpr int kFocusRingWidth = 2;
// Compared with the zoomed size in paintEvent(). A 4000 x 3000 photo at zoom 1 has 12,000,000
// pixels and is kept scaled; at 1.25 it has 18,750,000 and is drawn part by part.
constexpr qint64 kMaxCachedPixels = 16'000'000;

}  // namespace

// A handle number below kJointCount is a joint index; the others are values of Handle. The result
// is in photo pixels, and is empty for a joint not placed, a vertical not set, a blur that is off
// or has no ellipse, or a number that is no handle, so callers use it to ask whether a handle
// exists.
std::optional<Point> handlePosition(const record::PhotoState& m, int h) {
    if (h >= 0 && h < posture::kJointCount) return m.posture.points[std::size_t(h)];
    switch (static_cast<Handle>(h)) {
        case Handle::VerticalA:
            if (m.posture.vertical) return m.posture.vertical->a;
            break;
        case Handle::VerticalB:
            if (m.posture.vertical) return m.posture.vertical->b;
            break;
        case Handle::BlurCentre:
        case Handle::BlurSide:
        case Handle::BlurBottom:
            if (m.faceBlur != record::FaceBlur::Blurred || !m.blur) break;
            const QPointF c = m.blur->center();
            if (static_cast<Handle>(h) == Handle::BlurCentre) return Point{c.x(), c.y()};
            if (static_cast<Handle>(h) == Handle::BlurSide) return Point{m.blur->right(), c.y()};
            return Point{c.x(), m.blur->bottom()};
    }
    return std::nullopt;
}

// The counterpart of handlePosition(), with `p` in photo pixels. A vertical or blur handle whose
// object is absent is left alone: nothing is created here.
void moveHandle(record::PhotoState& m, int h, Point p) {
    if (h >= 0 && h < posture::kJointCount) {
        // Moved by the evaluator: a proposed point is then checked.
        m.posture = posture::moved(m.posture, static_cast<posture::Joint>(h), p);
        return;
    }
    // In photo pixels, so that the ellipse cannot collapse to nothing. With the centre at x = 100
    // and the side dragged to 102, the radius is 4, not 2, and the ellipse spans 96 to 104.
    constexpr double kSmallestRadius = 4;
    // The evaluator's ellipse from now on: the points no longer move it.
    if (h >= int(Handle::BlurCentre) && m.blur) m.blurByProgram = false;
    switch (static_cast<Handle>(h)) {
        case Handle::VerticalA:
            if (m.posture.vertical) m.posture.vertical->a = p;
            break;
        case Handle::VerticalB:
            if (m.posture.vertical) m.posture.vertical->b = p;
            break;
        case Handle::BlurCentre:
            if (m.blur) m.blur->moveCenter(QPointF(p.x, p.y));
            break;
        case Handle::BlurSide:
            if (m.blur) {
                // Wider or narrower about its centre.
                const double cx = m.blur->center().x();
                // The absolute distance lets the side be dragged across the centre without a
                // negative width.
                const double rx = std::max(kSmallestRadius, std::abs(p.x - cx));
                // The left edge goes first: setLeft() keeps the right edge, and setWidth() then
                // places the right edge from the new left. The centre was read before either
                // changes it.
                m.blur->setLeft(cx - rx);
                m.blur->setWidth(2 * rx);
            }
            break;
        case Handle::BlurBottom:
            if (m.blur) {
                const double cy = m.blur->center().y();
                const double ry = std::max(kSmallestRadius, std::abs(p.y - cy));
                m.blur->setTop(cy - ry);
                m.blur->setHeight(2 * ry);
            }
            break;
    }
}

PhotoCanvas::PhotoCanvas(QWidget* parent) : QWidget(parent) {
    setFocusPolicy(Qt::StrongFocus);
    setMouseTracking(false);
    // Qt does not clear the background, so paintEvent() must cover all of the area it is asked
    // for; its first fill does that.
    setAttribute(Qt::WA_OpaquePaintEvent);
    setMinimumSize(200, 150);
}

// Keeps the pointer, not a copy: the measurement must stay alive until another display() replaces
// it. Zoom and pan survive when the new picture has the size of the old one.
void PhotoCanvas::display(const record::PhotoState* measurement, const QImage& shownPhoto) {
    const bool newSize = shownPhoto.size() != shown_.size();
    measurement_ = measurement;
    shown_ = shownPhoto;
    // The scaled picture is recognised by its zoom alone, so a new photo at the same zoom would
    // show the old pixels if this were not emptied.
    scaled_ = {};
    scaledZoom_ = 0;
    if (newSize) fitToWindow();
    update();
}

// Swaps the pixels only; measurement, zoom and pan stay as they are.
void PhotoCanvas::setShownPhoto(const QImage& shownPhoto) {
    shown_ = shownPhoto;
    scaled_ = {};
    scaledZoom_ = 0;
    update();
}

// The smaller ratio makes both sides fit: 4000 x 3000 in 800 x 600 gives 0.2. Without a photo or
// any room it is 1, which avoids dividing by zero.
double PhotoCanvas::fitZoom() const {
    if (shown_.isNull() || width() < 1 || height() < 1) return 1;
    return std::min(double(width()) / shown_.width(), double(height()) / shown_.height());
}

void PhotoCanvas::fitToWindow() {
    // From here on resizeEvent() refits the photo, until setZoom() ends it.
    fitting_ = true;
    zoom_ = fitZoom();
    clampPan();
    update();
    emit zoomChanged();
}

void PhotoCanvas::zoomIn() { setZoom(zoom_ * kZoomStep, rect().center()); }
void PhotoCanvas::zoomOut() { setZoom(zoom_ / kZoomStep, rect().center()); }

void PhotoCanvas::setZoom(double zoom, QPointF anchor) {
    if (shown_.isNull()) return;
    // The lower limit is a quarter of the fitting zoom or of 1, whichever is smaller: a fit of 0.2
    // allows 0.05, a fit of 3 allows 0.25.
    zoom = std::clamp(zoom, std::min(fitZoom(), 1.0) / 4, kMaxZoom);
    // Must be taken with the old zoom. With the origin at 0, zoom 1 and the anchor at 100, photo x
    // 100 is under it; at zoom 2 the origin becomes 100 - 200 = -100, and x 100 is still there,
    // unless clampPan() then shifts it.
    const Point under = toPhoto(anchor);
    zoom_ = zoom;
    fitting_ = false;
    origin_ = anchor - QPointF(under.x, under.y) * zoom_;
    clampPan();
    update();
    emit zoomChanged();
}

// On each axis, a photo that fits is centred, and a larger one may not leave a gap at either edge:
// 1000 pixels in a width of 800 keep the origin between -200 and 0. The first test also guarantees
// the ordered limits std::clamp needs.
void PhotoCanvas::clampPan() {
    const double w = shown_.width() * zoom_, h = shown_.height() * zoom_;
    if (w <= width())
        origin_.setX((width() - w) / 2);
    else
        origin_.setX(std::clamp(origin_.x(), width() - w, 0.0));
    if (h <= height())
        origin_.setY((height() - h) / 2);
    else
        origin_.setY(std::clamp(origin_.y(), height() - h, 0.0));
}

QPointF PhotoCanvas::toWidget(Point p) const { return origin_ + QPointF(p.x, p.y) * zoom_; }

QRect PhotoCanvas::photoOnView() const {
    if (shown_.isNull()) return {};
    const QRectF photo(toWidget({0, 0}),
                       toWidget({double(shown_.width()), double(shown_.height())}));
    // Rounded outwards, so pixels partly covered by the photo count, then cut to the widget.
    return photo.toAlignedRect() & rect();
}

Point PhotoCanvas::toPhoto(QPointF p) const {
    const QPointF q = (p - origin_) / zoom_;
    return {q.x(), q.y()};
}

// QRectF gives the true middle, 100 for a width of 200, where QRect::center() would give 99.
Point PhotoCanvas::centreOfView() const { return toPhoto(QRectF(rect()).center()); }

void PhotoCanvas::setSelected(int handle) {
    // No signal for an unchanged selection, so a slot that sets the same handle again does not
    // loop.
    if (handle == selected_) return;
    selected_ = handle;
    update();
    emit selectedChanged(handle);
}

// Distances are measured on screen, so the reach is the same at any zoom. The nearest handle wins,
// and on a tie the higher number, being met first.
int PhotoCanvas::handleAt(QPointF p) const {
    if (!measurement_) return -1;
    int best = -1;
    double bestDistance = kReach;
    for (int h = kHandleCount - 1; h >= 0; --h) {
        const auto at = handlePosition(*measurement_, h);
        if (!at) continue;
        const double d = QLineF(toWidget(*at), p).length();
        // The selected handle wins whenever it is within reach, even with a nearer one: its
        // distance is recorded as -1, which no later handle can beat. Selected at 8 pixels and
        // another at 2 gives the selected one.
        if (d < bestDistance || (d <= kReach && h == selected_)) {
            best = h;
            bestDistance = h == selected_ ? -1 : d;
        }
    }
    return best;
}

void PhotoCanvas::resizeEvent(QResizeEvent*) {
    if (fitting_) zoom_ = fitZoom();
    clampPan();
}

void PhotoCanvas::paintEvent(QPaintEvent* e) {
    ui::guarded([&] {
        QPainter painter(this);
        painter.fillRect(e->rect(), QColor(64, 64, 64));
        if (shown_.isNull()) {
            painter.setPen(Qt::white);
            painter.drawText(rect().adjusted(12, 12, -12, -12), Qt::AlignCenter | Qt::TextWordWrap,
                             tr("Abra una foto, suéltela aquí o péguela con Ctrl+V."));
            drawFocusRing(painter);
            return;
        }
        const QSizeF size = QSizeF(shown_.size()) * zoom_;
        // Multiplied in 64 bits: 4000 x 3000 at zoom 16 is 3,072,000,000 pixels, too many for a
        // 32-bit int.
        if (qint64(size.width()) * qint64(size.height()) <= kMaxCachedPixels) {
            if (scaledZoom_ != zoom_ || scaled_.isNull()) {
                const Qt::TransformationMode mode =
                    zoom_ < 1 ? Qt::SmoothTransformation : Qt::FastTransformation;
                // At least one pixel each way, since a very flat photo zoomed out could round to a
                // height of 0 and scale to a null image.
                scaled_ = QPixmap::fromImage(
                    shown_.scaled(QSize(std::max(1, int(std::lround(size.width()))),
                                        std::max(1, int(std::lround(size.height())))),
                                  Qt::IgnoreAspectRatio, mode));
                scaledZoom_ = zoom_;
            }
            painter.drawPixmap(origin_, scaled_);
        } else {
            // Only the part in view, pixel for pixel enlarged.
            const QRectF visible = QRectF(rect()).intersected(QRectF(origin_, size));
            // The visible rectangle is mapped back to the photo. At zoom 8 with the origin at
            // (-800, -400), a view of 800 x 600 takes the photo from (100, 50) to (200, 125).
            const Point a = toPhoto(visible.topLeft()), b = toPhoto(visible.bottomRight());
            painter.drawImage(visible, shown_, QRectF(a.x, a.y, b.x - a.x, b.y - a.y));
        }
        drawOverlay(painter);
        drawFocusRing(painter);
    });
}

void PhotoCanvas::drawFocusRing(QPainter& painter) const {
    if (!hasFocus()) return;
    // The ring every control with the focus has, inside the canvas's edge.
    painter.save();
    // drawOverlay() leaves antialiasing on, which would blur the straight edges.
    painter.setRenderHint(QPainter::Antialiasing, false);
    painter.setPen(QPen(ui::focusFrameColour(palette()), kFocusRingWidth, Qt::SolidLine,
                        Qt::SquareCap, Qt::MiterJoin));
    painter.setBrush(Qt::NoBrush);
    // A pen is centred on its line, so half its width inwards keeps the whole ring inside the
    // widget.
    const double inset = kFocusRingWidth / 2.0;
    painter.drawRect(QRectF(rect()).adjusted(inset, inset, -inset, -inset));
    painter.restore();
}

void PhotoCanvas::drawOverlay(QPainter& painter) const {
    if (!measurement_) return;
    const record::PhotoState& m = *measurement_;
    painter.setRenderHint(QPainter::Antialiasing);

    // The blur ellipse's outline.
    if (m.faceBlur == record::FaceBlur::Blurred && m.blur) {
        painter.setPen(QPen(Qt::white, 1, Qt::DashLine));
        painter.setBrush(Qt::NoBrush);
        const QPointF c = m.blur->center();
        painter.drawEllipse(toWidget(Point{c.x(), c.y()}), m.blur->width() / 2 * zoom_,
                            m.blur->height() / 2 * zoom_);
    }

    // The posture as the report draws it; the joints to be checked are drawn
    // apart below.
    ui::PostureFrame frame;
    // The same origin and scale as toWidget(), or the posture would drift from the handles.
    frame.origin = origin_;
    frame.scale = zoom_;
    frame.bounds = QRectF(rect());
    frame.hiddenJoints = flagged_;
    ui::drawPosture(painter, m.posture, frame);

    // The other handles, the joints to be checked, and the selected one ringed.
    for (int h = 0; h < kHandleCount; ++h) {
        const auto p = handlePosition(m, h);
        if (!p) continue;
        const QPointF c = toWidget(*p);
        const bool joint = h < posture::kJointCount;
        // The joint test comes first, so flagged_ is asked only about joint numbers. A joint not
        // flagged gets no mark here, as drawPosture() has drawn it.
        if (joint && flagged_.test(std::size_t(h))) {
            // To be checked: a hollow, dashed red ring, larger than a placed point.
            painter.setPen(QPen(QColor(255, 40, 40), 2, Qt::DashLine));
            painter.setBrush(Qt::NoBrush);
            painter.drawEllipse(c, 7, 7);
        } else if (!joint) {
            painter.setPen(QPen(Qt::black, 1));
            painter.setBrush(ui::PostureColours::vertical());
            painter.drawEllipse(c, 5, 5);
        }
        if (h == selected_) {
            painter.setPen(QPen(Qt::yellow, 2));
            painter.setBrush(Qt::NoBrush);
            painter.drawEllipse(c, 9, 9);
        }
    }
}

void PhotoCanvas::setFlagged(Flags flagged) {
    if (flagged == flagged_) return;
    flagged_ = flagged;
    update();
}

// A press leads to one of three things: a handle held in pressed_, a point placed at once, or a
// pan. Buttons other than the left one pan even over a handle.
void PhotoCanvas::mousePressEvent(QMouseEvent* e) {
    ui::guarded([&] {
        lastMouse_ = e->position();
        pressedAt_ = e->position();
        if (e->button() == Qt::LeftButton && !shown_.isNull()) {
            // A handle is grabbed once the mouse moves; a click on it without
            // moving places the point asked for there (joints often lie close
            // together), or else chooses the handle.
            pressed_ = handleAt(e->position());
            if (pressed_ >= 0) return;
            if (placing_ && contains(toPhoto(e->position()))) {
                emit clickedAt(toPhoto(e->position()));
                return;
            }
        }
        panning_ = !shown_.isNull();
    });
}

// The right and bottom edges are outside: in a photo 4000 wide, 3999.9 is in and 4000 is not.
// Without a photo nothing is inside.
bool PhotoCanvas::contains(Point p) const {
    return p.x >= 0 && p.y >= 0 && p.x < shown_.width() && p.y < shown_.height();
}

void PhotoCanvas::mouseMoveEvent(QMouseEvent* e) {
    ui::guarded([&] {
        // Small movements below the drag distance stay a click, and do not pan either, because
        // panning_ was not set.
        if (pressed_ >= 0 && dragging_ < 0 &&
            QLineF(pressedAt_, e->position()).length() >= QApplication::startDragDistance()) {
            dragging_ = pressed_;
            setSelected(dragging_);
            emit dragStarted(dragging_);
        }
        // Also reached by the move that starts the drag, so dragStarted is followed at once by a
        // position. The pointer may leave the photo; the point stops at its last pixel.
        if (dragging_ >= 0) {
            Point p = toPhoto(e->position());
            p.x = std::clamp(p.x, 0.0, double(shown_.width() - 1));
            p.y = std::clamp(p.y, 0.0, double(shown_.height() - 1));
            emit draggedTo(dragging_, p);
        } else if (panning_) {
            origin_ += e->position() - lastMouse_;
            clampPan();
            update();
        }
        lastMouse_ = e->position();
    });
}

void PhotoCanvas::mouseReleaseEvent(QMouseEvent* e) {
    ui::guarded([&] {
        panning_ = false;
        // pressed_ and dragging_ are cleared before any signal goes out, so a slot finds the
        // canvas idle.
        const int pressed = std::exchange(pressed_, -1);
        if (dragging_ < 0) {
            if (pressed < 0) return;
            const Point p = toPhoto(e->position());
            if (placing_ && contains(p))
                emit clickedAt(p);
            else
                setSelected(pressed);
            return;
        }
        const int h = std::exchange(dragging_, -1);
        emit dragFinished(h);
    });
}

void PhotoCanvas::wheelEvent(QWheelEvent* e) {
    ui::guarded([&] {
        const int delta = e->angleDelta().y();
        if (delta == 0) return;
        // One step for each event, whatever the size of its delta, about the pointer.
        setZoom(delta > 0 ? zoom_ * kZoomStep : zoom_ / kZoomStep, e->position());
        e->accept();
    });
}

void PhotoCanvas::selectAnother(int step) {
    if (!measurement_ || shown_.isNull()) return;
    for (int i = 1; i <= kHandleCount; ++i) {
        // With nothing selected, forwards starts at handle 0 and backwards at the last one. Adding
        // twice the count keeps the sum from going negative: from 0, step -1, the last try is
        // -kHandleCount.
        const int h =
            ((selected_ < 0 ? (step > 0 ? -1 : 0) : selected_) + step * i + 2 * kHandleCount) %
            kHandleCount;
        // A joint can be chosen before it is placed; the other handles only when they have a
        // position.
        if (h < posture::kJointCount || handlePosition(*measurement_, h)) {
            setSelected(h);
            return;
        }
    }
}

void PhotoCanvas::keyPressEvent(QKeyEvent* e) {
    // Ctrl is tested first, so Ctrl+Shift moves by 50.
    const int step = e->modifiers() & Qt::ControlModifier ? 50
                     : e->modifiers() & Qt::ShiftModifier ? 10
                                                          : 1;
    switch (e->key()) {
        case Qt::Key_Left:
            ui::guarded([&] { emit nudged(-step, 0); });
            return;
        case Qt::Key_Right:
            ui::guarded([&] { emit nudged(step, 0); });
            return;
        case Qt::Key_Up:
            ui::guarded([&] { emit nudged(0, -step); });
            return;
        case Qt::Key_Down:
            ui::guarded([&] { emit nudged(0, step); });
            return;
        case Qt::Key_Return:
        case Qt::Key_Enter:
            ui::guarded([&] { emit placeAtCentre(); });
            return;
        case Qt::Key_PageDown:
        case Qt::Key_PageUp:
            ui::guarded([&] { selectAnother(e->key() == Qt::Key_PageDown ? 1 : -1); });
            return;
        case Qt::Key_Space:
            ui::guarded([&] {
                const QPointF at = mapFromGlobal(QCursor::pos());
                const Point p = toPhoto(at);
                // Both tests are needed: a zoomed photo reaches beyond the widget, so a pointer
                // outside the canvas can still map to a point of the photo.
                if (!shown_.isNull() && rect().contains(at.toPoint()) && contains(p))
                    emit toPointer(p);
            });
            return;
        default:
            QWidget::keyPressEvent(e);
    }
}

}  // namespace kintora
