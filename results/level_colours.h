// How the results window and the report mark an action level: its colour, and
// the colour's name as a screen reader speaks it beside the level's text.
#pragma once

#include <QColor>

namespace kintora::results {

struct LevelLook {
    int level;
    QRgb colour;
    const char16_t* colourName;
};

inline constexpr LevelLook kLevelLooks[] = {
    {1, qRgb(46, 160, 67), u"verde"},
    {2, qRgb(255, 214, 0), u"amarillo"},
    {3, qRgb(255, 140, 0), u"naranja"},
    {4, qRgb(220, 30, 30), u"rojo"},
};

// The look of `level`; null for a number that is no level.
inline const LevelLook* levelLook(int level) {
    for (const LevelLook& l : kLevelLooks)
        if (l.level == level) return &l;
    return nullptr;
}

}  // namespace kintora::results
