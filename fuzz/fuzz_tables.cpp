// Feeds arbitrary bytes to the table loader as the three table files.
//
// One input holds the three files in the order the loader reads them, separated
// by "@@" (which no number holds): area_a.dat, then area_c.dat, then area_b.dat.
// A part the input does not reach is a missing file. The files live in a folder in
// memory (/dev/shm where there is one), rewritten for every input and removed when
// the fuzzer ends.
//
// After every load it checks what the loader promises: the files are read in the
// order A, C, B; each cell is stored as its line converts; Table B's sixth neck
// row is read when area_b.dat holds more than empty lines past line 60, and
// counted only once whole; a failure leaves the cells before it updated, the
// cells after it and the files after it untouched, and its message is the one
// for that failure. The failing line is then turned into the error box's text as
// the box does: Windows-1252 to UTF-8, a full stop added.
#include <fcntl.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <system_error>
#include <vector>

#include "core/error.h"
#include "core/score_tables.h"
#include "core/text_file.h"

namespace {

namespace fs = std::filesystem;
using kintora::Error;
using kintora::ScoreTables;

constexpr std::string_view kSeparator = "@@";

void check(bool ok) {
    if (!ok) std::abort();
}

// The folder the three files are written to, made once and removed at exit.
class WorkDir {
public:
    WorkDir() {
        std::error_code ec;
        const fs::path base =
            fs::is_directory("/dev/shm", ec) ? fs::path("/dev/shm") : fs::temp_directory_path();
        std::string pattern = (base / "kintora-fuzz-tables-XXXXXX").string();
        check(::mkdtemp(pattern.data()) != nullptr);
        path_ = pattern;
    }
    ~WorkDir() {
        std::error_code ignored;
        fs::remove_all(path_, ignored);
    }
    const fs::path& path() const { return path_; }

private:
    fs::path path_;
};

const fs::path& workDir() {
    static const WorkDir dir;
    return dir.path();
}

// Writes `bytes` as the file `name`, or removes it when there are none to write.
void put(const char* name, std::optional<std::string_view> bytes) {
    const fs::path path = workDir() / name;
    if (!bytes) {
        check(::unlink(path.c_str()) == 0 || errno == ENOENT);
        return;
    }
    const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
    check(fd >= 0);
    std::string_view rest = *bytes;
    while (!rest.empty()) {
        const ssize_t n = ::write(fd, rest.data(), rest.size());
        check(n > 0);
        rest.remove_prefix(static_cast<std::size_t>(n));
    }
    check(::close(fd) == 0);
}

// One table file as the loader should take it: its path and its cells.
struct TableFile {
    const char* name;
    std::span<std::int32_t> cells;
};

// What one table file holds for its cells: how many lines convert before the
// first that does not (all of them when none fails), their values, and the
// failure, read by the same line reader the loader uses, one file at a time.
struct Expected {
    std::size_t converted = 0;
    std::array<std::int32_t, ScoreTables::kCellsC> values{};
    std::optional<Error> failure;
    std::string failingLine;
};

Expected expectedOf(const char* name, std::size_t cells) {
    Expected e;
    try {
        kintora::TextFile in(workDir() / name);
        for (; e.converted < cells; ++e.converted) {
            std::string line = in.readLine();
            // A line never holds its line end or Ctrl+Z, nor more than one byte past
            // the longest line kept whole.
            check(line.size() <= kintora::TextFile::kMaxLineBytes + 1);
            check(line.find('\r') == std::string::npos && line.find('\x1A') == std::string::npos);
            try {
                e.values[e.converted] = kintora::strToInt(line);
            } catch (const Error&) {
                e.failingLine = std::move(line);
                throw;
            }
        }
        in.close();
    } catch (const Error& error) {
        e.failure = error;
    }
    return e;
}

// The error box's text for a message: UTF-8, with a full stop when the last
// character sorts after ".".
std::string errorBoxText(const Error& e) {
    std::string text = e.utf8();
    if (!text.empty() && static_cast<unsigned char>(text.back()) > '.') text += '.';
    return text;
}

// The code points of well-formed UTF-8.
std::vector<char32_t> decodeUtf8(std::string_view s) {
    std::vector<char32_t> out;
    for (std::size_t i = 0; i < s.size();) {
        const auto lead = static_cast<unsigned char>(s[i]);
        const std::size_t length = lead < 0x80             ? 1
                                   : (lead & 0xE0) == 0xC0 ? 2
                                   : (lead & 0xF0) == 0xE0 ? 3
                                                           : 0;
        check(length != 0 && i + length <= s.size());
        char32_t cp = length == 1 ? lead : length == 2 ? lead & 0x1F : lead & 0x0F;
        for (std::size_t k = 1; k < length; ++k) {
            const auto next = static_cast<unsigned char>(s[i + k]);
            check((next & 0xC0) == 0x80);
            cp = cp << 6 | (next & 0x3F);
        }
        check(cp >= (length == 1 ? 0 : length == 2 ? 0x80 : 0x800));  // shortest form
        out.push_back(cp);
        i += length;
    }
    return out;
}

void checkConversionMessage(const Error& failure, std::string_view line) {
    check(failure.kind() == Error::Kind::InvalidInteger);
    constexpr std::string_view kTail = "' is not a valid integer value";
    const std::string& m = failure.message();
    check(m.size() >= 1 + kTail.size() && m.front() == '\'' && m.ends_with(kTail));
    std::string_view quoted(m.data() + 1, m.size() - 1 - kTail.size());
    // The whole line, or its first 80 characters and an ellipsis.
    const bool cut = line.size() > Error::kQuotedLineBytes;
    if (cut) {
        check(quoted.size() == Error::kQuotedLineBytes + 1 && quoted.back() == '\x85');
        quoted.remove_suffix(1);
    }
    check(quoted == line.substr(0, Error::kQuotedLineBytes));

    // As the error box shows it: one character a byte of the message, ASCII and
    // the Latin-1 letters as they stand, the ellipsis as "…", and a full stop.
    const std::vector<char32_t> text = decodeUtf8(errorBoxText(failure));
    check(text.size() == m.size() + 1 && text.back() == U'.');
    for (std::size_t i = 0; i < m.size(); ++i) {
        const auto byte = static_cast<unsigned char>(m[i]);
        if (byte < 0x80 || byte >= 0xA0)
            check(text[i] == byte);
        else
            check(text[i] > 0xFF);  // a Windows-1252 letter or sign, or U+FFFD
    }
    if (cut) check(text[1 + Error::kQuotedLineBytes] == U'\u2026');
}

// Whether `bytes`, read as a table file, end right after line `count`: nothing,
// Ctrl+Z, or only empty lines (bare line ends) up to the end or a Ctrl+Z after
// that line's end. Worked out from the bytes, apart from the line reader; only
// asked of lines short enough to convert.
bool endsAfterLines(std::string_view bytes, std::size_t count) {
    std::size_t at = 0;
    for (std::size_t line = 0; line < count; ++line) {
        const std::size_t end = bytes.find_first_of(std::string_view("\r\x1A", 2), at);
        if (end == std::string_view::npos || bytes[end] == '\x1A') return true;
        at = end + 1;
        if (at < bytes.size() && bytes[at] == '\n') ++at;
    }
    while (at < bytes.size() && bytes[at] == '\r') {
        ++at;
        if (at < bytes.size() && bytes[at] == '\n') ++at;
    }
    return at == bytes.size() || bytes[at] == '\x1A';
}

// Every cell gets a value of its own before the load, so that a cell the load
// should not have touched is seen to be untouched; Table B starts with six rows,
// so that a load that should not change its count is seen not to.
void prefill(ScoreTables& t) {
    t.neckRowsB = ScoreTables::kNeckMax;
    std::uint32_t v = 0x9E3779B9u;
    for (std::span<std::int32_t> table :
         {std::span<std::int32_t>(t.a), std::span<std::int32_t>(t.c), std::span<std::int32_t>(t.b)})
        for (std::int32_t& cell : table)
            cell = static_cast<std::int32_t>(v = v * 1664525u + 1013904223u);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::string_view rest(reinterpret_cast<const char*>(data), size);
    std::array<std::optional<std::string_view>, 3> parts;  // A, C, B
    for (auto& part : parts) {
        const std::size_t at = rest.find(kSeparator);
        part = rest.substr(0, at);
        if (at == std::string_view::npos) break;
        rest.remove_prefix(at + kSeparator.size());
    }
    put(kintora::kTableAFile, parts[0]);
    put(kintora::kTableCFile, parts[1]);
    put(kintora::kTableBFile, parts[2]);

    ScoreTables before;
    prefill(before);
    ScoreTables tables = before;
    std::optional<Error> failure;
    try {
        kintora::loadTables(tables, workDir());
    } catch (const Error& e) {
        failure = e;
    }

    // In the loader's order, each file is read in full until one fails; the cells
    // of that file up to its bad line hold the file's values, every later cell and
    // file is as it was. Table B's file is read for 60 cells when it ends right
    // after line 60, for 72 otherwise.
    const std::size_t cellsOfB = parts[2] && endsAfterLines(*parts[2], ScoreTables::kCellsB)
                                     ? ScoreTables::kCellsB
                                     : ScoreTables::kCellsBMax;
    const std::size_t cellsRead[] = {ScoreTables::kCellsA, ScoreTables::kCellsC, cellsOfB};
    const TableFile files[] = {{kintora::kTableAFile, tables.a},
                               {kintora::kTableCFile, tables.c},
                               {kintora::kTableBFile, tables.b}};
    const std::span<const std::int32_t> old[] = {before.a, before.c, before.b};
    bool stopped = false;
    for (std::size_t f = 0; f < 3; ++f) {
        const TableFile& file = files[f];
        if (stopped) {
            check(std::equal(file.cells.begin(), file.cells.end(), old[f].begin()));
            if (f == 2) check(tables.neckRowsB == before.neckRowsB);
            continue;
        }
        const Expected e = expectedOf(file.name, cellsRead[f]);
        for (std::size_t i = 0; i < file.cells.size(); ++i)
            check(file.cells[i] == (i < e.converted ? e.values[i] : old[f][i]));
        // A value that converted, written back in decimal, converts to itself.
        for (std::size_t i = 0; i < e.converted; ++i)
            check(kintora::strToInt(std::to_string(e.values[i])) == e.values[i]);
        if (f == 2) {
            // Five rows once line 60 has converted, six once line 72 has too; a
            // failure before line 60 keeps the count.
            const int rows = e.converted < std::size_t{ScoreTables::kCellsB} ? before.neckRowsB
                             : e.converted == std::size_t{ScoreTables::kCellsBMax}
                                 ? ScoreTables::kNeckMax
                                 : ScoreTables::kNeck;
            check(tables.neckRowsB == rows);
        }
        if (!e.failure) continue;
        stopped = true;
        check(failure && failure->kind() == e.failure->kind() &&
              failure->message() == e.failure->message());
        if (!parts[f]) {
            check(failure->kind() == Error::Kind::FileNotFound);
        } else {
            checkConversionMessage(*failure, e.failingLine);
        }
    }
    check(stopped == failure.has_value());
    return 0;
}
