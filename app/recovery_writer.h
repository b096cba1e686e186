// The thread that writes and removes one instance's recovery copy. A write ends
// by syncing the file to the disk, which can take long on a busy disk, and the
// windows must not wait for it. What to write and when is the recovery policy's
// (app/recovery.h); this only carries it out.
#pragma once

#include <QByteArray>
#include <QLockFile>
#include <QString>
#include <condition_variable>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <thread>

namespace kintora::app {

// Writes and removes this instance's copy on a thread of its own. It holds one
// job at most: a newer job replaces one not yet started, so the copy always ends
// as the last job says.
class RecoveryWriter {
public:
    using Done = std::function<void(quint64 serial, bool ok, const QString& reason)>;

    RecoveryWriter(QString folder, QString copyPath, QString lockPath, Done done)
        : folder_(std::move(folder)),
          copyPath_(std::move(copyPath)),
          lockPath_(std::move(lockPath)),
          done_(std::move(done)) {}
    ~RecoveryWriter() { stop(); }

    quint64 write(QByteArray bytes) { return post(Job{false, std::move(bytes)}); }
    void remove() { post(Job{true, {}}); }

    // Drops a job not yet started, waits for one under way, and ends the thread.
    void stop() {
        {
            std::lock_guard guard(mutex_);
            stopping_ = true;
            pending_.reset();
        }
        wake_.notify_all();
        if (thread_.joinable()) thread_.join();
    }

private:
    struct Job {
        bool remove;
        QByteArray bytes;
        quint64 serial = 0;
    };

    quint64 post(Job job) {
        std::lock_guard guard(mutex_);
        if (stopping_) return 0;
        job.serial = ++serial_;
        pending_ = std::move(job);
        if (!thread_.joinable()) thread_ = std::thread([this] { run(); });
        wake_.notify_all();
        return serial_;
    }

    void run();
    // The folder, the user's alone, and this instance's lock in it; both made
    // again when the folder has gone since.
    QString prepare();

    const QString folder_, copyPath_, lockPath_;
    const Done done_;
    std::mutex mutex_;
    std::condition_variable wake_;
    std::optional<Job> pending_;
    bool stopping_ = false;
    quint64 serial_ = 0;
    std::thread thread_;
    std::unique_ptr<QLockFile> lock_;  // the writer thread's, until it has ended
};

}  // namespace kintora::app
