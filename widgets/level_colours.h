// How an action level looks wherever it is shown (the results window, the
// reports, the overview of a folder, a spreadsheet's cell): its colour, the
// colour's name as a screen reader speaks it beside the level's text, and the
// level's text itself, in the program's language. The texts keep the
// translation context "kintora::results".
#pragma once

#include <QColor>
#include <QCoreApplication>
#include <QString>
#include <string>

#include "core/action_level.h"

namespace kintora::ui {

struct LevelLook {
    int level;
    QRgb colour;
    const char* colourName;  // untranslated: see colourName()
};

inline constexpr LevelLook kLevelLooks[] = {
    {1, qRgb(46, 160, 67), QT_TRANSLATE_NOOP("kintora::results", "verde")},
    {2, qRgb(255, 214, 0), QT_TRANSLATE_NOOP("kintora::results", "amarillo")},
    {3, qRgb(255, 140, 0), QT_TRANSLATE_NOOP("kintora::results", "naranja")},
    {4, qRgb(220, 30, 30), QT_TRANSLATE_NOOP("kintora::results", "rojo")},
};

// The look of `level`; null for a number that is no level.
inline const LevelLook* levelLook(int level) {
    for (const LevelLook& l : kLevelLooks)
        if (l.level == level) return &l;
    return nullptr;
}

// The level's colour's name, in the program's language.
inline QString colourName(const LevelLook& look) {
    return QCoreApplication::translate("kintora::results", look.colourName);
}

// "Nivel de actuación <level>: <what it means>", in the program's language: the
// core's actionLevelText() translated; empty for a number that is no level.
inline QString actionLevelText(int level) {
    const std::string text = kintora::actionLevelText(level);
    if (text.empty()) return {};
    return QCoreApplication::translate("kintora::results", text.c_str());
}

}  // namespace kintora::ui
