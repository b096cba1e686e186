/*
 * Builds the errors of the core and converts their text for display. Each factory pairs a Kind
 * with finished message bytes and returns the Error, leaving the throw to its caller. File
 * failures come in as an errno value or a FileFailure and are folded into a smaller set of
 * messages. Texts stay in Windows-1252 until utf8() passes them through cp1252ToUtf8(), so a new
 * message with an accent needs that encoding here, not UTF-8.
 */
#include "core/error.h"

#include <cstdio>
#include <string>

namespace kintora {

// The base is initialised first and copies the text, so moving it into message_ afterwards is
// sound; what() therefore gives Windows-1252 bytes too.
Error::Error(Kind kind, std::string message)
    : std::runtime_error(message), kind_(kind), message_(std::move(message)) {}

std::string Error::utf8() const { return cp1252ToUtf8(message_); }

Error Error::fileNotFound() { return {Kind::FileNotFound, "File not found"}; }
Error Error::invalidFilename() { return {Kind::InvalidFilename, "Invalid filename"}; }
Error Error::tooManyOpenFiles() { return {Kind::TooManyOpenFiles, "Too many open files"}; }
Error Error::fileAccessDenied() { return {Kind::FileAccessDenied, "File access denied"}; }
Error Error::io(int code) { return {Kind::Io, "I/O error " + std::to_string(code)}; }

Error Error::fromFailure(FileFailure failure, int err) {
    switch (failure) {
        case FileFailure::NotFound:
            return fileNotFound();
        case FileFailure::NameTooLong:
        case FileFailure::InvalidName:
            return invalidFilename();
        case FileFailure::TooManyOpenFiles:
            return tooManyOpenFiles();
        case FileFailure::PermissionDenied:
        case FileFailure::Folder:
        case FileFailure::NotRegular:
            return fileAccessDenied();
        // Takes the kinds without a wording of their own, such as LinkLoop, OutOfMemory and even
        // None: fromErrno(0) gives "I/O error 0".
        default:
            return io(err);
    }
}

Error Error::fromErrno(int err) { return fromFailure(fileFailure(err), err); }

Error Error::invalidInteger(std::string_view lineBytes) {
    // A long line is quoted by its beginning and an ellipsis, so that the message
    // stays readable (and quick to show) whatever the line holds.
    const bool cut = lineBytes.size() > kQuotedLineBytes;
    // Windows-1252 has one byte per character, so the cut cannot split one. A line of 80 bytes is
    // quoted whole; one of 81 loses its last byte and gains the ellipsis.
    const std::string_view quoted = lineBytes.substr(0, kQuotedLineBytes);
    std::string m;
    m.reserve(quoted.size() + 40);
    m += '\'';
    m += quoted;
    if (cut) m += '\x85';  // "…" in Windows-1252
    m += "' is not a valid integer value";
    return {Kind::InvalidInteger, std::move(m)};
}

// The Spanish messages below are Windows-1252: \xF3 is "ó".
Error Error::neckNotInTableB(std::int64_t neck) {
    return {Kind::NeckNotInTableB,
            "La puntuaci\xF3n del cuello (" + std::to_string(neck) + ") no figura en la Tabla B"};
}
Error Error::scoreCNotInTableC(std::int64_t c) {
    return {Kind::ScoreCNotInTableC,
            "La puntuaci\xF3n C (" + std::to_string(c) + ") no figura en la Tabla C"};
}
Error Error::scoreDNotInTableC(std::int64_t d) {
    return {Kind::ScoreDNotInTableC,
            "La puntuaci\xF3n D (" + std::to_string(d) + ") no figura en la Tabla C"};
}
Error Error::invalidTableA(std::int64_t v) {
    return {Kind::InvalidTableA,
            "La Tabla A no da una puntuaci\xF3n v\xE1lida (" + std::to_string(v) + ")"};
}
Error Error::invalidTableB(std::int64_t v) {
    return {Kind::InvalidTableB,
            "La Tabla B no da una puntuaci\xF3n v\xE1lida (" + std::to_string(v) + ")"};
}
Error Error::invalidTableC(std::int64_t v) {
    return {Kind::InvalidTableC,
            "La Tabla C no da una puntuaci\xF3n v\xE1lida (" + std::to_string(v) + ")"};
}

std::string cp1252ToUtf8(std::string_view bytes) {
    // Code points of 0x80..0x9F; 0xFFFD where Windows-1252 leaves the code undefined.
    static constexpr char16_t kHigh[32] = {
        0x20AC, 0xFFFD, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
        0x2039, 0x0152, 0xFFFD, 0x017D, 0xFFFD, 0xFFFD, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
        0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0xFFFD, 0x017E, 0x0178};
    std::string out;
    out.reserve(bytes.size() + bytes.size() / 2);
    // The unsigned type matters: as a signed char, bytes from 0x80 up would turn negative and miss
    // the range test for kHigh.
    for (unsigned char ch : bytes) {
        char32_t cp = ch;
        // Outside 0x80..0x9F a Windows-1252 byte equals its code point, so the table covers just
        // these 32.
        if (ch >= 0x80 && ch < 0xA0) cp = kHigh[ch - 0x80];
        if (cp < 0x80) {
            out += static_cast<char>(cp);
        } else if (cp < 0x800) {
            // Two bytes: 0xF3 becomes 0xC3 0xB3.
            out += static_cast<char>(0xC0 | (cp >> 6));
            out += static_cast<char>(0x80 | (cp & 0x3F));
        } else {
            // Three bytes: 0x85 maps to 0x2026 and becomes 0xE2 0x80 0xA6. No longer form is
            // needed, since kHigh holds nothing above 0xFFFF.
            out += static_cast<char>(0xE0 | (cp >> 12));
            out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
            out += static_cast<char>(0x80 | (cp & 0x3F));
        }
    }
    return out;
}

}  // namespace kintora
