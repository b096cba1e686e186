// The method's action levels: what a grand score asks the evaluator to do.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace kintora {

// The action level of a grand score: 1 for 1 or 2, 2 for 3 or 4, 3 for 5 or 6,
// 4 for 7 or more. None below 1, where no score report ever lands.
std::optional<int> actionLevel(std::int64_t grandScore);

// What a level means, in Spanish (UTF-8); empty for a number that is no level.
std::string_view actionLevelMeaning(int level);

// "Nivel de actuación N: " followed by the level's meaning (UTF-8), as the
// results window and the saved report show it; empty for a number that is no level.
std::string actionLevelText(int level);

}  // namespace kintora
