/*
 * Reads a table file through one fixed buffer, hands out its lines, and converts a line to a
 * number. The readers share the buffer, the position in it and the ended flag; fill() overwrites
 * the buffer, so they call it once the position has reached the filled length. Nothing clears the
 * ended flag again.
 */
#include "core/text_file.h"

#include <unistd.h>

#include <cerrno>
#include <limits>

#include "core/error.h"
#include "core/regular_file.h"

namespace kintora {

namespace {
constexpr char kCR = '\r';
constexpr char kLF = '\n';
constexpr char kEOF = 26;  // Ctrl+Z
}  // namespace

TextFile::TextFile(const std::filesystem::path& path) {
    const OpenedFile file = openRegularFile(path.native());
    if (file.fd < 0) throw Error::fromFailure(file.failure, file.error);
    fd_ = file.fd;
}

TextFile::~TextFile() {
    if (fd_ >= 0) ::close(fd_);
}

void TextFile::fill() {
    pos_ = 0;
    len_ = 0;
    // After close(), bytes still in the buffer can be read; the file then counts as ended instead
    // of failing on a closed descriptor.
    if (fd_ < 0) {
        ended_ = true;
        return;
    }
    ssize_t n;
    do {
        n = ::read(fd_, buf_, sizeof buf_);
    } while (n < 0 && errno == EINTR);
    if (n < 0) throw Error::fromErrno(errno);
    if (n == 0) ended_ = true;
    len_ = static_cast<std::size_t>(n);
}

int TextFile::nextByte() {
    if (ended_) return -1;
    if (pos_ >= len_) {
        fill();
        if (ended_) return -1;
    }
    unsigned char ch = static_cast<unsigned char>(buf_[pos_]);
    if (ch == static_cast<unsigned char>(kEOF)) {
        ended_ = true;
        return -1;
    }
    ++pos_;
    return ch;
}

std::string TextFile::readLine() {
    std::string line;
    for (;;) {
        int ch = nextByte();
        if (ch < 0) return line;
        if (ch == kCR) {
            // Swallow the LF of a CR LF pair; a lone LF stays in its line.
            if (!ended_ && pos_ >= len_) fill();
            // The CR may have been the buffer's last byte, hence the fill() above: its LF is then
            // the first byte of the next buffer.
            if (!ended_ && pos_ < len_ && buf_[pos_] == kLF) ++pos_;
            return line;
        }
        line += static_cast<char>(ch);
        // One byte more than the longest line kept marks the line as cut.
        if (line.size() > kMaxLineBytes) return line;
    }
}

bool TextFile::atEnd() {
    if (!ended_ && pos_ >= len_) fill();
    // A fill() that did not end the file left at least one byte, so this index is valid. The byte
    // is looked at without being taken.
    if (!ended_ && buf_[pos_] == kEOF) ended_ = true;
    return ended_;
}

void TextFile::close() {
    if (fd_ < 0) return;
    int fd = fd_;
    // Cleared before closing, so that the destructor does not close the same number again when
    // this throws.
    fd_ = -1;
    if (::close(fd) != 0 && errno != EINTR) throw Error::fromErrno(errno);
}

namespace {
int hexValue(char ch) {
    if (ch >= '0' && ch <= '9') return ch - '0';
    if (ch >= 'a' && ch <= 'f') return ch - 'a' + 10;
    if (ch >= 'A' && ch <= 'F') return ch - 'A' + 10;
    return -1;
}
}  // namespace

std::int32_t strToInt(std::string_view line) {
    if (line.size() > TextFile::kMaxLineBytes) throw Error::invalidInteger(line);
    std::size_t i = 0;
    while (i < line.size() && line[i] == ' ') ++i;

    bool negative = false;
    bool hex = false;
    if (i < line.size() && (line[i] == '+' || line[i] == '-')) {
        negative = line[i] == '-';
        ++i;
    } else if (i < line.size() && (line[i] == '$' || line[i] == 'x' || line[i] == 'X')) {
        hex = true;
        ++i;
    } else if (i + 1 < line.size() && line[i] == '0' &&
               (line[i + 1] == 'x' || line[i + 1] == 'X')) {
        hex = true;
        i += 2;
    }

    const std::size_t firstDigit = i;
    // Large enough for the magnitude of any 32-bit value, small enough not to overflow.
    std::int64_t value = 0;
    // Without the cap a long run of digits would overflow. "$FFFFFFFF" gives 4294967295, under the
    // cap but above the 32-bit maximum, so it is refused and does not wrap to -1.
    constexpr std::int64_t kLimit = std::int64_t{1} << 32;
    for (; i < line.size(); ++i) {
        int d = hex ? hexValue(line[i]) : (line[i] >= '0' && line[i] <= '9' ? line[i] - '0' : -1);
        if (d < 0) break;
        value = value * (hex ? 16 : 10) + d;
        if (value > kLimit) value = kLimit;  // saturate: already out of range
    }
    // Refuses a line with no digits, such as an empty one or a lone "-", and one with anything
    // after them, even a blank.
    if (i == firstDigit || i != line.size()) throw Error::invalidInteger(line);
    if (negative) value = -value;
    if (value < std::numeric_limits<std::int32_t>::min() ||
        value > std::numeric_limits<std::int32_t>::max())
        throw Error::invalidInteger(line);
    return static_cast<std::int32_t>(value);
}

}  // namespace kintora
