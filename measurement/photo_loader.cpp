#include "measurement/photo_loader.h"

#include <exception>
#include <utility>

#include <QDir>

namespace kintora {

PhotoLoader::PhotoLoader(QObject* parent) : QObject(parent) {}

PhotoLoader::~PhotoLoader() {
    {
        std::lock_guard lock(mutex_);
        stopping_ = true;
        pending_.reset();
    }
    wake_.notify_all();
    if (worker_.joinable()) worker_.join();
}

void PhotoLoader::start(const QString& path) {
    Job job;
    job.ticket = ++lastTicket_;
    job.path = path;
    job.read = read_;
    {
        std::lock_guard lock(mutex_);
        // A read still waiting is replaced: nobody waits for it any more.
        pending_ = std::move(job);
        // The worker is made with the first read, never before.
        if (!worker_.joinable()) worker_ = std::thread([this] { run(); });
    }
    wake_.notify_all();
    current_ = lastTicket_;
}

void PhotoLoader::cancel() {
    {
        std::lock_guard lock(mutex_);
        pending_.reset();
    }
    current_ = 0;
}

void PhotoLoader::run() {
    std::unique_lock lock(mutex_);
    for (;;) {
        wake_.wait(lock, [this] { return stopping_ || pending_.has_value(); });
        if (stopping_) return;
        Job job = std::move(*pending_);
        pending_.reset();
        lock.unlock();
        PhotoRead read = work(job);
        lock.lock();
        // A read superseded while it ran is not worth delivering.
        if (!stopping_ && !pending_) {
            // Delivered on this object's thread; an event posted to an object
            // being destroyed is dropped with it (the destructor waits for this
            // thread first).
            QMetaObject::invokeMethod(
                this, [this, ticket = job.ticket, read = std::move(read)] { deliver(ticket, read); },
                Qt::QueuedConnection);
        }
    }
}

PhotoRead PhotoLoader::work(const Job& job) {
    try {
        return job.read ? job.read(job.path) : readPhotoFile(job.path);
    } catch (const std::exception& e) {
        return {{},
                tr("No se puede abrir la foto «%1»: %2.")
                    .arg(QDir::toNativeSeparators(job.path), QString::fromLocal8Bit(e.what()))};
    } catch (...) {
        return {{}, tr("No se puede abrir la foto «%1».").arg(QDir::toNativeSeparators(job.path))};
    }
}

void PhotoLoader::deliver(std::uint64_t ticket, const PhotoRead& read) {
    // An outcome nobody waits for any more (cancelled, or another read started
    // since) is dropped.
    if (ticket != current_) return;
    current_ = 0;
    emit finished(read);
}

}  // namespace kintora
