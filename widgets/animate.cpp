/*
 * Decodes a whole clip into images up front, then plays it by moving an index over them. open()
 * fills frames_ and sets the timer's interval; play() sets the range and starts the timer; a tick
 * goes through advance() to showFrame(), which asks for the repaint that paintEvent() draws.
 * Positions are 0-based in the fields and 1-based in play() and frameChanged().
 */
#include "widgets/animate.h"

#include <QDir>
#include <QFile>
#include <QPainter>

#include "media/avi_clip.h"

using kintora::media::AviClip;
using kintora::media::AviError;

namespace kintora::ui {

namespace {
// Decoded frames are kept for the control's life; refuse clips whose frames
// together would take more than this. With the clip's own limit on its file, a
// clip, however made, takes a bounded amount of memory.
constexpr std::size_t kMaxDecodedBytes = std::size_t{32} << 20;
}  // namespace

Animate::Animate(QWidget* parent) : QWidget(parent) {
    setAccessibleName(tr("Animación"));
    setAccessibleDescription(tr("Clip de vídeo animado"));
    timer_.setTimerType(Qt::PreciseTimer);
    connect(&timer_, &QTimer::timeout, this, [this] { advance(); });
}

void Animate::open(const QString& fileName) {
    stop();
    // Emptied before the file is read, so a throw further down leaves no frames of the old clip.
    frames_.clear();
    current_ = 0;
    update();

    const QString path = QDir::current().absoluteFilePath(fileName);
    const AviClip clip = AviClip::open(QFile::encodeName(path).toStdString());
    // Four bytes per RGB32 pixel: 60 × 45 pixels take 10,800 bytes, and 30 such frames 324,000.
    const std::size_t frameBytes = std::size_t(clip.width()) * std::size_t(clip.height()) * 4;
    if (frameBytes * std::size_t(clip.frameCount()) > kMaxDecodedBytes) throw AviError();

    std::vector<QImage> frames;
    frames.reserve(std::size_t(clip.frameCount()));
    for (auto d = clip.decoder(); !d.atEnd();) {
        const kintora::media::Pixels& px = d.next();
        QImage image(clip.width(), clip.height(), QImage::Format_RGB32);
        for (int y = 0; y < clip.height(); ++y)
            std::copy_n(px.data() + std::size_t(y) * std::size_t(clip.width()), clip.width(),
                        reinterpret_cast<std::uint32_t*>(image.scanLine(y)));
        frames.push_back(std::move(image));
    }
    frames_ = std::move(frames);
    // Rounds to the nearest millisecond: 66667 gives 67.
    const auto ms = (clip.microsecondsPerFrame() + 500) / 1000;
    timer_.setInterval(int(ms));
    update();
}

void Animate::play(int fromFrame, int toFrame, int repeat) {
    // With no clip open frameCount() is 0, so this refuses every range. A refused range leaves the
    // current run playing.
    if (fromFrame < 1 || toFrame < fromFrame || toFrame > frameCount()) throw AviError();
    stop();
    from_ = fromFrame - 1;
    to_ = toFrame - 1;
    repeat_ = repeat;
    loops_ = 0;
    showFrame(from_);
    timer_.start();
}

void Animate::stop() {
    // stopped() is emitted only when a run was really under way.
    if (!timer_.isActive()) return;
    timer_.stop();
    emit stopped();
}

const QImage& Animate::currentImage() const {
    static const QImage none;
    return frames_.empty() ? none : frames_[std::size_t(current_)];
}

void Animate::advance() {
    if (current_ < to_) {
        showFrame(current_ + 1);
        return;
    }
    // Reached one tick after the last frame appeared, so that frame gets its full interval. Frames
    // 1 to 3 played twice stop on the sixth tick.
    ++loops_;
    if (repeat_ > 0 && loops_ >= repeat_) {
        stop();  // stays on the range's last frame
        return;
    }
    showFrame(from_);
}

void Animate::showFrame(int index) {
    current_ = index;
    update();
    emit frameChanged(index + 1);
}

void Animate::paintEvent(QPaintEvent*) {
    if (frames_.empty()) return;
    // Drawn unscaled, centred in the control.
    const QImage& image = frames_[std::size_t(current_)];
    QPainter p(this);
    p.drawImage(QPoint((width() - image.width()) / 2, (height() - image.height()) / 2), image);
}

}  // namespace kintora::ui
