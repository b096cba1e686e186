#include "measurement/timeline.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <algorithm>
#include <cmath>

#include "core/action_level.h"
#include "widgets/level_colours.h"

namespace kintora {

namespace {

constexpr int kRowHeight = 16;
constexpr int kMargin = 6;
// Changes closer than this to the time asked from are the frame's own.
constexpr double kSameTime = 0.0005;

QColor colourOf(int grand) {
    if (grand < 1) return QColor(220, 220, 220);
    const auto level = actionLevel(grand);
    const ui::LevelLook* look = level ? ui::levelLook(*level) : nullptr;
    return look ? QColor(look->colour) : QColor(220, 220, 220);
}

}  // namespace

Timeline::Timeline(QWidget* parent) : QWidget(parent) {
    setFocusPolicy(Qt::StrongFocus);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
}

void Timeline::setDuration(double seconds) {
    duration_ = std::isfinite(seconds) && seconds > 0 ? seconds : 0;
    update();
}

void Timeline::setSides(const std::map<Side, cycle::SideSummary>& sides) {
    sides_ = sides;
    updateGeometry();
    update();
}

void Timeline::setAnalysedUpTo(std::optional<double> time) {
    analysedUpTo_ = time;
    update();
}

void Timeline::setCursorTime(double time) {
    cursor_ = time;
    update();
}

std::optional<double> Timeline::nextChange(double time, bool forward) const {
    std::optional<double> best;
    for (const auto& [side, summary] : sides_)
        for (std::size_t i = 1; i < summary.runs.size(); ++i) {
            const double start = summary.runs[i].period.start;
            if (forward && start > time + kSameTime && (!best || start < *best)) best = start;
            if (!forward && start < time - kSameTime && (!best || start > *best)) best = start;
        }
    // Back from inside the first stretch: its start.
    if (!forward && !best) {
        for (const auto& [side, summary] : sides_)
            if (!summary.runs.empty() && summary.runs.front().period.start < time - kSameTime)
                best = summary.runs.front().period.start;
    }
    return best;
}

QSize Timeline::sizeHint() const {
    const int rows = std::max<int>(1, int(sides_.size()));
    return {400, rows * kRowHeight + 2 * kMargin + 8};
}

QSize Timeline::minimumSizeHint() const { return {120, sizeHint().height()}; }

int Timeline::labelWidth() const {
    if (sides_.empty()) return 0;
    const QFontMetrics metrics(font());
    return std::max(metrics.horizontalAdvance(sideName(Side::Right)),
                    metrics.horizontalAdvance(sideName(Side::Left))) +
           kMargin;
}

QString Timeline::sideName(Side side) {
    return side == Side::Left ? tr("Izquierdo") : tr("Derecho");
}

QRectF Timeline::strip() const {
    const int left = kMargin + labelWidth();
    return QRectF(left, kMargin, std::max(1, width() - left - kMargin), height() - 2 * kMargin - 8);
}

double Timeline::timeAt(double x) const {
    const QRectF s = strip();
    return std::clamp((x - s.left()) / s.width(), 0.0, 1.0) * duration_;
}

double Timeline::xAt(double time) const {
    const QRectF s = strip();
    return duration_ > 0 ? s.left() + std::clamp(time / duration_, 0.0, 1.0) * s.width() : s.left();
}

void Timeline::paintEvent(QPaintEvent*) {
    QPainter p(this);
    const QRectF s = strip();
    p.fillRect(s, palette().base());
    if (analysedUpTo_)
        p.fillRect(QRectF(s.left(), s.top(), xAt(*analysedUpTo_) - s.left(), s.height()),
                   QColor(190, 200, 230));
    const int rows = std::max<int>(1, int(sides_.size()));
    const double rowHeight = s.height() / rows;
    int row = 0;
    for (const auto& [side, summary] : sides_) {
        const double top = s.top() + row * rowHeight;
        p.setPen(palette().color(QPalette::WindowText));
        p.drawText(QRectF(kMargin, top, s.left() - kMargin, rowHeight), Qt::AlignVCenter,
                   sideName(side));
        for (const cycle::Run& run : summary.runs) {
            const double x0 = xAt(run.period.start), x1 = xAt(run.period.end);
            p.fillRect(QRectF(x0, top, std::max(1.0, x1 - x0), rowHeight - 1), colourOf(run.grand));
        }
        // The worst posture: a triangle above the row; the posture held longest:
        // a bracket under it.
        p.setPen(QPen(Qt::black, 1));
        if (summary.worst) {
            const double x = xAt(summary.worst->time);
            QPainterPath tri;
            tri.moveTo(x - 4, top);
            tri.lineTo(x + 4, top);
            tri.lineTo(x, top + 6);
            tri.closeSubpath();
            p.fillPath(tri, Qt::black);
        }
        if (summary.longestHeld) {
            const double x0 = xAt(summary.longestHeld->start), x1 = xAt(summary.longestHeld->end);
            const double y = top + rowHeight - 2;
            p.drawLine(QPointF(x0, y), QPointF(x1, y));
            p.drawLine(QPointF(x0, y - 4), QPointF(x0, y));
            p.drawLine(QPointF(x1, y - 4), QPointF(x1, y));
        }
        ++row;
    }
    p.setPen(palette().color(QPalette::Mid));
    p.drawRect(s);
    const double x = xAt(cursor_);
    p.setPen(QPen(palette().color(QPalette::Text), 2));
    p.drawLine(QPointF(x, s.top() - 3), QPointF(x, s.bottom() + 6));
    if (hasFocus()) {
        p.setPen(QPen(palette().color(QPalette::Highlight), 1, Qt::DotLine));
        p.drawRect(rect().adjusted(0, 0, -1, -1));
    }
}

void Timeline::mousePressEvent(QMouseEvent* e) {
    if (e->button() != Qt::LeftButton || duration_ <= 0) return;
    setFocus();
    emit seekRequested(timeAt(e->position().x()));
}

void Timeline::mouseMoveEvent(QMouseEvent* e) {
    if (!(e->buttons() & Qt::LeftButton) || duration_ <= 0) return;
    emit seekRequested(timeAt(e->position().x()));
}

void Timeline::keyPressEvent(QKeyEvent* e) {
    const bool shift = e->modifiers() & Qt::ShiftModifier;
    const bool ctrl = e->modifiers() & Qt::ControlModifier;
    int direction = 0;
    switch (e->key()) {
        case Qt::Key_Right:
            direction = 1;
            break;
        case Qt::Key_Left:
            direction = -1;
            break;
        case Qt::Key_PageDown:
            emit seekRequested(std::min(duration_, cursor_ + 1));
            return;
        case Qt::Key_PageUp:
            emit seekRequested(std::max(0.0, cursor_ - 1));
            return;
        case Qt::Key_Home:
            emit seekRequested(0);
            return;
        case Qt::Key_End:
            emit seekRequested(duration_);
            return;
        default:
            QWidget::keyPressEvent(e);
            return;
    }
    if (ctrl) {
        if (const auto t = nextChange(cursor_, direction > 0)) emit seekRequested(*t);
    } else if (shift) {
        emit seekRequested(std::clamp(cursor_ + direction, 0.0, std::max(duration_, 0.0)));
    } else {
        emit stepRequested(direction);
    }
}

}  // namespace kintora
