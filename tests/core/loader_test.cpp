#include <gtest/gtest.h>
#include <sys/resource.h>
#include <unistd.h>

#include <cerrno>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>

#include "core/error.h"
#include "core/score_tables.h"
#include "core/text_file.h"
#include "tests/support/hostile_files.h"

using kintora::Error;
using kintora::ScoreTables;

namespace {

namespace fs = std::filesystem;

std::string lines(int count, int first = 1) {
    std::string s;
    for (int i = 0; i < count; ++i) s += std::to_string(first + i) + "\r\n";
    return s;
}

// A working directory holding table files made for one test.
class LoaderTest : public ::testing::Test {
protected:
    fs::path dir = fs::temp_directory_path() / ("kintora-loader-" + std::to_string(::getpid()));
    ScoreTables tables;

    void SetUp() override { fs::create_directories(dir); }
    void TearDown() override { fs::remove_all(dir); }

    void write(const char* name, const std::string& bytes) {
        std::ofstream(dir / name, std::ios::binary) << bytes;
    }
    // Good files: cell i of each table holds 100 * table + i (A 1xx, B 2xx, C 3xx).
    void writeGood() {
        write("area_a.dat", lines(144, 100));
        write("area_b.dat", lines(60, 200));
        write("area_c.dat", lines(225, 300));
    }
    // Runs the loader and returns its message, or "" when it succeeded.
    std::string load() {
        try {
            kintora::loadTables(tables, dir);
            return "";
        } catch (const Error& e) {
            return e.message();
        }
    }
    void fillWith(int v) {
        tables.a.fill(v);
        tables.b.fill(v);
        tables.c.fill(v);
    }
    // After a load that failed in `badFile` over tables filled with -99 and good
    // files (cell i of Table A 100 + i, the bad file's good lines 1, 2, ...): the
    // first `cellsOfAUpdated` cells of Table A were stored, the rest kept -99;
    // Tables C and B were loaded or not.
    void expectCells(const char* badFile, int cellsOfAUpdated, bool cLoaded, bool bLoaded) {
        const bool fromBadFile = std::string(badFile) == "area_a.dat";
        for (int i = 0; i < ScoreTables::kCellsA; ++i) {
            const int expected = i >= cellsOfAUpdated ? -99 : fromBadFile ? i + 1 : 100 + i;
            ASSERT_EQ(tables.a[i], expected) << "cell " << i;
        }
        EXPECT_EQ(tables.c[224], cLoaded ? 524 : -99);
        EXPECT_EQ(tables.b[0], bLoaded ? 200 : -99);
    }
};

TEST_F(LoaderTest, FillsEveryCellInFileOrder) {
    writeGood();
    ASSERT_EQ(load(), "");
    EXPECT_EQ(tables.A(1, 1, 1, 1), 100);
    EXPECT_EQ(tables.A(1, 1, 1, 2), 101);
    EXPECT_EQ(tables.A(1, 1, 2, 1), 102);
    EXPECT_EQ(tables.A(1, 2, 1, 1), 108);
    EXPECT_EQ(tables.A(2, 1, 1, 1), 124);
    EXPECT_EQ(tables.A(6, 3, 4, 2), 243);
    EXPECT_EQ(tables.B(1, 1, 1), 200);
    EXPECT_EQ(tables.B(2, 1, 1), 212);
    EXPECT_EQ(tables.B(5, 6, 2), 259);
    EXPECT_EQ(tables.neckRowsB, 5);
    EXPECT_EQ(tables.C(1, 1), 300);
    EXPECT_EQ(tables.C(2, 1), 315);
    EXPECT_EQ(tables.C(15, 15), 524);
}

TEST_F(LoaderTest, ExtraLinesAndValuesOfAnyKindAreStored) {
    write("area_a.dat", " 7\r\n$0A\r\n-3\r\n0\r\n" + lines(140) + "garbage after the table\r\n");
    write("area_b.dat", lines(72) + lines(5));
    write("area_c.dat", lines(225) + "\x1A");
    ASSERT_EQ(load(), "");
    EXPECT_EQ(tables.A(1, 1, 1, 1), 7);
    EXPECT_EQ(tables.A(1, 1, 1, 2), 10);
    EXPECT_EQ(tables.A(1, 1, 2, 1), -3);
    EXPECT_EQ(tables.A(1, 1, 2, 2), 0);
}

// Table B's optional neck row 6 (lines 61 to 72). The tables start with -99 in
// every cell and a sixth row held from an earlier load, so that what a load
// changes shows.
TEST_F(LoaderTest, TableBHasASixthRowWhenTheFileGoesOnPastLine60) {
    struct Case {
        const char* name;
        std::string bytes;
        std::string message;
        int cellsStored;  // of Table B's 72, from its first
        int neckRows;
    } cases[] = {
        {"60 lines", lines(60, 200), "", 60, 5},
        {"60 lines, the last without a line end", lines(59, 200) + "259", "", 60, 5},
        {"60 lines and Ctrl+Z", lines(60, 200) + "\x1A" + lines(12, 260), "", 60, 5},
        {"72 lines", lines(72, 200), "", 72, 6},
        {"72 lines and more", lines(72, 200) + "x\r\n", "", 72, 6},
        {"66 lines: ends inside row 6", lines(66, 200), "'' is not a valid integer value", 66, 5},
        {"60 lines and empty lines", lines(60, 200) + "\r\n\r\n\r", "", 60, 5},
        {"an empty line 61, then row 6", lines(60, 200) + "\r\n" + lines(11, 261),
         "'' is not a valid integer value", 60, 5},
        {"72 lines, line 65 bad", lines(64, 200) + "8 \r\n" + lines(7, 265),
         "'8 ' is not a valid integer value", 64, 5},
        {"ends inside row 5", lines(59, 200), "'' is not a valid integer value", 59, 6},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        writeGood();
        write("area_b.dat", c.bytes);
        fillWith(-99);
        tables.neckRowsB = 6;
        EXPECT_EQ(load(), c.message);
        for (int i = 0; i < ScoreTables::kCellsBMax; ++i)
            ASSERT_EQ(tables.b[i], i < c.cellsStored ? 200 + i : -99) << "cell " << i;
        EXPECT_EQ(tables.neckRowsB, c.neckRows);
        EXPECT_EQ(tables.C(15, 15), 524);
    }
    // Row 6 in the accessor's indices.
    write("area_b.dat", lines(72, 200));
    ASSERT_EQ(load(), "");
    EXPECT_EQ(tables.B(6, 1, 1), 260);
    EXPECT_EQ(tables.B(6, 1, 2), 261);
    EXPECT_EQ(tables.B(6, 2, 1), 262);
    EXPECT_EQ(tables.B(6, 6, 2), 271);
    // A load stopped before Table B leaves its rows as they were.
    write("area_c.dat", "x\r\n");
    EXPECT_EQ(load(), "'x' is not a valid integer value");
    EXPECT_EQ(tables.neckRowsB, 6);
    writeGood();
    ASSERT_EQ(load(), "");
    EXPECT_EQ(tables.neckRowsB, 5);
    EXPECT_EQ(tables.B(6, 6, 2), 271);  // kept, as every cell no load reaches
}

// Each bad file stops the load with its message; cells read before it are updated,
// the rest keep what they held.
TEST_F(LoaderTest, BadFilesStopTheLoadWithTheirMessage) {
    struct Case {
        const char* name;
        const char* file;
        std::string bytes;  // "" with `remove` set: the file is missing
        bool remove;
        std::string message;
        int cellsOfAUpdated;  // how many cells of Table A the load stored
        bool cLoaded, bLoaded;
    } cases[] = {
        {"A missing", "area_a.dat", "", true, "File not found", 0, false, false},
        {"C missing", "area_c.dat", "", true, "File not found", 144, false, false},
        {"B missing", "area_b.dat", "", true, "File not found", 144, true, false},
        {"A empty", "area_a.dat", "", false, "'' is not a valid integer value", 0, false, false},
        {"A short by one", "area_a.dat", lines(143), false, "'' is not a valid integer value", 143,
         false, false},
        {"A with LF line ends", "area_a.dat", "1\n2\n3\n", false,
         "'1\n2\n3\n' is not a valid integer value", 0, false, false},
        {"A with a trailing blank", "area_a.dat", "1\r\n7 \r\n", false,
         "'7 ' is not a valid integer value", 1, false, false},
        {"A with garbage", "area_a.dat", "1\r\n2\r\nseven\r\n", false,
         "'seven' is not a valid integer value", 2, false, false},
        {"A overflowing", "area_a.dat", "2147483648\r\n", false,
         "'2147483648' is not a valid integer value", 0, false, false},
        {"C cut short by Ctrl+Z", "area_c.dat", lines(10) + "\x1A" + lines(300), false,
         "'' is not a valid integer value", 144, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        writeGood();
        if (c.remove)
            fs::remove(dir / c.file);
        else
            write(c.file, c.bytes);
        fillWith(-99);
        EXPECT_EQ(load(), c.message);
        expectCells(c.file, c.cellsOfAUpdated, c.cLoaded, c.bLoaded);
    }
}

// What a careless or hostile hand can leave in the data folder. Anything but a
// regular file is refused at once, before it is read (a pipe nobody writes to
// must not block); a line too long to be a number stops the load with its
// beginning quoted, however long the line or the file.
TEST_F(LoaderTest, HostileFilesAreRefusedOrCutShort) {
    using kintora::test::makeFifo;
    using kintora::test::makeSocket;
    using kintora::test::makeSparseFile;
    const std::string notAnInteger = "' is not a valid integer value";
    const std::string ellipsis = "\x85";
    const std::size_t kMax = kintora::TextFile::kMaxLineBytes;
    auto writeTo = [this](std::string bytes) {
        return [this, bytes](const fs::path& p) {
            write(p.filename().c_str(), bytes);
            return true;
        };
    };
    auto linkTo = [](fs::path target) {
        return [target](const fs::path& p) { return ::symlink(target.c_str(), p.c_str()) == 0; };
    };
    std::string lfOnly;
    for (int i = 0; i < 1'000'000; ++i) lfOnly += "7\n";  // 2 MB, one line

    struct Case {
        const char* name;
        const char* file;
        std::function<bool(const fs::path&)> make;
        std::string message;
        int cellsOfAUpdated;
        bool cLoaded, bLoaded;
    } cases[] = {
        {"A a pipe nobody writes to", "area_a.dat", makeFifo, "File access denied", 0, false,
         false},
        {"B a pipe nobody writes to", "area_b.dat", makeFifo, "File access denied", 144, true,
         false},
        {"C a link to a pipe", "area_c.dat", linkTo(dir / "pipe"), "File access denied", 144, false,
         false},
        {"A a link to /dev/zero", "area_a.dat", linkTo("/dev/zero"), "File access denied", 0, false,
         false},
        {"B a link to /dev/null", "area_b.dat", linkTo("/dev/null"), "File access denied", 144,
         true, false},
        {"A a socket", "area_a.dat", makeSocket, "File access denied", 0, false, false},
        {"A one line of 100 MB", "area_a.dat",
         [](const fs::path& p) { return makeSparseFile(p, 100'000'000); },
         "'" + std::string(80, '\0') + ellipsis + notAnInteger, 0, false, false},
        {"A a 2 MB file of LF-only lines", "area_a.dat", writeTo(lfOnly),
         "'" + lfOnly.substr(0, 80) + ellipsis + notAnInteger, 0, false, false},
        {"A a long line after two good ones", "area_a.dat",
         writeTo("1\r\n2\r\n" + std::string(300'000, '5') + "\r\n" + lines(141, 4)),
         "'" + std::string(80, '5') + ellipsis + notAnInteger, 2, false, false},
        {"C a number behind too many blanks", "area_c.dat",
         writeTo(std::string(kMax, ' ') + "7\r\n" + lines(224)),
         "'" + std::string(80, ' ') + ellipsis + notAnInteger, 144, false, false},
        {"A a line of 81 characters", "area_a.dat", writeTo(std::string(81, 'x') + "\r\n"),
         "'" + std::string(80, 'x') + ellipsis + notAnInteger, 0, false, false},
    };
    ASSERT_TRUE(makeFifo(dir / "pipe"));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        writeGood();
        fs::remove(dir / c.file);
        ASSERT_TRUE(c.make(dir / c.file));
        fillWith(-99);
        std::string message;
        {
            // A reader stuck on a pipe is let go after a while: the test then fails
            // instead of hanging.
            kintora::test::PipeGuard guard({dir / "pipe", dir / c.file});
            message = load();
            EXPECT_FALSE(guard.fired()) << "blocked on a pipe";
        }
        EXPECT_EQ(message, c.message);
        EXPECT_LT(message.size(), 200u);
        expectCells(c.file, c.cellsOfAUpdated, c.cLoaded, c.bLoaded);
        fs::remove(dir / c.file);
    }
}

// A line just short enough to be kept whole still loads.
TEST_F(LoaderTest, TheLongestLineKeptWholeLoads) {
    writeGood();
    write("area_a.dat",
          std::string(kintora::TextFile::kMaxLineBytes - 1, ' ') + "7\r\n" + lines(143, 2));
    ASSERT_EQ(load(), "");
    EXPECT_EQ(tables.A(1, 1, 1, 1), 7);
    EXPECT_EQ(tables.A(6, 3, 4, 2), 144);
}

TEST_F(LoaderTest, FailureInCLeavesItsEarlierCellsUpdated) {
    writeGood();
    write("area_c.dat", lines(10, 300) + "x\r\n");
    fillWith(-99);
    EXPECT_EQ(load(), "'x' is not a valid integer value");
    EXPECT_EQ(tables.c[9], 309);
    EXPECT_EQ(tables.c[10], -99);
    EXPECT_EQ(tables.b[0], -99);
}

TEST_F(LoaderTest, DirectoryInPlaceOfAFile) {
    writeGood();
    fs::remove(dir / "area_b.dat");
    fs::create_directory(dir / "area_b.dat");
    EXPECT_EQ(load(), "File access denied");
    EXPECT_EQ(tables.C(15, 15), 524);
}

TEST_F(LoaderTest, TooManyOpenFiles) {
#if defined(__SANITIZE_ADDRESS__)
    // The sanitizers' own checks need free descriptors of their own at the moment the
    // error is built; the message's mapping is checked in ErrorMessages all the same.
    GTEST_SKIP() << "not with a sanitizer runtime";
#endif
    writeGood();
    rlimit saved{};
    ASSERT_EQ(getrlimit(RLIMIT_NOFILE, &saved), 0);
    rlimit low = saved;
    low.rlim_cur = 3;  // only standard input, output and error
    ASSERT_EQ(setrlimit(RLIMIT_NOFILE, &low), 0);
    std::string message = load();
    ASSERT_EQ(setrlimit(RLIMIT_NOFILE, &saved), 0);
    EXPECT_EQ(message, "Too many open files");
}

TEST_F(LoaderTest, ProcessTablesLoadFromTheWorkingDirectory) {
    writeGood();
    const fs::path before = fs::current_path();
    fs::current_path(dir);
    std::string message;
    try {
        kintora::loadTables();
    } catch (const Error& e) {
        message = e.message();
    }
    fs::current_path(before);
    EXPECT_EQ(message, "");
    EXPECT_EQ(kintora::scoreTables().B(5, 6, 2), 259);
}

TEST(ErrorMessages, OperatingSystemErrors) {
    struct Case {
        int err;
        std::string message;
    } cases[] = {
        {ENOENT, "File not found"},
        {ENAMETOOLONG, "Invalid filename"},
        {EMFILE, "Too many open files"},
        {ENFILE, "Too many open files"},
        {EACCES, "File access denied"},
        {EPERM, "File access denied"},
        {EISDIR, "File access denied"},
        {EIO, "I/O error " + std::to_string(EIO)},
        {ENOSPC, "I/O error " + std::to_string(ENOSPC)},
    };
    for (const Case& c : cases) EXPECT_EQ(Error::fromErrno(c.err).message(), c.message) << c.err;
}

// The shipped files hold the published tables.
TEST(ShippedTables, ReproduceThePublishedTables) {
    ScoreTables t;
    kintora::loadTables(t, KINTORA_DATA_DIR);
    const int a[6][3][8] = {
        {{1, 2, 2, 2, 2, 3, 3, 3}, {2, 2, 2, 2, 3, 3, 3, 3}, {2, 3, 3, 3, 3, 3, 4, 4}},
        {{2, 3, 3, 3, 3, 4, 4, 4}, {3, 3, 3, 3, 3, 4, 4, 4}, {3, 4, 4, 4, 4, 4, 5, 5}},
        {{3, 3, 4, 4, 4, 4, 5, 5}, {3, 4, 4, 4, 4, 4, 5, 5}, {4, 4, 4, 4, 4, 5, 5, 5}},
        {{4, 4, 4, 4, 4, 5, 5, 5}, {4, 4, 4, 4, 4, 5, 5, 5}, {4, 4, 4, 5, 5, 5, 6, 6}},
        {{5, 5, 5, 5, 5, 6, 6, 7}, {5, 6, 6, 6, 6, 7, 7, 7}, {6, 6, 6, 7, 7, 7, 7, 8}},
        {{7, 7, 7, 7, 7, 8, 8, 9}, {8, 8, 8, 8, 8, 9, 9, 9}, {9, 9, 9, 9, 9, 9, 9, 9}},
    };
    const int b[6][12] = {
        {1, 3, 2, 3, 3, 4, 5, 5, 6, 6, 7, 7}, {2, 3, 2, 3, 4, 5, 5, 5, 6, 7, 7, 7},
        {3, 3, 3, 4, 4, 5, 5, 6, 6, 7, 7, 7}, {5, 5, 5, 6, 6, 7, 7, 7, 7, 7, 8, 8},
        {7, 7, 7, 7, 7, 8, 8, 8, 8, 8, 8, 8}, {8, 8, 8, 8, 8, 8, 8, 9, 9, 9, 9, 9},
    };
    const int c[8][7] = {
        {1, 2, 3, 3, 4, 5, 5}, {2, 2, 3, 4, 4, 5, 5}, {3, 3, 3, 4, 4, 5, 6}, {3, 3, 3, 4, 5, 6, 6},
        {4, 4, 4, 5, 6, 7, 7}, {4, 4, 5, 6, 6, 7, 7}, {5, 5, 6, 6, 7, 7, 7}, {5, 5, 6, 7, 7, 7, 7},
    };
    for (int u = 1; u <= 6; ++u)
        for (int l = 1; l <= 3; ++l)
            for (int w = 1; w <= 4; ++w)
                for (int tw = 1; tw <= 2; ++tw)
                    EXPECT_EQ(t.A(u, l, w, tw), a[u - 1][l - 1][(w - 1) * 2 + tw - 1])
                        << u << l << w << tw;
    ASSERT_EQ(t.neckRowsB, 6);
    for (int n = 1; n <= 6; ++n)
        for (int k = 1; k <= 6; ++k)
            for (int g = 1; g <= 2; ++g)
                EXPECT_EQ(t.B(n, k, g), b[n - 1][(k - 1) * 2 + g - 1]) << n << k << g;
    for (int sc = 1; sc <= 15; ++sc)
        for (int sd = 1; sd <= 15; ++sd)
            EXPECT_EQ(t.C(sc, sd), c[std::min(sc, 8) - 1][std::min(sd, 7) - 1]) << sc << sd;
}

}  // namespace
