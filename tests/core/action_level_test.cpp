#include "core/action_level.h"

#include <gtest/gtest.h>

#include <climits>
#include <cstdint>
#include <optional>

namespace {

// Every grand score the published Table C holds, and the levels beyond its ends.
TEST(ActionLevel, EveryGrandScore) {
    const struct {
        std::int64_t grand;
        std::optional<int> level;
    } cases[] = {
        {1, 1},
        {2, 1},
        {3, 2},
        {4, 2},
        {5, 3},
        {6, 3},
        {7, 4},
        // Tables read from files may hold more than the method's 7: still "at once".
        {8, 4},
        {15, 4},
        {INT32_MAX, 4},
        // No report carries a grand score below 1.
        {0, std::nullopt},
        {-1, std::nullopt},
        {INT32_MIN, std::nullopt},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.grand);
        EXPECT_EQ(kintora::actionLevel(c.grand), c.level);
    }
}

TEST(ActionLevel, Texts) {
    EXPECT_EQ(kintora::actionLevelText(1),
              "Nivel de actuación 1: postura aceptable si no se mantiene ni se repite durante "
              "mucho tiempo.");
    EXPECT_EQ(kintora::actionLevelText(2),
              "Nivel de actuación 2: conviene investigar más; pueden hacer falta cambios.");
    EXPECT_EQ(kintora::actionLevelText(3),
              "Nivel de actuación 3: hay que investigar y hacer cambios pronto.");
    EXPECT_EQ(kintora::actionLevelText(4),
              "Nivel de actuación 4: hay que investigar y hacer cambios de inmediato.");
    EXPECT_EQ(kintora::actionLevelText(0), "");
    EXPECT_EQ(kintora::actionLevelText(5), "");
    EXPECT_EQ(kintora::actionLevelMeaning(-3), "");
}

}  // namespace
