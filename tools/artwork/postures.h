// The posture illustrations of the question windows. Each is drawn at 86 x 75
// pixels and shown stretched to a smaller box, so a caption that reads well in
// the double-resolution picture may be too small on a normal screen: there it is
// drawn larger, or left out where a legible caption would not fit beside the
// figure.
#pragma once

#include <QImage>
#include <QSize>
#include <QString>
#include <functional>
#include <vector>

namespace artwork {

class Sketch;

struct Posture {
    QString name;   // "postures/<window>_<picture>.png"
    QSize shownIn;  // the box its question window stretches it to, at 100 % scaling
    std::function<void(Sketch&)> build;
};

// The smallest height, in screen pixels, at which a caption's digits can be read.
inline constexpr double kLegibleCaptionHeight = 9;

const std::vector<Posture>& postureList();

enum class Captions { AsShown, None };

// Draws a posture at `scale` (ARGB32 on white). With Captions::None the caption is
// left out; otherwise it is drawn as the picture shows it: at 2x as designed, at
// 1x large enough to be legible in its box, or left out (and `leftOut` set) where
// it would touch the figure or leave the picture at that size.
QImage drawPosture(const Posture& posture, int scale, Captions captions = Captions::AsShown,
                   bool* leftOut = nullptr);

}  // namespace artwork
