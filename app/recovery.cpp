/*
 * Decides when the open record is copied to the recovery folder and when that copy goes. A
 * changed() signal reaches follow(), which starts delay_ for a modified record, or cancels pending
 * work and has the copy removed for an unmodified one. The timer calls writeNow(), which hands the
 * serialised record to the writer; the outcome returns by a queued call to finished(), which
 * updates the menu line and starts retry_ after a failure.
 */
#include "app/recovery.h"

#include <QAction>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLockFile>
#include <QMenu>
#include <QRandomGenerator>
#include <QStandardPaths>
#include <cstdio>
#include <optional>

#include "app/checklist.h"
#include "app/recovery_writer.h"
#include "record/document.h"
#include "record/record_file.h"
#include "widgets/error_report.h"

namespace kintora::app {

namespace {

const QString kCopySuffix = QString::fromLatin1(Recovery::kCopyFileSuffix);
const QString kLockSuffix = QString::fromLatin1(Recovery::kLockFileSuffix);

}  // namespace

// -- The copy file -----------------------------------------------------------

QByteArray recoveryCopyBytes(const RecoveryCopy& copy) {
    const record::RecoveryNote note{copy.recordPath, copy.writtenAt};
    return record::toJson(copy.record, std::nullopt, &note);
}

RecoveryCopy readRecoveryCopy(const QString& path) {
    RecoveryCopy copy;
    std::optional<record::RecoveryNote> note;
    copy.record = record::load(path, &note);
    if (note) {
        copy.recordPath = note->recordPath;
        copy.writtenAt = note->writtenAt;
    }
    // Covers a note without a valid time as well as a missing note, since the copies are sorted
    // and described by this time.
    if (!copy.writtenAt.isValid()) copy.writtenAt = QFileInfo(path).lastModified();
    return copy;
}

// -- Recovery -----------------------------------------------------------------

Recovery::Recovery(record::Document* document, TFormPpal* checklist,
                   std::function<bool()> askToSave, RecoveryDelays delays, QObject* parent)
    : QObject(parent),
      document_(document),
      checklist_(checklist),
      askToSave_(std::move(askToSave)),
      folder_(folder()) {
    // Process 4321 with the random value 0xbeef gives "4321-0000beef". The random part keeps apart
    // two instances that were given the same process number at different times.
    id_ = QStringLiteral("%1-%2")
              .arg(QCoreApplication::applicationPid())
              .arg(QRandomGenerator::global()->generate(), 8, 16, QLatin1Char('0'));
    copyPath_ = QDir(folder_).filePath(id_ + kCopySuffix);

    if (checklist) {
        separator_ = checklist->Evaluacion1->addSeparator();
        separator_->setVisible(false);
        unavailable_ = checklist->Evaluacion1->addAction(tr("Copia de recuperación no disponible"));
        unavailable_->setObjectName(QStringLiteral("RecoveryUnavailable"));
        unavailable_->setEnabled(false);
        unavailable_->setVisible(false);
    }

    delay_.setSingleShot(true);
    delay_.setInterval(delays.writeMs);
    retry_.setSingleShot(true);
    retry_.setInterval(delays.retryMs);
    connect(&delay_, &QTimer::timeout, this, &Recovery::writeNow);
    connect(&retry_, &QTimer::timeout, this, [this] {
        // Without this, writeNow() would skip a record whose revision has already been queued.
        haveQueued_ = false;
        writeNow();
    });
    connect(document, &record::Document::changed, this, &Recovery::follow);
}

Recovery::~Recovery() {
    // Whatever the writer still had to do, the copy goes: a removal it had not
    // started yet is dropped with the rest.
    if (writer_) {
        // Stopped before the removal, so that a write still to come does not put the copy back.
        writer_->stop();
        QFile::remove(copyPath_);
    }
    dropAdopted();
    // The writer owns the copy's lock, so it goes last: an unlocked copy still on disk could be
    // taken by another instance as left behind.
    writer_.reset();
}

QString Recovery::folder() {
    return QDir(QStandardPaths::writableLocation(QStandardPaths::AppLocalDataLocation))
        .filePath(QStringLiteral("recovery"));
}

void Recovery::follow() {
    if (document_->isModified()) {
        // Not restarted by later changes: the copy is never more than the delay
        // (and a write) behind.
        if (!delay_.isActive()) delay_.start();
        return;
    }
    delay_.stop();
    retry_.stop();
    haveQueued_ = false;
    // Set only once writer_ exists, so the pointer needs no check here; clearing it keeps later
    // signals from queuing the removal again.
    if (copyMayExist_) {
        writer_->remove();
        copyMayExist_ = false;
    }
    dropAdopted();
}

void Recovery::writeNow() {
    delay_.stop();
    retry_.stop();
    // The record may have been saved or discarded since the timer was started.
    if (!document_->isModified()) return;
    const quint64 revision = document_->revision();
    if (haveQueued_ && revision == queuedRevision_) return;
    if (!writer_) {
        QPointer<Recovery> self(this);
        writer_ = std::make_unique<RecoveryWriter>(
            folder_, copyPath_, QDir(folder_).filePath(id_ + kLockSuffix),
            [self](quint64 serial, bool ok, const QString& reason) {
                // From the writer's thread to this object's; dropped once it is gone.
                QMetaObject::invokeMethod(
                    self.data(),
                    [self, serial, ok, reason] {
                        if (!self) return;
                        // If adoptedUntil_ is 5, a late success of write 4 keeps the adopted
                        // copies, because its bytes predate the recovered record; 5 or 6 lets them
                        // go.
                        if (ok && serial >= self->adoptedUntil_) self->dropAdopted();
                        self->finished(ok, reason);
                    },
                    Qt::QueuedConnection);
            });
    }
    // Serialised here, so the writer's thread gets finished bytes and never touches the document.
    const QByteArray bytes = recoveryCopyBytes(
        {document_->record(), document_->filePath(), QDateTime::currentDateTimeUtc()});
    lastSerial_ = writer_->write(bytes);
    queuedRevision_ = revision;
    haveQueued_ = true;
    copyMayExist_ = true;
}

void Recovery::finished(bool ok, const QString& reason) {
    // Compared before setAvailable() changes available_, so a run of failed retries is logged
    // once, at its first failure.
    if (ok != available_ && !ok)
        qWarning("Kintora: the recovery copy %s cannot be written: %s",
                 qPrintable(QDir::toNativeSeparators(copyPath_)), qPrintable(reason));
    ++writes_;
    setAvailable(ok);
    if (!ok) {
        // The same record is written again later, whether or not it changes.
        haveQueued_ = false;
        if (document_->isModified()) retry_.start();
    }
}

void Recovery::setAvailable(bool available) {
    available_ = available;
    if (unavailable_) unavailable_->setVisible(!available);
    if (separator_) separator_->setVisible(!available);
}

void Recovery::dropAdopted() {
    for (Adopted& copy : adopted_) {
        // The file goes while its lock is still held; the other way round, a starting instance
        // could lock the copy and offer it.
        QFile::remove(copy.path);
        copy.lock.reset();  // removes the lock file
    }
    adopted_.clear();
}

}  // namespace kintora::app
