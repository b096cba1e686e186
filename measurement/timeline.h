// The strip under a clip's frame: the grand score of each side over the clip in
// the action levels' colours (a row a side analysed), how far the analysis has
// gone, a cursor at the frame shown, and marks at the worst posture and at the
// posture held longest. A click or a drag asks for the frame at that time; the
// keys ask for a frame, a second or the next change of score either way.
#pragma once

#include <QWidget>
#include <map>
#include <optional>

#include "core/cycle_summary.h"
#include "core/posture_lists.h"

namespace kintora {

class Timeline : public QWidget {
    Q_OBJECT
public:
    explicit Timeline(QWidget* parent = nullptr);

    // The clip's length in seconds (the strip's width stands for it).
    void setDuration(double seconds);
    double duration() const { return duration_; }
    // The timeline of each side analysed; none before an analysis.
    void setSides(const std::map<Side, cycle::SideSummary>& sides);
    const std::map<Side, cycle::SideSummary>& sides() const { return sides_; }
    // The analysis has reached this time (none while none runs).
    void setAnalysedUpTo(std::optional<double> time);
    // The time of the frame shown.
    void setCursorTime(double time);
    double cursorTime() const { return cursor_; }
    // The start of the next (or, with `forward` false, the previous) stretch of
    // another score on any side from `time`; none without one.
    std::optional<double> nextChange(double time, bool forward) const;

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

signals:
    // The frame at this time is asked for (a click, a drag, a second, a change).
    void seekRequested(double time);
    // The frame after (1) or before (-1) the one shown is asked for.
    void stepRequested(int step);

protected:
    void paintEvent(QPaintEvent* e) override;
    void mousePressEvent(QMouseEvent* e) override;
    void mouseMoveEvent(QMouseEvent* e) override;
    void keyPressEvent(QKeyEvent* e) override;

private:
    // The row names' room at the left, none before an analysis.
    int labelWidth() const;
    static QString sideName(Side side);
    QRectF strip() const;
    double timeAt(double x) const;
    double xAt(double time) const;

    double duration_ = 0;
    double cursor_ = 0;
    std::optional<double> analysedUpTo_;
    std::map<Side, cycle::SideSummary> sides_;
};

}  // namespace kintora
