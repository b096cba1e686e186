// The method's three lookup tables, read at run time from the table files.
#pragma once

#include <array>
#include <cassert>
#include <cstddef>
#include <cstdint>
#include <filesystem>

namespace kintora {

struct ScoreTables {
    static constexpr int kUpperArm = 6, kLowerArm = 3, kWrist = 4, kTwist = 2;
    // Every Table B file holds neck rows 1 to kNeck; a file may hold one row more,
    // neck row kNeckMax, after them.
    static constexpr int kNeck = 5, kNeckMax = 6, kTrunk = 6, kLegs = 2;
    static constexpr int kScoreC = 15, kScoreD = 15;
    static constexpr int kCellsA = kUpperArm * kLowerArm * kWrist * kTwist;  // 144
    static constexpr int kCellsBRow = kTrunk * kLegs;                        // 12
    static constexpr int kCellsB = kNeck * kCellsBRow;                       // 60
    static constexpr int kCellsBMax = kNeckMax * kCellsBRow;                 // 72
    static constexpr int kCellsC = kScoreC * kScoreD;                        // 225

    // Cells in file order (the last index varying fastest); the accessors take the
    // 1-based indices of the method. Table B has room for six neck rows; the first
    // `neckRowsB` of them are its table: 6 while row 6 holds a row loaded whole, 5
    // otherwise (at start, after a file without row 6, and from the moment a load
    // starts storing row 6 until its twelfth cell is stored).
    std::array<std::int32_t, kCellsA> a{};
    std::array<std::int32_t, kCellsBMax> b{};
    std::array<std::int32_t, kCellsC> c{};
    int neckRowsB = kNeck;

    static constexpr bool inA(int u, int l, int w, int t) {
        return u >= 1 && u <= kUpperArm && l >= 1 && l <= kLowerArm && w >= 1 && w <= kWrist &&
               t >= 1 && t <= kTwist;
    }
    static constexpr bool inB(int n, int k, int g) {
        return n >= 1 && n <= kNeckMax && k >= 1 && k <= kTrunk && g >= 1 && g <= kLegs;
    }
    static constexpr bool inC(int sc, int sd) {
        return sc >= 1 && sc <= kScoreC && sd >= 1 && sd <= kScoreD;
    }

    std::int32_t& A(int u, int l, int w, int t) {
        assert(inA(u, l, w, t));
        return a[static_cast<std::size_t>(((u - 1) * kLowerArm + (l - 1)) * kWrist * kTwist +
                                          (w - 1) * kTwist + (t - 1))];
    }
    std::int32_t& B(int n, int k, int g) {
        assert(inB(n, k, g));
        return b[static_cast<std::size_t>((n - 1) * kTrunk * kLegs + (k - 1) * kLegs + (g - 1))];
    }
    std::int32_t& C(int sc, int sd) {
        assert(inC(sc, sd));
        return c[static_cast<std::size_t>((sc - 1) * kScoreD + (sd - 1))];
    }
    std::int32_t A(int u, int l, int w, int t) const {
        return const_cast<ScoreTables*>(this)->A(u, l, w, t);
    }
    std::int32_t B(int n, int k, int g) const { return const_cast<ScoreTables*>(this)->B(n, k, g); }
    std::int32_t C(int sc, int sd) const { return const_cast<ScoreTables*>(this)->C(sc, sd); }
};

// The one instance of the tables for the whole process, all cells 0 at start.
ScoreTables& scoreTables();

inline constexpr const char* kTableAFile = "area_a.dat";
inline constexpr const char* kTableBFile = "area_b.dat";
inline constexpr const char* kTableCFile = "area_c.dat";

// Fills the tables from "area_a.dat", then "area_c.dat", then "area_b.dat" in
// `dir`, storing each cell as soon as its line converts. Throws kintora::Error on
// the first failure, leaving every cell read before it updated.
//
// "area_b.dat" holds neck rows 1 to 5 (lines 1 to 60) and may hold neck row 6
// (lines 61 to 72, in the same order). When the file ends right after line 60
// (nothing, or only Ctrl+Z, after that line's end) Table B has five rows.
// Otherwise lines 61 to 72 are read as any other cells, so a file ending inside
// them fails on its first missing line, as a short file does; Table B has six rows
// only once all twelve have converted. Lines after line 72 are never read.
void loadTables(ScoreTables& tables, const std::filesystem::path& dir);
// The same on the process's tables and working directory.
void loadTables();

}  // namespace kintora
