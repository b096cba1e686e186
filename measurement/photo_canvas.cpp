/*
 * Shows a photo with the points, lines and angles measured on it, and turns mouse, wheel and key
 * input into selection, zoom, panning and signals. Two free functions read and write the position
 * of a numbered handle; the canvas reads through the first and holds the measurement as pointer to
 * const, so a drag or nudge only emits a signal and the receiver makes the change. Photo and
 * widget coordinates are tied together by zoom_ and origin_, which toWidget() and toPhoto() apply
 * in opposite directions; code that changes either one calls clampPan() afterwards. A press is
 * remembered first and becomes a drag, a placed point or a selection depending on what follows.
 */
#include "measurement/photo_canvas.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <utility>

#include <QApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QWheelEvent>

#include "widgets/error_report.h"

namespace kintora {

using posture::Joint;
using posture::Point;

namespace {

constexpr double kMaxZoom = 16;
constexpr double kZoomStep = 1.25;
constexpr double kReach = 10;  // how near a handle a click grabs it, in screen pixels
// Past this many screen pixels, the zoomed photo is not kept whole: only the part
// in view is drawn.
constexpr qint64 kMaxCachedPixels = 16'000'000;

std::optional<Point> at(const PhotoMeasurement& m, Joint j) { return m.posture[j]; }

struct Vec {
    double x, y;
};
Vec operator-(Point a, Point b) { return {a.x - b.x, a.y - b.y}; }
bool isZero(Vec v) { return std::abs(v.x) < 1e-9 && std::abs(v.y) < 1e-9; }

// The direction of `v` in QPainter's arc degrees (counter-clockwise from 3
// o'clock, the screen's y pointing down).
double arcDegrees(Vec v) { return std::atan2(-v.y, v.x) * 180 / std::numbers::pi; }

// An arc at `vertex` from direction `from` to direction `to`, the short way,
// with `label` beyond its middle.
void drawAngle(QPainter& painter, QPointF vertex, Vec from, Vec to, double radius, const QString& label) {
    // A zero vector has no direction, so coinciding points get neither an arc nor a label.
    if (isZero(from) || isZero(to)) return;
    const double start = arcDegrees(from);
    // The difference can lie outside half a turn; the loops bring it into (-180, 180]. From 170 to
    // -170 it is -340, which becomes 20, the short way across the left side.
    double span = arcDegrees(to) - start;
    while (span > 180) span -= 360;
    while (span <= -180) span += 360;
    const QRectF box(vertex.x() - radius, vertex.y() - radius, 2 * radius, 2 * radius);
    // QPainter counts arc angles in sixteenths of a degree, so a span of 90 is passed as 1440.
    painter.drawArc(box, int(std::lround(start * 16)), int(std::lround(span * 16)));
    // Back to radians for the label's place. The sine is negated below because arc degrees run
    // counter-clockwise while y grows downwards.
    const double middle = (start + span / 2) * std::numbers::pi / 180;
    const QPointF at = vertex + QPointF(std::cos(middle), -std::sin(middle)) * (radius + 14);
    const QRectF textBox(at.x() - 30, at.y() - 9, 60, 18);
    QPainterPath outline;
    painter.save();
    painter.setPen(Qt::black);
    painter.setBrush(QColor(255, 255, 255, 210));
    const QRectF tight = painter.fontMetrics().boundingRect(textBox.toRect(), Qt::AlignCenter, label)
                             .adjusted(-3, -1, 3, 1);
    painter.drawRoundedRect(tight, 3, 3);
    painter.drawText(textBox, Qt::AlignCenter, label);
    painter.restore();
}

QString degrees(double value) { return QString::number(std::lround(value)) + u'°'; }

}  // namespace

// Handle numbers below posture::kJointCount are joints; those from there on are Handle values.
// Gives nothing for a joint not placed, a vertical not set, or a blur that is absent or not in
// use. The side and bottom handles are derived from the ellipse: centre (100, 50) with radiusX 20
// puts the side handle at (120, 50).
std::optional<Point> handlePosition(const PhotoMeasurement& m, int h) {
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
        if (m.faceBlur != FaceBlur::Blurred || !m.blur) break;
        if (static_cast<Handle>(h) == Handle::BlurCentre) return m.blur->centre;
        if (static_cast<Handle>(h) == Handle::BlurSide)
            return Point{m.blur->centre.x + m.blur->radiusX, m.blur->centre.y};
        return Point{m.blur->centre.x, m.blur->centre.y + m.blur->radiusY};
    }
    return std::nullopt;
}

// The inverse of handlePosition(). Moving a joint also places one that was missing, whereas the
// vertical and the blur must already exist or the call does nothing. The radius is the absolute
// distance from the centre, so dragging across it grows the ellipse again: with the centre at x
// 100, x 70 gives 30, and x 99 gives the minimum of 4.
void moveHandle(PhotoMeasurement& m, int h, Point p) {
    if (h >= 0 && h < posture::kJointCount) {
        m.posture.points[std::size_t(h)] = p;
        return;
    }
    constexpr double kSmallestRadius = 4;
    switch (static_cast<Handle>(h)) {
    case Handle::VerticalA:
        if (m.posture.vertical) m.posture.vertical->a = p;
        break;
    case Handle::VerticalB:
        if (m.posture.vertical) m.posture.vertical->b = p;
        break;
    case Handle::BlurCentre:
        if (m.blur) m.blur->centre = p;
        break;
    case Handle::BlurSide:
        if (m.blur) m.blur->radiusX = std::max(kSmallestRadius, std::abs(p.x - m.blur->centre.x));
        break;
    case Handle::BlurBottom:
        if (m.blur) m.blur->radiusY = std::max(kSmallestRadius, std::abs(p.y - m.blur->centre.y));
        break;
    }
}

PhotoCanvas::PhotoCanvas(QWidget* parent) : QWidget(parent) {
    // Takes the keyboard focus by click or Tab, which the arrow and Enter keys need.
    setFocusPolicy(Qt::StrongFocus);
    // Without tracking, move events come only while a button is held, so mouseMoveEvent() has no
    // hovering to deal with.
    setMouseTracking(false);
    // Qt does not clear the background first, so paintEvent() has to fill the whole exposed area
    // itself.
    setAttribute(Qt::WA_OpaquePaintEvent);
    setMinimumSize(200, 150);
}

// Keeps the pointer, not a copy: the measurement must stay alive until another is displayed. The
// size is compared before shown_ is replaced; a photo of the same size keeps the current zoom and
// pan.
void PhotoCanvas::display(const PhotoMeasurement* measurement, const QImage& shownPhoto) {
    const bool newSize = shownPhoto.size() != shown_.size();
    measurement_ = measurement;
    shown_ = shownPhoto;
    scaled_ = {};
    scaledZoom_ = 0;
    if (newSize) fitToWindow();
    update();
}

void PhotoCanvas::setShownPhoto(const QImage& shownPhoto) {
    shown_ = shownPhoto;
    // The cached pixmap is checked by zoom alone, so a new image at the same zoom would not be
    // noticed unless it is dropped here.
    scaled_ = {};
    scaledZoom_ = 0;
    update();
}

// The smaller ratio lets both sides fit: a 4000 x 2000 photo in an 800 x 600 widget gives min(0.2,
// 0.3) = 0.2. With no photo or no area it gives 1, so zoom_ never becomes zero and toPhoto() can
// divide by it.
double PhotoCanvas::fitZoom() const {
    if (shown_.isNull() || width() < 1 || height() < 1) return 1;
    return std::min(double(width()) / shown_.width(), double(height()) / shown_.height());
}

void PhotoCanvas::fitToWindow() {
    // Stays set until setZoom() clears it; meanwhile each resize fits the photo again.
    fitting_ = true;
    zoom_ = fitZoom();
    clampPan();
    update();
    emit zoomChanged();
}

void PhotoCanvas::zoomIn() { setZoom(zoom_ * kZoomStep, rect().center()); }
void PhotoCanvas::zoomOut() { setZoom(zoom_ / kZoomStep, rect().center()); }

// Zooms so that the photo point under `anchor` stays under it, unless clampPan() has to shift the
// photo.
void PhotoCanvas::setZoom(double zoom, QPointF anchor) {
    if (shown_.isNull()) return;
    // The lower limit is a quarter of the fitting zoom or of 1, whichever is less: 0.05 when the
    // photo fits at 0.2.
    zoom = std::clamp(zoom, std::min(fitZoom(), 1.0) / 4, kMaxZoom);
    // Must be read before zoom_ changes, as toPhoto() uses the old zoom. With origin 0, zoom 1 and
    // anchor 100, the point is 100; at zoom 2 the origin becomes 100 - 200 = -100.
    const Point under = toPhoto(anchor);
    zoom_ = zoom;
    fitting_ = false;
    origin_ = anchor - QPointF(under.x, under.y) * zoom_;
    clampPan();
    update();
    emit zoomChanged();
}

// Centres a side that fits and otherwise keeps its edges from coming inside the widget: 1000
// scaled pixels in a width of 800 allow an origin from -200 to 0. The first branch also keeps
// std::clamp from getting a lower bound above its upper one.
void PhotoCanvas::clampPan() {
    const double w = shown_.width() * zoom_, h = shown_.height() * zoom_;
    if (w <= width()) origin_.setX((width() - w) / 2);
    else origin_.setX(std::clamp(origin_.x(), width() - w, 0.0));
    if (h <= height()) origin_.setY((height() - h) / 2);
    else origin_.setY(std::clamp(origin_.y(), height() - h, 0.0));
}

QPointF PhotoCanvas::toWidget(Point p) const { return origin_ + QPointF(p.x, p.y) * zoom_; }

Point PhotoCanvas::toPhoto(QPointF p) const {
    const QPointF q = (p - origin_) / zoom_;
    return {q.x(), q.y()};
}

Point PhotoCanvas::centreOfView() const { return toPhoto(QRectF(rect()).center()); }

void PhotoCanvas::setSelected(int handle) {
    // Choosing the same handle again emits nothing, so a receiver that sets the selection back
    // does not start a loop.
    if (handle == selected_) return;
    selected_ = handle;
    update();
    emit selectedChanged(handle);
}

// Distances are taken in widget pixels, so the reach is the same at any zoom. Handles are searched
// from the last drawn to the first, and a tie keeps the one on top.
int PhotoCanvas::handleAt(QPointF p) const {
    if (!measurement_) return -1;
    int best = -1;
    double bestDistance = kReach;
    for (int h = kHandleCount - 1; h >= 0; --h) {
        const auto at = handlePosition(*measurement_, h);
        if (!at) continue;
        const double d = QLineF(toWidget(*at), p).length();
        // The selected handle wins whenever it is within reach, even over a nearer one: at 8
        // pixels it beats another at 2. Setting the best distance to -1 stops later handles from
        // replacing it.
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
            return;
        }
        const QSizeF size = QSizeF(shown_.size()) * zoom_;
        // Counts the whole zoomed photo: 4000 x 3000 at zoom 1 is 12 million pixels and is cached,
        // at 1.25 it is 18.75 million and is drawn directly.
        if (qint64(size.width()) * qint64(size.height()) <= kMaxCachedPixels) {
            // Panning and overlay changes reuse the pixmap; only a new zoom or a new image scales
            // again.
            if (scaledZoom_ != zoom_ || scaled_.isNull()) {
                const Qt::TransformationMode mode =
                    zoom_ < 1 ? Qt::SmoothTransformation : Qt::FastTransformation;
                scaled_ = QPixmap::fromImage(shown_.scaled(
                    QSize(std::max(1, int(std::lround(size.width()))), std::max(1, int(std::lround(size.height())))),
                    Qt::IgnoreAspectRatio, mode));
                scaledZoom_ = zoom_;
            }
            painter.drawPixmap(origin_, scaled_);
        } else {
            // Only the part in view, pixel for pixel enlarged.
            const QRectF visible = QRectF(rect()).intersected(QRectF(origin_, size));
            // The visible rectangle is mapped back to photo coordinates, so source and target
            // cover the same area.
            const Point a = toPhoto(visible.topLeft()), b = toPhoto(visible.bottomRight());
            painter.drawImage(visible, shown_, QRectF(a.x, a.y, b.x - a.x, b.y - a.y));
        }
        drawOverlay(painter);
    });
}

void PhotoCanvas::drawOverlay(QPainter& painter) const {
    if (!measurement_) return;
    const PhotoMeasurement& m = *measurement_;
    painter.setRenderHint(QPainter::Antialiasing);
    // Dereferences the joint, so it may only be called for one that is placed.
    auto w = [&](Joint j) { return toWidget(*at(m, j)); };
    auto has = [&](Joint j) { return at(m, j).has_value(); };

    // The segments of the body.
    painter.setPen(QPen(QColor(0, 200, 255), 2));
    const std::pair<Joint, Joint> segments[] = {
        {Joint::Shoulder, Joint::Elbow},   {Joint::Elbow, Joint::Wrist},
        {Joint::Wrist, Joint::Knuckles},   {Joint::Hip, Joint::Shoulder},
        {Joint::Shoulder, Joint::Ear},     {Joint::Hip, Joint::Knee},
        {Joint::Shoulder, Joint::OtherShoulder}, {Joint::Hip, Joint::OtherHip},
        {Joint::OtherShoulder, Joint::OtherHip},
    };
    for (const auto& [a, b] : segments)
        if (has(a) && has(b)) painter.drawLine(w(a), w(b));

    // The vertical reference, dashed.
    Vec up{0, -1};
    if (const auto& v = m.posture.vertical) {
        painter.setPen(QPen(QColor(255, 220, 0), 2, Qt::DashLine));
        painter.drawLine(toWidget(v->a), toWidget(v->b));
        // Points from the lower end to the upper one, whichever was set first: with a.y 400 and
        // b.y 100, b - a has y -300, which is up on the screen.
        up = v->a.y >= v->b.y ? v->b - v->a : v->a - v->b;
    }

    // The blur ellipse's outline.
    if (m.faceBlur == FaceBlur::Blurred && m.blur) {
        painter.setPen(QPen(Qt::white, 1, Qt::DashLine));
        painter.setBrush(Qt::NoBrush);
        painter.drawEllipse(toWidget(m.blur->centre), m.blur->radiusX * zoom_, m.blur->radiusY * zoom_);
    }

    // The angles.
    const posture::Angles angles = posture::measure(m.posture);
    // The labels show the values from posture::measure(); the vectors below only place the arcs.
    // Except for abduction, the blocks dereference their joints untested and so depend on an angle
    // being set only when its joints are.
    painter.setPen(QPen(QColor(255, 140, 0), 2));
    painter.setBrush(Qt::NoBrush);
    if (angles.trunkFlexion)
        drawAngle(painter, w(Joint::Hip), up, *at(m, Joint::Shoulder) - *at(m, Joint::Hip), 36,
                  degrees(*angles.trunkFlexion));
    // Measured from the trunk's line carried on past the shoulder, so an ear in line with hip and
    // shoulder gives an arc of zero. The elbow and wrist arcs are built the same way.
    if (angles.neckFlexion)
        drawAngle(painter, w(Joint::Shoulder), *at(m, Joint::Shoulder) - *at(m, Joint::Hip),
                  *at(m, Joint::Ear) - *at(m, Joint::Shoulder), 26, degrees(*angles.neckFlexion));
    if (angles.upperArmFlexion)
        drawAngle(painter, w(Joint::Shoulder), *at(m, Joint::Hip) - *at(m, Joint::Shoulder),
                  *at(m, Joint::Elbow) - *at(m, Joint::Shoulder), 40, degrees(*angles.upperArmFlexion));
    if (angles.upperArmAbduction && has(Joint::OtherShoulder) && has(Joint::OtherHip) && has(Joint::Hip)) {
        const Point s = *at(m, Joint::Shoulder), os = *at(m, Joint::OtherShoulder);
        const Point h = *at(m, Joint::Hip), oh = *at(m, Joint::OtherHip);
        // From the middle of the shoulders to the middle of the hips: shoulders at (100, 100) and
        // (200, 100) with hips at (110, 300) and (190, 300) give (0, 200).
        const Vec down{(h.x + oh.x - s.x - os.x) / 2, (h.y + oh.y - s.y - os.y) / 2};
        drawAngle(painter, w(Joint::Shoulder), down, *at(m, Joint::Elbow) - s, 40,
                  degrees(*angles.upperArmAbduction));
    }
    if (angles.elbowFlexion)
        drawAngle(painter, w(Joint::Elbow), *at(m, Joint::Elbow) - *at(m, Joint::Shoulder),
                  *at(m, Joint::Wrist) - *at(m, Joint::Elbow), 26, degrees(*angles.elbowFlexion));
    if (angles.wristFlexion)
        drawAngle(painter, w(Joint::Wrist), *at(m, Joint::Wrist) - *at(m, Joint::Elbow),
                  *at(m, Joint::Knuckles) - *at(m, Joint::Wrist), 22, degrees(*angles.wristFlexion));

    // The handles, the selected one ringed.
    for (int h = 0; h < kHandleCount; ++h) {
        const auto p = handlePosition(m, h);
        if (!p) continue;
        const QPointF c = toWidget(*p);
        const bool joint = h < posture::kJointCount;
        // The joint test comes first because flags are indexed by joint; the other handles have
        // none.
        if (joint && flagged_.test(std::size_t(h))) {
            // To be checked: a hollow, dashed red ring, larger than a placed point.
            painter.setPen(QPen(QColor(255, 40, 40), 2, Qt::DashLine));
            painter.setBrush(Qt::NoBrush);
            painter.drawEllipse(c, 7, 7);
        } else {
            painter.setPen(QPen(Qt::black, 1));
            painter.setBrush(joint ? QColor(0, 200, 255) : QColor(255, 220, 0));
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

// A left press on a handle only remembers it; on a free spot of the photo it places a point at
// once if placing_ is set. Everything else pans, including another button pressed over a handle.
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

// The right and bottom edges are excluded: in a photo 640 wide, 639.9 is inside and 640 is not.
bool PhotoCanvas::contains(Point p) const {
    return p.x >= 0 && p.y >= 0 && p.x < shown_.width() && p.y < shown_.height();
}

void PhotoCanvas::mouseMoveEvent(QMouseEvent* e) {
    ui::guarded([&] {
        // The distance counts from the press, so a slightly shaky click stays a click. Once
        // dragging_ is set, the threshold no longer applies.
        if (pressed_ >= 0 && dragging_ < 0 &&
            QLineF(pressedAt_, e->position()).length() >= QApplication::startDragDistance()) {
            dragging_ = pressed_;
            // Selection and dragStarted() come before the first draggedTo(), so a receiver can
            // prepare before the point changes.
            setSelected(dragging_);
            emit dragStarted(dragging_);
        }
        if (dragging_ >= 0) {
            Point p = toPhoto(e->position());
            // A drag may leave the photo, but the point stops at the last pixel.
            p.x = std::clamp(p.x, 0.0, double(shown_.width() - 1));
            p.y = std::clamp(p.y, 0.0, double(shown_.height() - 1));
            emit draggedTo(dragging_, p);
        } else if (panning_) {
            origin_ += e->position() - lastMouse_;
            clampPan();
            update();
        }
        // Panning adds the movement since the previous event, so this must follow its use above.
        lastMouse_ = e->position();
    });
}

void PhotoCanvas::mouseReleaseEvent(QMouseEvent* e) {
    ui::guarded([&] {
        panning_ = false;
        // Both states are cleared before any signal goes out, so a receiver finds no press or drag
        // still under way.
        const int pressed = std::exchange(pressed_, -1);
        if (dragging_ < 0) {
            if (pressed < 0) return;
            const Point p = toPhoto(e->position());
            if (placing_ && contains(p)) emit clickedAt(p);
            else setSelected(pressed);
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
        // One step for each event, whatever the size of delta, keeping the point under the pointer
        // in place.
        setZoom(delta > 0 ? zoom_ * kZoomStep : zoom_ / kZoomStep, e->position());
        e->accept();
    });
}

void PhotoCanvas::keyPressEvent(QKeyEvent* e) {
    const int step = e->modifiers() & Qt::ShiftModifier ? 10 : 1;
    switch (e->key()) {
    case Qt::Key_Left: ui::guarded([&] { emit nudged(-step, 0); }); return;
    case Qt::Key_Right: ui::guarded([&] { emit nudged(step, 0); }); return;
    case Qt::Key_Up: ui::guarded([&] { emit nudged(0, -step); }); return;
    case Qt::Key_Down: ui::guarded([&] { emit nudged(0, step); }); return;
    case Qt::Key_Return:
    case Qt::Key_Enter: ui::guarded([&] { emit placeAtCentre(); }); return;
    // Keys not used here go to the base class, which lets the parent widget have them.
    default: QWidget::keyPressEvent(e);
    }
}

}  // namespace kintora
