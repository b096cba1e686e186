// Draft records from photos: for each photo, a record holding the photo (its face
// blurred), the joints the pose model proposes on it (none checked), the view the
// body is judged to be seen from and the model's landmarks (record::Draft), so
// that the photo window shows the proposal waiting for the evaluator when the
// record is opened; no answer is set. The identification of each photo may come
// from a small CSV file. Drafts are written whole, never over an existing file.
// No widgets: the program runs a batch on a worker thread, kintora-records
// directly.
#pragma once

#include <QString>
#include <QStringList>
#include <atomic>
#include <functional>
#include <map>
#include <stdexcept>
#include <vector>

#include "pose/pose.h"
#include "record/record.h"

namespace kintora::catalog {

// A draft that cannot be made or written, or a batch that cannot start: the
// sentence, in the program's language, naming the file and the reason.
class DraftError : public std::runtime_error {
public:
    explicit DraftError(const QString& message);
    QString message() const { return message_; }

private:
    QString message_;
};

struct DraftOptions {
    // The face is blurred (a batch has nobody to ask): over the ellipse the ear
    // and shoulder suggest, else over the default one.
    bool blurFace = true;
    // What proposes the joints; empty for the pose module's proposal.
    std::function<pose::Result(const pose::Request&)> propose;
    // The model file; empty for the one installed with the module.
    std::string modelPath;
};

// The identifications of photos, by photo file name (without its folder).
using Identifications = std::map<QString, record::Identification>;

struct IdentificationTable {
    Identifications byPhoto;
    // A sentence for each row that could not be taken, naming the file and the
    // row's line.
    QStringList problems;
};

// The columns of the identification file: a header row (a first row naming a
// photo, .jpg, .jpeg or .png, is taken for one of the photos'), then one row a photo.
// RFC 4180 (UTF-8, comma-separated, fields quoted with '"' when need be). The
// side is "derecho" or "izquierdo" (or the record file's "right" and "left"),
// empty for the side better seen on the photo.
inline constexpr int kIdentificationColumns = 6;

// Reads the identification file at `path`: its rows in byPhoto, a bad row (of
// other columns, no photo, an unknown side, a field too long, a photo given
// twice) left out and named in `problems`. Throws DraftError when the file
// cannot be read, is no UTF-8 text or has a quote never closed.
IdentificationTable readIdentifications(const QString& path);
// The same from the file's bytes; `path` names it in the sentences.
IdentificationTable parseIdentifications(const QByteArray& bytes, const QString& path);

// The draft of the photo file at `photoPath`, with `identification` (its side,
// when unspecified, the one the model sees better). Throws DraftError when the
// photo cannot be read, the model finds no body on it or cannot run (pose
// request cancelled by `cancel` included).
record::Record makeDraft(const QString& photoPath, const record::Identification& identification,
                         const DraftOptions& options = {},
                         const std::atomic_bool* cancel = nullptr);

// The file a draft of `photoPath` is written to in `folder`: the photo's name
// with the record's suffix, or with "-2", "-3"... before it when that file exists
// or is in `taken`.
QString draftPath(const QString& folder, const QString& photoPath, const QStringList& taken = {});

// The most threads a batch takes unless told otherwise.
inline constexpr unsigned kMaxDraftThreads = 4;

struct DraftOutcome {
    QString photo;    // the photo file, as given
    QString written;  // the draft's file; empty when none was written
    QString error;    // why not, naming the file; empty when it was written
};

struct DraftBatch {
    std::vector<DraftOutcome> outcomes;  // in the photos' order, those done only
    bool cancelled = false;              // stopped before every photo was done
};

// Called after each photo is done, with how many are done and how many there
// are; from the thread that did it.
using DraftProgress = std::function<void(int done, int total)>;

// Writes the draft of each of `photos` into `folder` (draftPath()), on up to
// `threads` threads (0: as many as the machine has cores, at most
// kMaxDraftThreads), each identified by
// `identifications` under its file name (else unidentified, dated today). A
// photo that fails is an outcome with its sentence and the rest goes on; a set
// `cancel` stops the batch (a draft being made is not written). Throws DraftError
// when `folder` is not a folder that can be written to or the pose module cannot
// be loaded (before anything is written).
DraftBatch writeDrafts(const QStringList& photos, const QString& folder,
                       const Identifications& identifications, const DraftOptions& options = {},
                       int threads = 0, const DraftProgress& progress = {},
                       const std::atomic_bool* cancel = nullptr);

}  // namespace kintora::catalog
