/*
 * Checks how text becomes a 32-bit integer and how bytes on disk become lines. The StrToInt tests
 * work on strings alone, where a conversion gives a value or throws an Error quoting its input;
 * the TextFileTest ones write bytes to a temporary folder and read them back through
 * kintora::TextFile. The two meet at kMaxLineBytes: a longer line is returned cut to one byte more
 * than that, a size strToInt refuses. Reading past the end gives empty strings rather than an
 * error, so atEnd() is needed to tell the end from an empty line.
 */
#include "core/text_file.h"

#include <gtest/gtest.h>

#include <climits>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "core/error.h"

using kintora::Error;
using kintora::strToInt;

namespace {

using Lines = std::vector<std::string>;

// Leading spaces, then either an optional sign and decimal digits, or unsigned hexadecimal after
// $, x or 0x in either case. Leading zeros do not mean octal: "0007" is 7.
TEST(StrToInt, Accepted) {
    struct Case {
        const char* text;
        std::int32_t value;
    } cases[] = {
        {"7", 7},
        {" 7", 7},
        {"   -3", -3},
        {"+12", 12},
        {"-3", -3},
        {"0007", 7},
        {"$0A", 10},
        {"$0a", 10},
        {"x1F", 31},
        {"X1f", 31},
        {"0x10", 16},
        {"0X10", 16},
        {"  $7FFFFFFF", INT32_MAX},
        {"2147483647", INT32_MAX},
        {"-2147483648", INT32_MIN},
        {"0", 0},
        {"-0", 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(strToInt(c.text), c.value);
    }
}

// A sign and a hexadecimal prefix exclude each other, a tab is not skipped as a space is, and
// nothing may follow the digits. Hexadecimal stops at the positive range: $7FFFFFFF is accepted
// above, while $80000000 is refused rather than wrapped to INT32_MIN.
TEST(StrToInt, RejectedWithTheLineQuoted) {
    const char* cases[] = {
        "",          " ",         "7 ",          "7\t",         "\t7",
        "+",         "-",         "$",           "0x",          "x",
        "-$5",       "+0x5",      "$-5",         "1.5",         "1e3",
        "abc",       "7a",        "2147483648",  "-2147483649", "99999999999999999999999",
        "$80000000", "$FFFFFFFF", "0x100000000", "7\n",         "- 7",
        "00x5",
    };
    for (const char* text : cases) {
        SCOPED_TRACE(text);
        try {
            strToInt(text);
            // Records the failure without leaving the loop, so the remaining texts are still
            // tried.
            ADD_FAILURE() << "accepted";
        } catch (const Error& e) {
            EXPECT_EQ(e.kind(), Error::Kind::InvalidInteger);
            EXPECT_EQ(e.message(), std::string("'") + text + "' is not a valid integer value");
        }
    }
}

TEST(StrToInt, KeepsWindows1252BytesAndShowsThemAsUnicode) {
    try {
        // The literal is split because a hex escape takes in every hex digit after it: "\xF37"
        // would be a single escape.
        strToInt(
            "\xF3"
            "7");  // "ó7" in Windows-1252
        FAIL();
    } catch (const Error& e) {
        EXPECT_EQ(e.message(),
                  "'\xF3"
                  "7' is not a valid integer value");
        EXPECT_EQ(e.utf8(),
                  "'\xC3\xB3"
                  "7' is not a valid integer value");
    }
    // 0x80 is the euro sign, three bytes in UTF-8; 0x81 has no character in Windows-1252 and
    // becomes U+FFFD; 0xD1 becomes the two bytes of Ñ.
    EXPECT_EQ(kintora::cp1252ToUtf8("\x80\x81\xD1"), "\xE2\x82\xAC\xEF\xBF\xBD\xC3\x91");
}

// A long line is quoted by its first 80 characters and an ellipsis; a line too
// long to be kept whole is no integer, whatever it holds.
TEST(StrToInt, LongLinesAreQuotedByTheirBeginning) {
    const std::size_t kMax = kintora::TextFile::kMaxLineBytes;
    struct Case {
        std::string line;
        // 80 characters are quoted whole; 81 become the first 80 and the byte 0x85, the ellipsis
        // in Windows-1252.
        std::string quoted;
    } cases[] = {
        {std::string(80, '9'), std::string(80, '9')},
        {std::string(81, '9'), std::string(80, '9') + "\x85"},
        {"x" + std::string(5000, 'y'), "x" + std::string(79, 'y') + "\x85"},
        {std::string(kMax, ' ') + "7", std::string(80, ' ') + "\x85"},
        {std::string(kMax + 1, '1'), std::string(80, '1') + "\x85"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line.size());
        try {
            strToInt(c.line);
            ADD_FAILURE() << "accepted";
        } catch (const Error& e) {
            EXPECT_EQ(e.message(), "'" + c.quoted + "' is not a valid integer value");
        }
    }
    // Exactly kMax bytes, the longest text still converted. The case above with one more space is
    // refused, though its value would also be 7.
    EXPECT_EQ(strToInt(std::string(kMax - 1, ' ') + "7"), 7);
    try {
        strToInt(std::string(100, 'a'));
        FAIL();
    } catch (const Error& e) {
        EXPECT_EQ(e.utf8(),
                  "'" + std::string(80, 'a') + "\xE2\x80\xA6' is not a valid integer value");
    }
}

class TextFileTest : public ::testing::Test {
protected:
    // The process id keeps test processes running side by side out of each other's folder.
    std::filesystem::path dir =
        std::filesystem::temp_directory_path() / ("kintora-textfile-" + std::to_string(::getpid()));
    void SetUp() override { std::filesystem::create_directories(dir); }
    // Takes files and subfolders alike, so the next test in this process, which uses the same
    // folder name, starts empty.
    void TearDown() override { std::filesystem::remove_all(dir); }
    std::filesystem::path write(const std::string& name, const std::string& bytes) {
        // Binary mode keeps CR and LF as given. The temporary stream closes at the end of the
        // statement, so the bytes are written before the path is returned.
        std::ofstream(dir / name, std::ios::binary) << bytes;
        return dir / name;
    }
};

TEST_F(TextFileTest, LineEnds) {
    struct Case {
        const char* name;
        std::string bytes;
        // Also sets how many lines are read: entries after the last real line are empty and show
        // what reading past the end gives.
        Lines expected;
    } cases[] = {
        {"CR LF", "1\r\n2\r\n", {"1", "2", ""}},
        {"CR alone", "1\r2\r", {"1", "2", ""}},
        {"lone LF stays in the line", "1\n2\r\n3", {"1\n2", "3", ""}},
        {"LF first after CR LF", "1\r\n\n2\r", {"1", "\n2", ""}},
        {"only one LF swallowed", "1\r\n\r\n2", {"1", "", "2"}},
        {"last line without end", "7", {"7", "", ""}},
        {"empty", "", {"", "", ""}},
        {"Ctrl+Z ends the file mid-line",
         "12\x1A"
         "3\r\n4\r\n",
         {"12", "", ""}},
        {"Ctrl+Z after CR keeps its LF unread", "1\r\x1A\n2\r\n", {"1", "", ""}},
        {"NUL is an ordinary byte",
         std::string("1\0"
                     "2\r",
                     4),
         {std::string("1\0"
                      "2",
                      3),
          ""}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        kintora::TextFile f(write("lines.txt", c.bytes));
        Lines lines;
        for (std::size_t i = 0; i < c.expected.size(); ++i) lines.push_back(f.readLine());
        EXPECT_EQ(lines, c.expected);
    }
}

TEST_F(TextFileTest, ReadsLinesAcrossItsBuffer) {
    // Long enough that CR and LF pairs straddle the read buffer's end.
    std::string bytes;
    // Lines of 3 to 6 bytes, 16890 in all, so the line ends fall at varying offsets.
    for (int i = 0; i < 3000; ++i) bytes += std::to_string(i) + "\r\n";
    kintora::TextFile f(write("long.txt", bytes));
    for (int i = 0; i < 3000; ++i) ASSERT_EQ(f.readLine(), std::to_string(i)) << i;
    EXPECT_EQ(f.readLine(), "");
    EXPECT_EQ(f.readLine(), "");
    f.close();
}

// A CR that is the last byte of one read and its LF the first byte of the next
// still make one line end.
TEST_F(TextFileTest, ALineEndSplitByTheBufferIsOneLineEnd) {
    // Puts the CR in the buffer's last place. Were its LF not swallowed, the next line would be
    // "\n8".
    const std::string first(kintora::TextFile::kBufferSize - 1, '7');
    kintora::TextFile f(write("split.txt", first + "\r\n8\r\n"));
    EXPECT_EQ(f.readLine(), first);
    EXPECT_EQ(f.readLine(), "8");
    EXPECT_EQ(f.readLine(), "");
}

// However long a line, no more of it is kept than one byte past the longest line
// kept whole, which marks it as cut.
TEST_F(TextFileTest, KeepsAtMostOneByteMoreThanTheLongestLine) {
    const std::size_t kMax = kintora::TextFile::kMaxLineBytes;
    kintora::TextFile f(
        write("long.txt", std::string(kMax, 'a') + "\r\n" + std::string(3 * kMax, 'b') + "\r\n"));
    const std::string whole = f.readLine(), cut = f.readLine();
    EXPECT_EQ(whole.size(), kMax);
    EXPECT_EQ(whole.find_first_not_of('a'), std::string::npos);
    EXPECT_EQ(cut.size(), kMax + 1);
    EXPECT_EQ(cut.find_first_not_of('b'), std::string::npos);
}

TEST_F(TextFileTest, CtrlZEndsTheFile) {
    kintora::TextFile f(write("z.txt", "1\r\n2\x1A\r\n3\r\n"));
    EXPECT_EQ(f.readLine(), "1");
    EXPECT_EQ(f.readLine(), "2");
    EXPECT_EQ(f.readLine(), "");
}

// The end of the file, told apart from an empty line still to come: after how
// many lines the file has ended, and that asking changes nothing of what is read.
TEST_F(TextFileTest, AtEndTellsTheEndFromAnEmptyLine) {
    // A line end closes a line without opening another: "1\r\n2\r\n" ends after 2 lines. One more
    // CR LF adds an empty third line, and a lone LF adds a third line holding that byte.
    struct Case {
        const char* name;
        std::string bytes;
        int endsAfter;  // lines read before atEnd() first says true
    } cases[] = {
        {"empty", "", 0},
        {"CR LF after the last line", "1\r\n2\r\n", 2},
        {"CR alone after the last line", "1\r2\r", 2},
        {"no line end after the last line", "1\r\n2", 2},
        {"an empty line after the last", "1\r\n2\r\n\r\n", 3},
        {"a lone LF after the last line", "1\r\n2\r\n\n", 3},
        {"Ctrl+Z after the last line",
         "1\r\n2\r\n\x1A"
         "3\r\n",
         2},
        {"Ctrl+Z where the LF would be", "1\r\n2\r\x1A\n", 2},
        {"past a whole buffer", std::string(kintora::TextFile::kBufferSize, '7') + "\r\n", 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        kintora::TextFile f(write("end.txt", c.bytes));
        // A second reader of the same bytes that is never asked atEnd(); if asking consumed
        // anything, the two would return different lines.
        kintora::TextFile again(write("again.txt", c.bytes));
        int lines = 0;
        while (!f.atEnd()) {
            // No case has more than 3 lines, so this stops the loop if atEnd() never turns true.
            ASSERT_LT(lines, 10);
            EXPECT_EQ(f.readLine(), again.readLine()) << "line " << lines + 1;
            ++lines;
        }
        EXPECT_EQ(lines, c.endsAfter);
        EXPECT_TRUE(f.atEnd());
        EXPECT_EQ(f.readLine(), "");
        f.close();
    }
}

TEST_F(TextFileTest, OpenFailuresCarryTheirMessages) {
    auto messageOf = [](const std::filesystem::path& p) {
        try {
            kintora::TextFile f(p);
            // Reading is inside the try as well, so a failure that shows only at the first read is
            // caught like one at opening.
            f.readLine();
            return std::string("opened");
        } catch (const Error& e) {
            return e.message();
        }
    };
    EXPECT_EQ(messageOf(dir / "missing.dat"), "File not found");
    EXPECT_EQ(messageOf(""), "Invalid filename");
    EXPECT_EQ(messageOf(std::string(5000, 'n')), "Invalid filename");
    // A directory where the file should be.
    std::filesystem::create_directory(dir / "adir");
    EXPECT_EQ(messageOf(dir / "adir"), "File access denied");
    // A path through a plain file is an operating-system error of its own.
    write("plain", "1\r\n");
    // The number comes from ENOTDIR itself, since error numbers may differ between systems.
    EXPECT_EQ(messageOf(dir / "plain" / "x"), "I/O error " + std::to_string(ENOTDIR));
}

}  // namespace
