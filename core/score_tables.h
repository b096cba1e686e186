// The method's three lookup tables, read at run time from the table files.
#pragma once

#include <cassert>
#include <cstdint>
#include <filesystem>

namespace kintora {

struct ScoreTables {
    static constexpr int kUpperArm = 6, kLowerArm = 3, kWrist = 4, kTwist = 2;
    static constexpr int kNeck = 5, kTrunk = 6, kLegs = 2;
    static constexpr int kScoreC = 15, kScoreD = 15;
    static constexpr int kCellsA = kUpperArm * kLowerArm * kWrist * kTwist;  // 144
    static constexpr int kCellsB = kNeck * kTrunk * kLegs;                     // 60
    static constexpr int kCellsC = kScoreC * kScoreD;                          // 225

    // Stored 0-based; the accessors take the 1-based indices of the method.
    std::int32_t a[kUpperArm][kLowerArm][kWrist][kTwist] = {};
    std::int32_t b[kNeck][kTrunk][kLegs] = {};
    std::int32_t c[kScoreC][kScoreD] = {};

    std::int32_t& A(int upperArm, int lowerArm, int wrist, int twist) {
        assert(upperArm >= 1 && upperArm <= kUpperArm && lowerArm >= 1 && lowerArm <= kLowerArm &&
               wrist >= 1 && wrist <= kWrist && twist >= 1 && twist <= kTwist);
        return a[upperArm - 1][lowerArm - 1][wrist - 1][twist - 1];
    }
    std::int32_t& B(int neck, int trunk, int legs) {
        assert(neck >= 1 && neck <= kNeck && trunk >= 1 && trunk <= kTrunk && legs >= 1 &&
               legs <= kLegs);
        return b[neck - 1][trunk - 1][legs - 1];
    }
    std::int32_t& C(int scoreC, int scoreD) {
        assert(scoreC >= 1 && scoreC <= kScoreC && scoreD >= 1 && scoreD <= kScoreD);
        return c[scoreC - 1][scoreD - 1];
    }
    std::int32_t A(int u, int l, int w, int t) const {
        return const_cast<ScoreTables*>(this)->A(u, l, w, t);
    }
    std::int32_t B(int n, int k, int g) const { return const_cast<ScoreTables*>(this)->B(n, k, g); }
    std::int32_t C(int c, int d) const { return const_cast<ScoreTables*>(this)->C(c, d); }
};

// The one instance of the tables for the whole process, all cells 0 at start.
ScoreTables& scoreTables();

inline constexpr const char* kTableAFile = "area_a.dat";
inline constexpr const char* kTableBFile = "area_b.dat";
inline constexpr const char* kTableCFile = "area_c.dat";

// Fills the tables from "area_a.dat", then "area_c.dat", then "area_b.dat" in
// `dir`, storing each cell as soon as its line converts. Throws kintora::Error on
// the first failure, leaving every cell read before it updated.
void loadTables(ScoreTables& tables, const std::filesystem::path& dir);
// The same on the process's tables and working directory.
void loadTables();

}  // namespace kintora
