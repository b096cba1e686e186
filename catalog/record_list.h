// The records under a folder as rows of a table: each `.rula` file found in the
// folder and its subfolders, read as a listing reads it (record::loadForListing():
// the photo's pixels are not decoded) and scored with the process's tables. A
// record that cannot be read is a row too, with the reason; a folder that cannot
// be read is reported and the rest is still listed. No widgets.
#pragma once

#include <QDateTime>
#include <QString>
#include <QStringList>
#include <atomic>
#include <functional>
#include <optional>
#include <vector>

#include "core/posture_lists.h"
#include "core/scoring.h"
#include "record/record.h"

namespace kintora::catalog {

struct Row {
    QString path;  // absolute
    // Why the record cannot be read or scored, naming the file; empty when it was.
    QString error;
    // The record as read, its photo's JPEG bytes dropped (hasPhoto says whether
    // it had one). Empty when `error` is set.
    record::Record record;
    bool hasPhoto = false;
    // None while the answers give no score (a question not answered yet).
    std::optional<ScoreReport> scores;
    std::optional<int> actionLevel;
    QDateTime modified;  // the file's, when it was read

    bool ok() const { return error.isEmpty(); }
};

struct Listing {
    std::vector<Row> rows;  // in the order of their paths
    // A sentence for each folder that could not be read, naming it and the reason.
    QStringList folderErrors;
};

// The `.rula` regular files under `folder` (subfolders included, a folder linked
// from inside it not followed, so a link loop is never walked), sorted by path.
// A folder that cannot be read adds its sentence to `errors` and is skipped.
QStringList recordFiles(const QString& folder, QStringList* errors);

// One record's row: read, its photo not decoded, and scored with `tables`.
Row readRow(const QString& path, const ScoreTables& tables);
// The row of a record already read from `path`, scored with `tables` (its
// photo's JPEG bytes dropped as a listing drops them).
Row rowOf(record::Record record, const QString& path, const ScoreTables& tables);

// The joints of the record's photo whose points are still as a pose model
// proposed them, never confirmed or moved by the evaluator; none without a photo.
posture::Joints uncheckedJoints(const record::Record& record);

// Called after each row is read, with how many are read and how many there are;
// from the thread that read it.
using Progress = std::function<void(int done, int total)>;

// Every record under `folder` as a row, read on up to `threads` threads (0: as
// many as the machine has cores). A set `cancel` stops the reading early (the
// rows not read are left out).
Listing listFolder(const QString& folder, const ScoreTables& tables, int threads = 0,
                   const Progress& progress = {}, const std::atomic_bool* cancel = nullptr);

}  // namespace kintora::catalog
