// The photo with the points, lines and angles drawn over it: zoom, pan, and the
// handles a person grabs. It shows a measurement and reports what the mouse and
// keys do; the photo window decides what becomes of it.
#pragma once

#include <QPixmap>
#include <QPointF>
#include <QWidget>
#include <bitset>
#include <optional>

#include "record/photo_state.h"

namespace kintora {

// The handles on the photo: the joints (numbered as posture::Joint), the two ends
// of the vertical reference, and the blur ellipse's centre and its two radii.
enum class Handle {
    VerticalA = posture::kJointCount,
    VerticalB,
    BlurCentre,
    BlurSide,    // on the ellipse, to its right: the horizontal radius
    BlurBottom,  // on the ellipse, below it: the vertical radius
};
inline constexpr int kHandleCount = posture::kJointCount + 5;
inline int handleOf(posture::Joint j) { return static_cast<int>(j); }

// Where handle `h` is on the photo, if it is there.
std::optional<posture::Point> handlePosition(const record::PhotoState& m, int h);
// `m` with handle `h` moved to `p` (an ellipse radius follows its handle).
void moveHandle(record::PhotoState& m, int h, posture::Point p);

class PhotoCanvas : public QWidget {
    Q_OBJECT
public:
    explicit PhotoCanvas(QWidget* parent = nullptr);

    // What to show: the measurement (read at every paint; it must outlive the
    // canvas or be replaced) and its photo as shown (blurred where chosen).
    void display(const record::PhotoState* measurement, const QImage& shownPhoto);
    // The shown photo changed (a new blur); the points are read at every paint.
    void setShownPhoto(const QImage& shownPhoto);

    // The zoom: screen pixels per photo pixel. Fitting is the default, and the
    // zoom follows the window's size until the evaluator zooms.
    double zoom() const { return zoom_; }
    void zoomIn();
    void zoomOut();
    void fitToWindow();
    bool fitting() const { return fitting_; }

    int selected() const { return selected_; }
    void setSelected(int handle);

    // Between the photo's pixels and the widget's.
    QPointF toWidget(posture::Point p) const;
    posture::Point toPhoto(QPointF p) const;
    // The photo's point at the middle of what is shown.
    posture::Point centreOfView() const;
    // The part of the canvas the photo covers; empty without a photo.
    QRect photoOnView() const;

    // Whether a click where no handle is places a point (else it pans).
    void setPlacing(bool placing) { placing_ = placing; }

    // The joints the evaluator is asked to check: drawn hollow, in another colour.
    using Flags = std::bitset<posture::kJointCount>;
    void setFlagged(Flags flagged);
    Flags flagged() const { return flagged_; }

signals:
    // A click where no handle is, while placing: the window places the point it
    // asked for.
    void clickedAt(kintora::posture::Point p);
    // A handle grabbed, dragged to a point, and let go.
    void dragStarted(int handle);
    void draggedTo(int handle, kintora::posture::Point p);
    void dragFinished(int handle);
    // An arrow key: move the selected handle by (dx, dy) photo pixels.
    void nudged(int dx, int dy);
    // Space with the mouse pointer over the photo: bring the selected handle (or
    // the point asked for) to the photo's point `p` under the pointer.
    void toPointer(kintora::posture::Point p);
    // Enter: place the asked-for point where the view's middle is.
    void placeAtCentre();
    void selectedChanged(int handle);
    void zoomChanged();

protected:
    void paintEvent(QPaintEvent* e) override;
    void resizeEvent(QResizeEvent* e) override;
    void mousePressEvent(QMouseEvent* e) override;
    void mouseMoveEvent(QMouseEvent* e) override;
    void mouseReleaseEvent(QMouseEvent* e) override;
    void wheelEvent(QWheelEvent* e) override;
    void keyPressEvent(QKeyEvent* e) override;

private:
    // The handle within reach of a widget point, or -1.
    int handleAt(QPointF p) const;
    // Selects the next handle (`step` 1) or the previous one (-1) after the
    // selected one, going round: every joint, placed or not, and the other
    // handles on the photo.
    void selectAnother(int step);
    void setZoom(double zoom, QPointF anchor);
    void clampPan();
    double fitZoom() const;
    bool contains(posture::Point p) const;
    void drawOverlay(QPainter& painter) const;
    void drawFocusRing(QPainter& painter) const;

    const record::PhotoState* measurement_ = nullptr;
    QImage shown_;
    // The shown photo at the current zoom, made once per zoom and photo.
    mutable QPixmap scaled_;
    mutable double scaledZoom_ = 0;
    double zoom_ = 1;
    bool fitting_ = true;
    // Where the photo's top left corner is in the widget.
    QPointF origin_;
    int selected_ = -1;
    // The handle under the mouse when its button went down, and where that was.
    int pressed_ = -1;
    QPointF pressedAt_;
    int dragging_ = -1;
    bool panning_ = false;
    bool placing_ = false;
    Flags flagged_;
    QPointF lastMouse_;
};

}  // namespace kintora
