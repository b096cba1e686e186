// Reading a photo file off the GUI thread: the file is read and decoded
// (readPhotoFile()) on a worker thread of this object's own, and the outcome
// comes back on the thread the object lives in. One read at a time: a new one
// supersedes the one under way, whose outcome is then never delivered;
// destroying the object drops what is waiting and waits for the read under way
// to end (a read cannot be stopped halfway, and is short).
#pragma once

#include <QObject>
#include <QString>
#include <functional>
#include <utility>

#include "measurement/job_thread.h"
#include "measurement/photo_measurement.h"

namespace kintora {

class PhotoLoader : public QObject {
    Q_OBJECT
public:
    using ReadFunction = std::function<PhotoRead(const QString& path)>;

    explicit PhotoLoader(QObject* parent = nullptr);
    // Drops the read waiting, if any, and waits for the worker to end.
    ~PhotoLoader() override;

    // Reads with `read` in place of readPhotoFile() (for tests: a read that
    // waits for them); an empty function restores readPhotoFile().
    void setReadFunction(ReadFunction read) { read_ = std::move(read); }

    // Starts reading the photo at `path`, superseding the read under way.
    void start(const QString& path);
    // Stops waiting for the read under way: its outcome is never delivered, and
    // a read not begun yet is dropped.
    void cancel();
    // Whether a read has been started and has neither been delivered nor
    // cancelled.
    bool busy() const { return thread_.busy(); }

signals:
    // A read ended (not superseded nor cancelled), on this object's thread.
    void finished(const kintora::PhotoRead& read);

private:
    struct Job {
        QString path;
        ReadFunction read;
    };

    static PhotoRead work(Job& job) noexcept;

    ReadFunction read_;
    // Last, so that it is destroyed (and its worker joined) first.
    JobThread<Job, PhotoRead> thread_;
};

}  // namespace kintora
