// A clip opened in the photo window, without widgets: its frames decoded on a
// worker thread through the video module (video/video.h, loaded the first time a
// clip is opened), the frame shown and its time, and the clip's SHA-256 computed
// on a worker of its own. The frame shown is the window's view, never the
// document's: the document changes only when a frame is used as the photo.
//
// One request at a time: a newer one (a seek while scrubbing) supersedes the one
// waiting, and only the last one's frame is shown. A request is a time, never a
// step counted from what the worker last decoded, so that a superseded request
// leaves nothing behind.
#pragma once

#include <QImage>
#include <QObject>
#include <QString>
#include <memory>
#include <optional>

#include "measurement/job_thread.h"
#include "video/video.h"

namespace kintora {

// Why a clip cannot be shown, in the program's language.
QString videoErrorText(video::Error error, FileFailure fileFailure);

class VideoClip : public QObject {
    Q_OBJECT
public:
    explicit VideoClip(QObject* parent = nullptr);
    ~VideoClip() override;

    // Opens the clip at `path` on the worker, in place of the one open; its first
    // frame is shown once decoded (opened()), or its error reported (failed()),
    // the clip open before staying open then.
    void open(const QString& path);
    // Closes the clip: nothing is shown.
    void close();

    bool isOpen() const { return reader_ != nullptr; }
    // Whether a clip is being opened or a frame decoded.
    bool busy() const { return thread_.busy(); }
    const QString& path() const { return path_; }
    const video::Info& info() const { return info_; }
    // The frame shown and its time; a null image while no clip is open.
    const QImage& frame() const { return frame_; }
    double time() const { return time_; }
    // The clip's SHA-256 in hexadecimal and its size, once computed.
    const std::optional<QString>& sha256() const { return sha256_; }
    qint64 size() const { return size_; }

    // Shows the frame at `time` (the greatest time at or before it).
    void seek(double time);
    // Shows the frame after the one shown, or the one before.
    void stepForward();
    void stepBack();

signals:
    void opened();
    // A clip could not be opened (`opening`), or a frame of the one open not
    // decoded: `message` says why.
    void failed(const QString& message, bool opening);
    // Another frame is shown.
    void frameShown();
    // The clip's SHA-256 has been computed.
    void hashed();

private:
    struct Reader;
    struct Job {
        enum class Kind { Open, Seek, After } kind = Kind::Open;
        QString path;
        double time = 0;
        std::shared_ptr<Reader> reader;
    };
    struct Outcome {
        Job::Kind kind = Job::Kind::Open;
        std::shared_ptr<Reader> reader;  // with Kind::Open
        QImage frame;
        double time = 0;
        QString error;
    };
    struct HashJob {
        QString path;
    };
    struct HashOutcome {
        QString path;
        std::optional<QString> sha256;
        qint64 size = 0;
    };
    static Outcome work(Job& job) noexcept;
    static HashOutcome hash(HashJob& job) noexcept;
    void take(Outcome& outcome);

    QString path_;
    QString opening_;
    // A clip is being opened: no frame is asked for meanwhile.
    bool openPending_ = false;
    std::shared_ptr<Reader> reader_;
    video::Info info_;
    QImage frame_;
    double time_ = 0;
    std::optional<QString> sha256_;
    qint64 size_ = 0;
    JobThread<HashJob, HashOutcome> hashThread_;
    // Last, so that it is destroyed (and its worker joined) first.
    JobThread<Job, Outcome> thread_;
};

}  // namespace kintora
