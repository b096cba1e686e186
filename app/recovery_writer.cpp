/*
 * Carries out the copy's writes and removals one at a time on the writer's thread. run() takes the
 * pending job under the mutex and works with it released, so callers do not wait for the disk; a
 * write's outcome goes to done_.
 */
#include "app/recovery_writer.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include "files/whole_file.h"

namespace kintora::app {

namespace {

constexpr QFileDevice::Permissions kOwnerOnlyFolder =
    QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner;

}  // namespace

void RecoveryWriter::run() {
    for (;;) {
        Job job;
        {
            std::unique_lock guard(mutex_);
            wake_.wait(guard, [this] { return stopping_ || pending_.has_value(); });
            // Stopping wins over a pending job, which is dropped.
            if (stopping_) return;
            job = std::move(*pending_);
            pending_.reset();
        }
        if (job.remove) {
            QFile::remove(copyPath_);
            continue;
        }
        QString reason = prepare();
        if (reason.isEmpty())
            reason = files::writeWholeFile(copyPath_, job.bytes, /*ownerOnly=*/true);
        done_(job.serial, reason.isEmpty(), reason);
    }
}

QString RecoveryWriter::prepare() {
    if (!QDir().mkpath(folder_)) return QStringLiteral("cannot make the folder");
    if (!QFile::setPermissions(folder_, kOwnerOnlyFolder))
        return QStringLiteral("cannot make the folder private");
    if (lock_ && QFileInfo::exists(lockPath_)) return {};
    // The old lock is released first, as letting go of a QLockFile removes its file and would
    // otherwise take away the new one.
    lock_.reset();
    auto lock = std::make_unique<QLockFile>(lockPath_);
    if (!lock->tryLock(0)) return QStringLiteral("cannot lock the copy");
    lock_ = std::move(lock);
    return {};
}

}  // namespace kintora::app
