#include "core/action_level.h"

#include <array>

namespace kintora {

namespace {

constexpr std::array<std::string_view, 4> kMeanings = {
    "postura aceptable si no se mantiene ni se repite durante mucho tiempo.",
    "conviene investigar más; pueden hacer falta cambios.",
    "hay que investigar y hacer cambios pronto.",
    "hay que investigar y hacer cambios de inmediato.",
};

}  // namespace

std::optional<int> actionLevel(std::int64_t grandScore) {
    if (grandScore < 1) return std::nullopt;
    if (grandScore <= 2) return 1;
    if (grandScore <= 4) return 2;
    if (grandScore <= 6) return 3;
    return 4;
}

std::string_view actionLevelMeaning(int level) {
    if (level < 1 || level > static_cast<int>(kMeanings.size())) return {};
    return kMeanings[static_cast<std::size_t>(level - 1)];
}

std::string actionLevelText(int level) {
    const std::string_view meaning = actionLevelMeaning(level);
    if (meaning.empty()) return {};
    return "Nivel de actuación " + std::to_string(level) + ": " + std::string(meaning);
}

}  // namespace kintora
