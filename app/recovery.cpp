#include "app/recovery.h"

#include <QAction>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLockFile>
#include <QMenu>
#include <QMessageBox>
#include <QPushButton>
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

const QString kCopySuffix = QStringLiteral(".rula");
const QString kLockSuffix = QStringLiteral(".lock");
// What an unreadable copy is renamed with: never offered again, never deleted.
const QString kDamagedSuffix = QStringLiteral(".dañado");


// Renames an unreadable copy aside, keeping whatever it is. A plain rename(): it
// neither copies nor opens the file, so a named pipe is moved like any other.
void moveAside(const QString& path) {
    for (int n = 1; n < 100; ++n) {
        const QString target =
            n == 1 ? path + kDamagedSuffix : QStringLiteral("%1.%2%3").arg(path).arg(n).arg(kDamagedSuffix);
        if (QFileInfo::exists(target) || QFileInfo(target).isSymLink()) continue;
        if (std::rename(QFile::encodeName(path).constData(), QFile::encodeName(target).constData()) != 0)
            qWarning("Kintora: the unreadable recovery copy %s could not be moved aside",
                     qPrintable(QDir::toNativeSeparators(path)));
        return;
    }
}

// Removes what a dead instance's interrupted write left beside its copy: the save
// file's part files, "<copy>.XXXXXX".
void removePartFiles(const QDir& dir, const QString& id) {
    const QString copyName = id + kCopySuffix;
    for (const QFileInfo& part : dir.entryInfoList({copyName + QStringLiteral(".??????")},
                                                   QDir::Files | QDir::Hidden | QDir::System)) {
        if (part.fileName().endsWith(kDamagedSuffix)) continue;
        QFile::remove(part.filePath());
    }
}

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
    if (!copy.writtenAt.isValid()) copy.writtenAt = QFileInfo(path).lastModified();
    return copy;
}

// -- Recovery -----------------------------------------------------------------

namespace {
Recovery* running = nullptr;
}  // namespace

Recovery::Recovery(record::Document* document, TFormPpal* checklist, std::function<bool()> askToSave,
                   QObject* parent)
    : QObject(parent), document_(document), checklist_(checklist), askToSave_(std::move(askToSave)),
      folder_(folder()) {
    running = this;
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
    delay_.setInterval(kDelayMs);
    retry_.setSingleShot(true);
    retry_.setInterval(kRetryMs);
    connect(&delay_, &QTimer::timeout, this, &Recovery::writeNow);
    connect(&retry_, &QTimer::timeout, this, [this] {
        haveQueued_ = false;
        writeNow();
    });
    connect(document, &record::Document::changed, this, &Recovery::follow);
}

Recovery::~Recovery() {
    if (running == this) running = nullptr;
    // Whatever the writer still had to do, the copy goes: a removal it had not
    // started yet is dropped with the rest.
    if (writer_) {
        writer_->stop();
        QFile::remove(copyPath_);
    }
    dropAdopted();
    writer_.reset();
}

Recovery* Recovery::instance() { return running; }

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
    if (copyMayExist_) {
        writer_->remove();
        copyMayExist_ = false;
    }
    dropAdopted();
}

void Recovery::writeNow() {
    delay_.stop();
    retry_.stop();
    if (!document_->isModified()) return;
    record::Record current = document_->record();
    const QString path = document_->filePath();
    if (haveQueued_ && current == queued_ && path == queuedPath_) return;
    if (!writer_) {
        QPointer<Recovery> self(this);
        writer_ = std::make_unique<RecoveryWriter>(
            folder_, copyPath_, QDir(folder_).filePath(id_ + kLockSuffix),
            [self](quint64 serial, bool ok, const QString& reason) {
                // From the writer's thread to this object's; dropped once it is gone.
                QMetaObject::invokeMethod(
                    self.data(), [self, serial, ok, reason] {
                        if (!self) return;
                        if (ok && serial >= self->adoptedUntil_) self->dropAdopted();
                        self->finished(ok, reason);
                    },
                    Qt::QueuedConnection);
            });
    }
    const QByteArray bytes = recoveryCopyBytes({current, path, QDateTime::currentDateTimeUtc()});
    lastSerial_ = writer_->write(bytes);
    queued_ = std::move(current);
    queuedPath_ = path;
    haveQueued_ = true;
    copyMayExist_ = true;
}

void Recovery::finished(bool ok, const QString& reason) {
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
        QFile::remove(copy.path);
        copy.lock.reset();  // removes the lock file
    }
    adopted_.clear();
}

// -- Offering copies back -----------------------------------------------------

void Recovery::offerLeftCopies() {
    if (offered_ || offering_) return;
    offering_ = true;
    struct Left {
        QString path;
        RecoveryCopy copy;
        std::unique_ptr<QLockFile> lock;
    };
    std::vector<Left> left;
    const QDir dir(folder_);
    if (dir.exists()) {
        // Named pipes and devices count as system files: listed too, to be moved aside.
        const QDir::Filters filter = QDir::Files | QDir::Hidden | QDir::System;
        for (const QFileInfo& entry : dir.entryInfoList({QLatin1Char('*') + kCopySuffix}, filter)) {
            const QString id = entry.fileName().chopped(kCopySuffix.size());
            if (id == id_) continue;
            auto lock = std::make_unique<QLockFile>(dir.filePath(id + kLockSuffix));
            // Held: a running instance's copy. Otherwise its instance ended without
            // removing it, and the lock is now this instance's.
            if (!lock->tryLock(0)) continue;
            removePartFiles(dir, id);
            try {
                left.push_back({entry.filePath(), readRecoveryCopy(entry.filePath()), std::move(lock)});
            } catch (const record::RecordError& e) {
                ui::showErrorReport(e.message());
                moveAside(entry.filePath());
            }
        }
        // The locks and part files of dead instances that had no copy.
        for (const QFileInfo& entry : dir.entryInfoList({QLatin1Char('*') + kLockSuffix}, filter)) {
            const QString id = entry.fileName().chopped(kLockSuffix.size());
            if (id == id_ || dir.exists(id + kCopySuffix)) continue;
            QLockFile lock(entry.filePath());
            if (lock.tryLock(0)) removePartFiles(dir, id);
        }
    }
    std::stable_sort(left.begin(), left.end(),
                     [](const Left& a, const Left& b) { return a.copy.writtenAt > b.copy.writtenAt; });
    for (Left& copy : left) offer(copy.copy, copy.path, copy.lock);
    offering_ = false;
    offered_ = true;
}

void Recovery::offer(const RecoveryCopy& copy, const QString& path, std::unique_ptr<QLockFile>& lock) {
    const QString when =
        copy.writtenAt.toLocalTime().toString(tr("dd/MM/yyyy HH:mm", "the date and time of a recovery copy"));
    QMessageBox box(QMessageBox::Question, QCoreApplication::applicationName(),
                    tr("Kintora se cerró sin guardar la evaluación del %1. ¿Recuperarla?").arg(when),
                    QMessageBox::NoButton, checklist_);
    box.setObjectName(QStringLiteral("RecoveryQuestion"));
    QPushButton* recover = box.addButton(tr("&Recuperar"), QMessageBox::AcceptRole);
    QPushButton* discard = box.addButton(tr("&Descartar"), QMessageBox::DestructiveRole);
    recover->setObjectName(QStringLiteral("Recuperar"));
    discard->setObjectName(QStringLiteral("Descartar"));
    box.setDefaultButton(recover);
    box.exec();

    if (box.clickedButton() == discard) {
        QFile::remove(path);
        return;
    }
    // Closed without an answer: the copy is offered again at the next start.
    if (box.clickedButton() != recover) return;
    // A copy recovered earlier in this offer is not dropped unasked; kept when the
    // evaluator cancels.
    if (document_->isModified() && askToSave_ && !askToSave_()) return;
    document_->setRecord(copy.record, copy.recordPath, true);
    // The copy goes once this instance's own copy holds the record.
    adopted_.push_back({path, std::move(lock)});
    haveQueued_ = false;
    writeNow();
    adoptedUntil_ = lastSerial_;
}

}  // namespace kintora::app
