#include "core/action_level.h"

#include <array>

namespace kintora {

namespace {

// The program's one list of the levels' texts. lupdate reads this file for the
// translations (context "kintora::results"); the core itself has no toolkit, so
// the marker is the text alone here.
#ifndef QT_TRANSLATE_NOOP
#define QT_TRANSLATE_NOOP(scope, text) text
#endif
constexpr std::array<std::string_view, 4> kTexts = {
    QT_TRANSLATE_NOOP("kintora::results",
                      "Nivel de actuación 1: postura aceptable si no se mantiene ni se repite "
                      "durante mucho tiempo."),
    QT_TRANSLATE_NOOP("kintora::results",
                      "Nivel de actuación 2: conviene investigar más; pueden hacer falta cambios."),
    QT_TRANSLATE_NOOP("kintora::results",
                      "Nivel de actuación 3: hay que investigar y hacer cambios pronto."),
    QT_TRANSLATE_NOOP("kintora::results",
                      "Nivel de actuación 4: hay que investigar y hacer cambios de inmediato."),
};

std::string_view textOf(int level) {
    if (level < 1 || level > static_cast<int>(kTexts.size())) return {};
    return kTexts[static_cast<std::size_t>(level - 1)];
}

}  // namespace

std::optional<int> actionLevel(std::int64_t grandScore) {
    if (grandScore < 1) return std::nullopt;
    if (grandScore <= 2) return 1;
    if (grandScore <= 4) return 2;
    if (grandScore <= 6) return 3;
    return 4;
}

std::string_view actionLevelMeaning(int level) {
    const std::string_view text = textOf(level);
    const std::size_t colon = text.find(": ");
    return colon == std::string_view::npos ? std::string_view{} : text.substr(colon + 2);
}

std::string actionLevelText(int level) { return std::string(textOf(level)); }

}  // namespace kintora
