// The question at start-up: the copies that instances which did not end normally
// left behind, offered back newest first.
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLockFile>
#include <algorithm>
#include <cstdio>
#include <vector>

#include "app/checklist.h"
#include "app/record_menu.h"
#include "app/recovery.h"
#include "record/document.h"
#include "record/record_file.h"
#include "widgets/error_report.h"
#include "widgets/three_way_question.h"

namespace kintora::app {

namespace {

const QString kCopySuffix = QString::fromLatin1(Recovery::kCopyFileSuffix);
const QString kLockSuffix = QString::fromLatin1(Recovery::kLockFileSuffix);
// What an unreadable copy is renamed with: never offered again, never deleted.
const QString kDamagedSuffix = QStringLiteral(".dañado");

// Renames an unreadable copy aside, keeping whatever it is. A plain rename(): it
// neither copies nor opens the file, so a named pipe is moved like any other.
void moveAside(const QString& path) {
    for (int n = 1; n < 100; ++n) {
        const QString target = n == 1
                                   ? path + kDamagedSuffix
                                   : QStringLiteral("%1.%2%3").arg(path).arg(n).arg(kDamagedSuffix);
        if (QFileInfo::exists(target) || QFileInfo(target).isSymLink()) continue;
        if (std::rename(QFile::encodeName(path).constData(),
                        QFile::encodeName(target).constData()) != 0)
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
                left.push_back(
                    {entry.filePath(), readRecoveryCopy(entry.filePath()), std::move(lock)});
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
    std::stable_sort(left.begin(), left.end(), [](const Left& a, const Left& b) {
        return a.copy.writtenAt > b.copy.writtenAt;
    });
    for (Left& copy : left) offer(copy.copy, copy.path, copy.lock);
    offering_ = false;
    offered_ = true;
}

void Recovery::offer(const RecoveryCopy& copy, const QString& path,
                     std::unique_ptr<QLockFile>& lock) {
    const QString when = copy.writtenAt.toLocalTime().toString(
        tr("dd/MM/yyyy HH:mm", "the date and time of a recovery copy"));
    const QString who = RecordMenu::subject(copy.record.identification);
    const QString question =
        who.isEmpty()
            ? tr("Kintora se cerró sin guardar la evaluación del %1. ¿Recuperarla?").arg(when)
            : tr("Kintora se cerró sin guardar la evaluación (%1) del %2. ¿Recuperarla?",
                 "%1: the worker and the side; %2: the date and time of the copy")
                  .arg(who, when);
    const int answer = ui::askThreeWay(
        checklist_, QCoreApplication::applicationName(), question,
        QStringLiteral("RecoveryQuestion"),
        {{{tr("&Recuperar"), QMessageBox::AcceptRole, QStringLiteral("Recuperar")},
          {tr("&Descartar"), QMessageBox::DestructiveRole, QStringLiteral("Descartar")},
          {tr("&Más tarde", "keep a recovery copy to be offered at the next start"),
           QMessageBox::RejectRole, QStringLiteral("MasTarde")}}});

    if (answer == 1) {
        QFile::remove(path);
        return;
    }
    // "Más tarde", or closed without an answer: the copy stays where it is. Its
    // lock is let go once the offer ends, so that the next start offers it again;
    // this instance offers copies once only.
    if (answer != 0) return;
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
