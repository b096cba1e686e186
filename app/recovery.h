// The recovery copy of the assessment in progress. Within about a second of a
// change, the open record is written to this instance's own copy in the user's
// data folder, so that a crash, a killed session or a power cut loses nothing;
// saving, discarding and a normal end remove the copy. At start-up the copies of
// instances that did not end normally are offered back. This is the policy (when
// to write, retries, the copies taken over); the thread that writes is
// app/recovery_writer.h, the question at start-up app/recovery_offer.cpp.
#pragma once

#include <QAction>
#include <QDateTime>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QTimer>
#include <functional>
#include <memory>
#include <vector>

#include "record/record.h"

class QLockFile;
class TFormPpal;

namespace kintora::record {
class Document;
}

namespace kintora::app {

// What a recovery copy holds: the record, the file it was opened from or saved to
// (empty for none) and when the copy was written.
struct RecoveryCopy {
    record::Record record;
    QString recordPath;
    QDateTime writtenAt;
};

// A copy's bytes: the record file's bytes, written by the record's writer in its
// key order (record::toJson, without scores), with a "recovery" object last
// holding the record's file and the time of writing. A record reader ignores
// that object, so a copy is also a record file.
QByteArray recoveryCopyBytes(const RecoveryCopy& copy);

// Reads the copy at `path` as a record is opened, once (record::load: a
// non-regular file is refused without blocking). Throws record::RecordError. A
// copy without its "recovery" object is taken as written when the file was last
// modified.
RecoveryCopy readRecoveryCopy(const QString& path);

class RecoveryWriter;

// When the copy is written, in milliseconds.
struct RecoveryDelays {
    // From a change to the start of its write. A change while a write is due does
    // not postpone it: a burst of changes is one write.
    int writeMs = 800;
    // After a failed write, until the record is written again.
    int retryMs = 5000;
};

class Recovery : public QObject {
    Q_OBJECT
public:
    // The end of a copy's and of a lock's file name, after the instance's id.
    static constexpr char kCopyFileSuffix[] = ".rula";
    static constexpr char kLockFileSuffix[] = ".lock";

    // Follows `document`'s changed(); the failure line goes at the end of the
    // checklist's "Evaluación" menu. `askToSave` is asked before a recovered copy
    // takes the place of a changed record (the menu's unsaved-changes question:
    // false keeps the open record). Does no file work until the record first
    // changes.
    Recovery(record::Document* document, TFormPpal* checklist, std::function<bool()> askToSave,
             RecoveryDelays delays = {}, QObject* parent = nullptr);
    // A normal end: this instance's copy is removed.
    ~Recovery() override;

    // Where every instance keeps its copy: "recovery" in the application's data
    // folder (QStandardPaths::AppLocalDataLocation).
    static QString folder();
    // This instance's copy and the lock that says it is running.
    const QString& copyPath() const { return copyPath_; }

    // Offers, newest first, the copies of instances that did not end normally: a
    // copy whose lock a running instance holds is left alone, a copy that cannot
    // be read is reported and moved aside (".dañado"). Runs once.
    void offerLeftCopies();
    // offerLeftCopies() has run to its end.
    bool hasOffered() const { return offered_; }

    // The last write succeeded (or none has been tried).
    bool isAvailable() const { return available_; }
    // The line the "Evaluación" menu shows while writes fail.
    QAction* unavailableAction() const { return unavailable_; }
    // How many copies the writer has written or tried to write, counted as their
    // outcomes arrive.
    int writeCount() const { return writes_; }

private:
    void follow();
    void writeNow();
    void finished(bool ok, const QString& reason);
    void setAvailable(bool available);
    void dropAdopted();
    void offer(const RecoveryCopy& copy, const QString& path, std::unique_ptr<QLockFile>& lock);

    record::Document* document_;
    QPointer<TFormPpal> checklist_;
    std::function<bool()> askToSave_;
    QPointer<QAction> unavailable_;
    QPointer<QAction> separator_;
    QString folder_;
    QString id_;
    QString copyPath_;
    std::unique_ptr<RecoveryWriter> writer_;
    QTimer delay_;
    QTimer retry_;
    bool available_ = true;
    bool offered_ = false;
    int writes_ = 0;
    bool offering_ = false;
    // A write has been asked for since the copy was last removed.
    bool copyMayExist_ = false;
    // The document's revision the last write asked for holds, so that a signal
    // with nothing new in it writes nothing.
    bool haveQueued_ = false;
    quint64 queuedRevision_ = 0;
    // Copies of dead instances taken over by Recuperar, held by their locks until
    // this instance's own copy holds the record, or the record is saved or
    // discarded.
    struct Adopted {
        QString path;
        std::unique_ptr<QLockFile> lock;
    };
    std::vector<Adopted> adopted_;
    // The adopted copies go once the write of this serial, or a later one, is done.
    quint64 adoptedUntil_ = 0;
    quint64 lastSerial_ = 0;
};

}  // namespace kintora::app
