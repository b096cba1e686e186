// Failures of reading, decoding and keeping a photo of the posture.
#pragma once

#include <QString>
#include <stdexcept>

#include "core/file_failure.h"

namespace kintora::photo {

// A photo that cannot be read or kept. kind() tells what is wrong; reason() says
// it in the program's language (translation context "kintora::photo", Spanish
// source texts) as a clause a caller sets into its own sentence, such as
// openFailureMessage()'s or the record reader's; what() is the same text in UTF-8.
// A file that cannot be opened or read is worded as every file is
// (files::readFailureReason()), from why it cannot.
class PhotoError : public std::runtime_error {
public:
    enum class Kind {
        NotFound,        // no file of that name, or a path through a file
        AccessDenied,    // no permission to read it
        Folder,          // the name is of a folder
        NotAFile,        // a named pipe, a device, a socket
        ReadFailed,      // any other reason the file cannot be opened or read
        Empty,           // a file of no bytes
        FileTooLarge,    // over kMaxFileBytes
        NotAnImage,      // neither a JPEG nor a PNG
        NotJpeg,         // a kept photo that is not a JPEG
        Truncated,       // the image's data ends before the image does
        CorruptData,     // a JPEG whose data, its structure whole, is damaged inside
        CorruptExif,     // the EXIF block, which holds the orientation, cannot be read
        TooManyPixels,   // over kMaxPixels
        SideTooLong,     // a kept photo whose long side is over kStoredLongSide
        StoredTooLarge,  // a kept photo over kMaxStoredBytes
        Undecodable,     // the image's data does not decode
    };

    explicit PhotoError(Kind kind);
    // A file that cannot be opened or read: its kind from `failure`, and
    // `error`, the errno value, for a failure of no kind of its own.
    PhotoError(FileFailure failure, int error);
    Kind kind() const noexcept { return kind_; }
    // Why the file cannot be opened or read (for a kind of file failure given
    // alone, the failure it stands for); None for a failure of another kind.
    FileFailure failure() const noexcept { return failure_; }
    QString reason() const;
    static QString reason(Kind kind);

private:
    PhotoError(Kind kind, FileFailure failure, int error);
    static QString reasonOf(Kind kind, FileFailure failure, int error);

    Kind kind_;
    FileFailure failure_ = FileFailure::None;
    int error_ = 0;
};

// "No se puede abrir la foto «<file>»: <reason>." in the program's language, the
// file named by its native path.
QString openFailureMessage(const QString& path, const PhotoError& error);

}  // namespace kintora::photo
