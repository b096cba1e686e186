// Failures of the assessment core. Every message is built here, in one place.
#pragma once

#include <cstddef>
#include <cstdint>
#include <stdexcept>
#include <string>
#include <string_view>

#include "core/file_failure.h"

namespace kintora {

// A failure with a message the evaluator is shown. The message is held as
// Windows-1252 bytes (a table line is quoted byte for byte); use utf8() to show it.
class Error : public std::runtime_error {
public:
    enum class Kind {
        FileNotFound,
        InvalidFilename,
        TooManyOpenFiles,
        FileAccessDenied,
        Io,
        InvalidInteger,
        NeckNotInTableB,
        ScoreCNotInTableC,
        ScoreDNotInTableC,
        InvalidTableA,
        InvalidTableB,
        InvalidTableC,
    };

    Kind kind() const noexcept { return kind_; }
    // The message as Windows-1252 bytes, exactly as built.
    const std::string& message() const noexcept { return message_; }
    // The message converted to UTF-8 for display.
    std::string utf8() const;

    static Error fileNotFound();
    static Error invalidFilename();
    static Error tooManyOpenFiles();
    static Error fileAccessDenied();
    static Error io(int code);
    // The message of a table file that could not be opened, read or closed, from
    // the failure's kind; `err` is the errno value (0 for a file that is not a
    // regular one), named only where the kind has no message of its own.
    static Error fromFailure(FileFailure failure, int err);
    // The same for an errno value.
    static Error fromErrno(int err);
    // "'<line>' is not a valid integer value"; a line longer than kQuotedLineBytes
    // is quoted by its first kQuotedLineBytes bytes followed by an ellipsis.
    static Error invalidInteger(std::string_view lineBytes);
    static constexpr std::size_t kQuotedLineBytes = 80;
    static Error neckNotInTableB(std::int64_t neck);
    static Error scoreCNotInTableC(std::int64_t c);
    static Error scoreDNotInTableC(std::int64_t d);
    static Error invalidTableA(std::int64_t value);
    static Error invalidTableB(std::int64_t value);
    static Error invalidTableC(std::int64_t value);

private:
    Error(Kind kind, std::string message);
    Kind kind_;
    std::string message_;
};

// Windows-1252 bytes to UTF-8 (the five undefined codes map to U+FFFD).
std::string cp1252ToUtf8(std::string_view bytes);

}  // namespace kintora
