// The list of pictures the tool draws. Each picture is drawn from vector
// shapes at any whole scale, so the "@2x" variants are drawn, not enlarged.
#pragma once

#include <QImage>
#include <QSize>
#include <QString>
#include <functional>
#include <vector>

class QPainter;

namespace artwork {

enum class Format {
    Glyph,    // PNG, 16 VGA colours and transparency
    Picture,  // PNG, 24-bit RGB without alpha
    Jpeg,     // JPEG written through libjpeg
    Icon,     // PNG, 32-bit colour with alpha
};

struct Picture {
    QString name;  // path under the output directory, with its extension
    QSize size;    // in pixels at 100 % scaling
    Format format;
    std::function<QImage(int scale)> draw;  // an ARGB32 image of size * scale
};

// A blank image of size * scale filled with `background`, with `paint` run on a
// painter already scaled so that it draws in 100 % pixel units.
QImage drawn(QSize size, int scale, const QColor& background, bool antialias,
             const std::function<void(QPainter&)>& paint);

std::vector<Picture> glyphs();    // backdrop, icon, button glyphs, tick, door, blue arrows
std::vector<Picture> postures();  // the posture illustrations of the question windows
// The application icon for the desktop's menus and launchers, one picture for each
// size of the hicolor icon theme. Installed beside the program, not compiled in.
std::vector<Picture> desktopIcons();

}  // namespace artwork
