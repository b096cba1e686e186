// Whole files: reading a regular file whole, up to a limit, without ever waiting
// on what is not a regular file; writing a file whole or not at all; and why a
// file could not be read or written, worded in the program's language (never
// with the C library's or Qt's own text, which is in the system's language or in
// English). The record, the photo reader, the report and the recovery copy all
// read and write their files here. Qt Core only.
#pragma once

#include <QByteArray>
#include <QFileDevice>
#include <QString>

#include "core/file_failure.h"

namespace kintora::files {

// What readWholeFile() found: the bytes, or why there are none.
struct WholeFile {
    QByteArray bytes;
    // Why the file could not be opened or read; None when it was, or when it is
    // too large.
    FileFailure failure = FileFailure::None;
    // With a failure: the errno value of the call that failed (0 for a file that
    // is not a regular one).
    int error = 0;
    // The file holds more than the limit (told from its size before a byte is
    // read, or from a file that grew while it was read).
    bool tooLarge = false;

    bool read() const { return failure == FileFailure::None && !tooLarge; }
};

// Reads the file at `path` whole, at most `limit` bytes of it. Anything but a
// regular file (after following links) — a folder, a named pipe, a device, a
// socket — is refused without being waited on, and a file over `limit` without
// being read. Memory is taken as the file's size asks, never more than `limit`
// and a byte. Never throws (but for std::bad_alloc).
WholeFile readWholeFile(const QString& path, qint64 limit);

// Why a file could not be opened or read (translation context "kintora::files"),
// as a clause a caller sets into its own sentence; `error` is the errno value,
// named only for a failure of no kind of its own (FileFailure::Other).
QString readFailureReason(FileFailure failure, int error);

// Writes `bytes` to `path` whole or not at all (QSaveFile, its flush checked):
// on failure an earlier file at `path` stays as it was. A pipe, a socket or a
// device at `path` is refused, never replaced. With `ownerOnly` the file
// is readable by the user alone before a byte is written to it. Returns an empty
// string, or why the file could not be written (writeFailureReason()).
QString writeWholeFile(const QString& path, const QByteArray& bytes, bool ownerOnly = false);

// Why `file`, which was to be written at `path`, could not be: told from what the
// folder and the path are, and else from the file's kind of error, in the
// program's language (translation context "kintora::files").
QString writeFailureReason(const QFileDevice& file, const QString& path);

}  // namespace kintora::files
