// The record file: UTF-8 JSON a person can read, written whole or not at all and
// read strictly. The format is described in docs/record-format.md.
#pragma once

#include <QByteArray>
#include <QDateTime>
#include <QString>
#include <optional>
#include <stdexcept>

#include "core/scoring.h"
#include "record/record.h"

namespace kintora::record {

inline constexpr char kFormatName[] = "kintora-rula";
// The newest version read and written. A record is written in the earliest
// version that holds it, so that an earlier Kintora opens it: without a photo as
// version 1, as it was before photos; with a photo as version 2; as version 3
// when it keeps more than an earlier one would (a point proposed by the pose
// model, or an answer accepted from the photo).
inline constexpr int kFormatVersion = 3;
inline constexpr int kFormatVersionWithoutPhoto = 1;
inline constexpr int kFormatVersionWithPhoto = 2;

// The version `record` is written as.
int formatVersionOf(const Record& record);
// Why a record file cannot hold `video` as it is (a value out of its range: a
// run out of time order or past the clip's end, a share over 1, a name with a
// folder, a SHA-256 that is not 64 hexadecimal digits...), in the reader's
// words; empty when it can.
QString videoProblem(const VideoSummary& video);
// The most bytes a record takes besides its photo's JPEG (in base64).
inline constexpr qint64 kMaxTextSize = 1024 * 1024;
// The most bytes a record's photo takes in the file: photo::kMaxStoredBytes in
// base64.
inline constexpr qint64 kMaxPhotoTextSize = 8 * 1024 * 1024;
// The largest record file: the rest and the largest photo.
inline constexpr qint64 kMaxFileSize = kMaxTextSize + kMaxPhotoTextSize;
inline constexpr char kFileSuffix[] = "rula";

// A record that cannot be read or written. message() is the text shown to the
// evaluator (Spanish, through the translation context "kintora::record"), naming
// what is wrong; what() is the same text in UTF-8.
class RecordError : public std::runtime_error {
public:
    explicit RecordError(const QString& message);
    QString message() const { return message_; }

private:
    QString message_;
};

// What a recovery copy of a record holds beside the record, in a "recovery"
// object of its own after the record's keys: the file the record was opened from
// or saved to (empty for none) and when the copy was written. A record reader
// ignores it, so a copy is also a record file.
struct RecoveryNote {
    QString recordPath;
    QDateTime writtenAt;  // invalid when the copy does not say

    bool operator==(const RecoveryNote&) const = default;
};

// The file's bytes: UTF-8 JSON, indented, its keys in a fixed order, so that
// saving the same record twice gives the same bytes. A record's photo is written
// with its kept JPEG's bytes as they are (base64), and the angles measured on it
// for information (reading ignores them). `scores`, when given, is
// written for information only, with its action level; reading ignores it.
// `recovery`, when given, is written last, as a recovery copy holds it.
QByteArray toJson(const Record& record, const std::optional<ScoreReport>& scores,
                  const RecoveryNote* recovery = nullptr);

// Reads a record from the bytes of a file, strictly. Throws RecordError.
Record fromJson(const QByteArray& bytes);

// Reads the record file at `path`. Refuses, without blocking, what is not a
// regular file (a folder, a named pipe, a device), a file over kMaxFileSize and
// read errors, then reads the bytes as fromJson does. Throws RecordError naming
// the file (its native path) and what is wrong. `recovery`, when given, receives
// the file's recovery object, if it has one (a recovery copy), read in the same
// pass.
Record load(const QString& path, std::optional<RecoveryNote>* recovery = nullptr);

// Reads the record file at `path` as load() does, except that its photo's JPEG is
// only checked from its structure (photo::checkStoredPhotoStructure()), not
// decoded: for listing many records, never for opening one (the photo's pixels
// may still be damaged inside). Throws RecordError as load() does.
Record loadForListing(const QString& path);

// Writes the record file at `path` whole or not at all (files::writeWholeFile()).
// On failure, throws RecordError naming the file, and an earlier file at `path`
// stays as it was.
void save(const QString& path, const Record& record, const std::optional<ScoreReport>& scores);

}  // namespace kintora::record
