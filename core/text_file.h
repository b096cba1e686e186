// Line-by-line reading of the table files and conversion of a line to an integer,
// with the line-end and number rules the table files have always been written for.
#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>

namespace kintora {

// A table file opened for reading. A line ends at CR; an LF right after that CR is
// swallowed; an LF anywhere else is part of the line. Ctrl+Z (26) ends the file
// wherever it stands; once the file has ended, every further line is empty. Reads
// through a small buffer, so only as much of the file is read as the lines asked
// for need, and no line takes more than kMaxLineBytes + 1 bytes of memory, whatever
// the file holds. Only regular files are read. Throws kintora::Error.
class TextFile {
public:
    // The file is read this many bytes at a time.
    static constexpr std::size_t kBufferSize = 4096;
    // The longest line kept whole. Of a longer line readLine() returns the first
    // kMaxLineBytes + 1 bytes, so the caller can tell it was longer, and leaves the
    // rest of it unread: the next call goes on from there.
    static constexpr std::size_t kMaxLineBytes = 64 * 1024;

    // Opens the file without waiting on it: anything but a regular file (after
    // following links) — a pipe, a device, a socket, a directory — is refused at
    // once with Error::fileAccessDenied(), before a byte of it is read.
    explicit TextFile(const std::filesystem::path& path);
    ~TextFile();
    TextFile(const TextFile&) = delete;
    TextFile& operator=(const TextFile&) = delete;

    // The next line without its line end; empty once the file has ended. At most
    // kMaxLineBytes + 1 bytes: longer means the line was cut.
    std::string readLine();
    // Whether the file has ended: no byte is left before its end or a Ctrl+Z. An
    // empty line still to come is not the end. Reads ahead at most one buffer.
    bool atEnd();
    // Closes the file, reporting a failure to do so.
    void close();

private:
    int nextByte();  // -1 at the end of the file or at Ctrl+Z
    void fill();

    int fd_ = -1;
    bool ended_ = false;
    std::size_t pos_ = 0;
    std::size_t len_ = 0;
    char buf_[kBufferSize];
};

// Converts a whole line to a signed 32-bit integer: optional leading blanks, an
// optional sign, then decimal digits and nothing after; or "$", "x", "X", "0x" or
// "0X" followed by hexadecimal digits, with no sign. A line longer than
// TextFile::kMaxLineBytes is not an integer, whatever it holds. Throws
// Error::invalidInteger.
std::int32_t strToInt(std::string_view line);

}  // namespace kintora
