// An animation control: opens an AVI clip and plays a range of its frames at the
// clip's own rate, on a timer, whether or not its window is showing.
#pragma once

#include <QImage>
#include <QString>
#include <QTimer>
#include <QWidget>
#include <vector>

namespace kintora::ui {

class Animate : public QWidget {
    Q_OBJECT
public:
    explicit Animate(QWidget* parent = nullptr);

    // Opens a clip (a name without a directory is looked up in the working
    // directory) and decodes all its frames once; shows the first frame.
    // Throws std::runtime_error("Cannot open AVI") when the clip cannot be opened
    // or played; the control is then left empty.
    void open(const QString& fileName);

    // Plays frames fromFrame..toFrame (1-based, inclusive) `repeat` times;
    // repeat <= 0 plays them in an endless loop. Throws std::runtime_error("Cannot
    // open AVI") when no clip is open or the range is not within the clip.
    void play(int fromFrame, int toFrame, int repeat);
    void stop();

    bool isOpen() const { return !frames_.empty(); }
    bool isPlaying() const { return timer_.isActive(); }
    int frameCount() const { return int(frames_.size()); }
    int currentFrame() const { return current_ + 1; }        // 1-based
    int frameInterval() const { return timer_.interval(); }  // milliseconds
    int completedLoops() const { return loops_; }
    const QImage& currentImage() const;

signals:
    void frameChanged(int frame);  // 1-based
    void stopped();

protected:
    void paintEvent(QPaintEvent* e) override;

private:
    void advance();
    void showFrame(int index);

    std::vector<QImage> frames_;
    QTimer timer_;
    int current_ = 0;
    int from_ = 0, to_ = 0;
    int repeat_ = 0, loops_ = 0;
};

}  // namespace kintora::ui
