// The posture illustrations beside the option rows of the question windows,
// each built from one of the figure views of sketch.h and an angle cue.
#include "tools/artwork/postures.h"

#include <QPainter>
#include <cstdio>

#include "tools/artwork/artwork.h"
#include "tools/artwork/sketch.h"

namespace artwork {

namespace {

// The canvas in unscaled units; every posture shares it, and its height is the base for the
// caption's stretch factor.
const QSize kSize(86, 75);
// The caption's font size (in 100 % pixels) in the double-resolution pictures,
// and the smallest one tried in the normal ones.
constexpr int kCaptionPixels = 11;

// The boxes the question windows show their pictures in.
const QSize kSmallA(53, 41), kA(53, 45), kB(73, 57);

// The builder is only stored here and runs when the posture is drawn. The name "a1_image1" becomes
// "postures/a1_image1.png".
Posture posture(const char* name, QSize shownIn, std::function<void(Sketch&)> build) {
    return {QStringLiteral("postures/%1.png").arg(QLatin1String(name)), shownIn, std::move(build)};
}

// The caption's font size at which its digits stand kLegibleCaptionHeight pixels
// high once the picture is stretched into `shownIn`.
int legibleCaptionPixels(QSize shownIn) {
    // Only the height counts, since legibility is defined by digit height. A box 45 high gives 45
    // / 75 = 0.6, so the digits must be at least 15 pixels high before shrinking. The canvas
    // height caps the search, so the loop ends even if the font never gets that tall.
    const double stretch = double(shownIn.height()) / kSize.height();
    int pixels = kCaptionPixels;
    while (Sketch::figureHeight(pixels) * stretch < kLegibleCaptionHeight &&
           pixels < kSize.height())
        ++pixels;
    return pixels;
}

// Whether the caption, drawn on its own, stays inside the picture and a pixel clear
// of everything the figure draws.
bool captionFits(const QImage& figure, const QImage& caption) {
    // The figure must be painted on white and the caption on transparency, both at the same size.
    // Even a faint antialiased edge pixel then counts as drawn.
    const QRgb white = qRgb(255, 255, 255);
    for (int y = 0; y < caption.height(); ++y)
        for (int x = 0; x < caption.width(); ++x) {
            if (qAlpha(caption.pixel(x, y)) == 0) continue;
            // Rejecting caption pixels on the border also keeps the neighbour lookups below inside
            // the image.
            if (x == 0 || y == 0 || x == caption.width() - 1 || y == caption.height() - 1)
                return false;
            for (int dy = -1; dy <= 1; ++dy)
                for (int dx = -1; dx <= 1; ++dx)
                    if (figure.pixel(x + dx, y + dy) != white) return false;
        }
    return true;
}

// Upper arm in profile: the arm raised forward by `raise` degrees.
void upperArm(Sketch& s, double raise, const QString& label) {
    const auto j =
        drawProfile(s, {.shoulder = raise, .legs = false, .size = 1.5, .accent = Part::UpperArm});
    // A hanging arm has no opening angle to show, so the cue spans 20 degrees to either side of
    // it. Otherwise the arc opens from the vertical guide to the arm: raise 35 gives an arc from 0
    // to 35.
    if (raise == 0) {
        s.angle(j.arm, -20, 20, 30);
    } else {
        s.guide(j.arm, step(j.arm, 0, 24));
        s.angle(j.arm, 0, raise, 16);
    }
    s.caption(label, Qt::BottomRightCorner);
}

// Lower arm in profile: upper arm hanging, forearm bent by `bend` degrees.
void lowerArm(Sketch& s, double bend, const QString& label) {
    const auto j =
        drawProfile(s, {.elbow = bend, .legs = false, .size = 1.5, .accent = Part::Forearm});
    // Direction 0 is straight down, so the guide prolongs the hanging upper arm and the arc
    // measures the bend from it.
    s.guide(j.elbow, step(j.elbow, 0, 14));
    s.angle(j.elbow, 0, bend, 9);
    s.caption(label, Qt::BottomRightCorner);
}

// A positive bend lowers the hand and a negative one lifts it. The forearm lies along direction
// 90, which the guide continues past the wrist; bend 40 puts the hand at direction 50. An empty
// label leaves the picture without a caption.
void wrist(Sketch& s, double bend, const QString& label) {
    const auto j = drawHand(s, {.bend = bend, .accent = Part::Hand});
    s.guide(j.wrist, step(j.wrist, 90, 26));
    if (bend != 0) s.angle(j.wrist, 90, 90 - bend, 20);
    s.caption(label, Qt::TopRightCorner);
}

// Neck in profile: the head bowed forward by `bow` degrees (negative: back).
void neck(Sketch& s, double bow, const QString& label) {
    const auto j = drawProfile(
        s,
        {.neck = bow, .elbow = 90, .legs = false, .torso = 13, .size = 1.7, .accent = Part::Head});
    // The guide points straight up from the shoulder. Subtracting the bow matches how drawProfile
    // places the head: bow 40 gives direction 140, up and to the right, while -25 gives 205,
    // behind the guide.
    s.guide(j.shoulder, step(j.shoulder, 180, 34));
    s.angle(j.shoulder, 180, 180 - bow, 30);
    s.caption(label, Qt::TopLeftCorner);
}

// Whole figure in profile: the trunk bent forward by `lean` degrees.
void trunk(Sketch& s, double lean, const QString& label) {
    const auto j = drawProfile(s, {.trunk = lean, .size = 1.05, .accent = Part::Trunk});
    // An upright trunk gets no guide, arc or caption; the label is ignored in this case.
    if (lean == 0) return;
    s.guide(j.hip, step(j.hip, 180, 28));
    s.angle(j.hip, 180, 180 - lean, 14);
    s.caption(label, Qt::TopRightCorner);
}

// Each drawn angle is one example from the range its caption names, such as 35 for "20-45°". When
// changing either, keep the angle inside the range. The builders capture nothing, so the list can
// be kept and drawn repeatedly.
std::vector<Posture> allPostures() {
    std::vector<Posture> list;
    // Upper-arm window.
    list.push_back(
        posture("a1_image1", kSmallA, [](Sketch& s) { upperArm(s, 0, QStringLiteral("±20°")); }));
    list.push_back(posture("a1_image2", kSmallA,
                           [](Sketch& s) { upperArm(s, 35, QStringLiteral("20-45°")); }));
    list.push_back(
        posture("a1_image3", kA, [](Sketch& s) { upperArm(s, 82, QStringLiteral("45-90°")); }));
    list.push_back(
        posture("a1_image4", kA, [](Sketch& s) { upperArm(s, 130, QStringLiteral(">90°")); }));
    list.push_back(posture("a1_image6", kA, [](Sketch& s) {
        const auto j = drawAbove(s, {.rightArm = true,
                                     .rightUpper = 95,
                                     .rightFore = 95,
                                     .size = 1.3,
                                     .accent = Part::Arm});
        // Seen from above, 180 is straight ahead. The arc runs from there to the arm's own
        // direction, 95, so both numbers must change together.
        s.guide(j.rightShoulder, step(j.rightShoulder, 180, 16));
        s.angle(j.rightShoulder, 180, 95, 12);
    }));
    // Lower-arm window.
    list.push_back(
        posture("a2_image6", kA, [](Sketch& s) { lowerArm(s, 85, QStringLiteral("60-100°")); }));
    list.push_back(
        posture("a2_image1", kA, [](Sketch& s) { lowerArm(s, 135, QStringLiteral(">100°")); }));
    list.push_back(posture("a2_image2", kA, [](Sketch& s) {
        // The left arm mirrors the right: 172 is 360 - 188 and 115 is 360 - 245. Both forearms
        // slant inwards far enough for the hands to cross the midline.
        drawAbove(s, {.rightArm = true,
                      .leftArm = true,
                      .rightUpper = 188,
                      .rightFore = 245,
                      .leftUpper = 172,
                      .leftFore = 115,
                      .size = 1.5,
                      .accent = Part::Forearm});
        // The dashed line is the body's midline, starting just outside the head circle.
        s.guide({0, -9}, {0, -46});
    }));
    // Wrist window.
    list.push_back(posture("a3_image6", kA, [](Sketch& s) { wrist(s, 0, QString()); }));
    list.push_back(
        posture("a3_image1", kA, [](Sketch& s) { wrist(s, 12, QStringLiteral("0-15°")); }));
    list.push_back(
        posture("a3_image2", kA, [](Sketch& s) { wrist(s, 40, QStringLiteral(">15°")); }));
    list.push_back(posture("a3_image3", kA, [](Sketch& s) {
        const auto j = drawHand(s, {.bend = -25, .thumbUp = false, .accent = Part::Hand});
        s.guide(j.wrist, step(j.wrist, 90, 26));
        // The end angle is 90 - (-25) = 115, the direction drawHand gives the lifted hand.
        s.angle(j.wrist, 90, 115, 20);
    }));
    list.push_back(posture("a3_image4", kA, [](Sketch& s) {
        drawHand(s, {.thumbUp = false, .accent = Part::Arm});
        // The ellipse encircles the forearm. Sweeping 300 degrees from 120 leaves a gap at the
        // top, between 60 and 120, so the arrowhead stays apart from the tail.
        s.turn(QRectF(15, -10, 9, 20), 120, 300);
    }));
    // Neck window.
    list.push_back(
        posture("b1_image6", kB, [](Sketch& s) { neck(s, 8, QStringLiteral("0-10°")); }));
    list.push_back(
        posture("b1_image1", kB, [](Sketch& s) { neck(s, 17, QStringLiteral("10-20°")); }));
    list.push_back(
        posture("b1_image2", kB, [](Sketch& s) { neck(s, 40, QStringLiteral(">20°")); }));
    list.push_back(posture("b1_image3", kB, [](Sketch& s) { neck(s, -25, QString()); }));
    list.push_back(posture("b1_image4", kB, [](Sketch& s) {
        drawAbove(s, {.headTurn = 45, .size = 1.6, .accent = Part::Head});
        // These angles follow Qt's count, which is the sketch direction minus 90. The nose points
        // at 180 - 45 = 135, or 45 for Qt; the arrow sweeps clockwise from 105 to 50 and so ends
        // next to it.
        s.turn(QRectF(-13, -13, 26, 26), 105, -55);
    }));
    list.push_back(posture("b1_image5", kB, [](Sketch& s) {
        const auto j = drawFront(s, {.neck = 25, .legs = false, .size = 1.4, .accent = Part::Head});
        s.guide(j.chest, step(j.chest, 180, 24));
        s.angle(j.chest, 180, 155, 22);
    }));
    // Trunk window.
    list.push_back(posture("b2_image5", kB, [](Sketch& s) { trunk(s, 0, QString()); }));
    list.push_back(
        posture("b2_image1", kB, [](Sketch& s) { trunk(s, 12, QStringLiteral("0-20°")); }));
    list.push_back(
        posture("b2_image2", kB, [](Sketch& s) { trunk(s, 40, QStringLiteral("20-60°")); }));
    list.push_back(
        posture("b2_image3", kB, [](Sketch& s) { trunk(s, 72, QStringLiteral(">60°")); }));
    list.push_back(posture("b2_image4", kB, [](Sketch& s) {
        const auto j = drawFront(s, {.twist = 50, .size = 1.05, .accent = Part::Trunk});
        // The lower part of a flat ellipse, swept from left to right, reads as an arrow passing in
        // front of the trunk. It is placed relative to the chest joint, so it follows a change of
        // figure size.
        s.turn(QRectF(j.chest.x() - 17, j.chest.y() + 6, 34, 10), 195, 150);
    }));
    list.push_back(posture("b2_image6", kB, [](Sketch& s) {
        const auto j = drawFront(s, {.trunk = 20, .size = 1.05, .accent = Part::Trunk});
        s.guide(j.hip, step(j.hip, 180, 30));
        s.angle(j.hip, 180, 160, 16);
    }));
    return list;
}

}  // namespace

// The list is built once and never changed afterwards. The callbacks made in postures() hold
// references to its elements and rely on that.
const std::vector<Posture>& postureList() {
    static const std::vector<Posture> list = allPostures();
    return list;
}

QImage drawPosture(const Posture& posture, int scale, Captions captions, bool* leftOut) {
    Sketch s;
    posture.build(s);
    if (leftOut) *leftOut = false;
    // A caption size of 0 means the figure alone. A figure that overflows is still drawn, with a
    // warning.
    auto draw = [&](int captionPixels) {
        return drawn(kSize, scale, Qt::white, true, [&](QPainter& p) {
            if (!s.paintFigure(p, kSize))
                std::fprintf(stderr, "warning: %s overflows\n", qPrintable(posture.name));
            if (captionPixels > 0) s.paintCaption(p, kSize, captionPixels);
        });
    };
    if (captions == Captions::None || !s.hasCaption()) return draw(0);
    // Enlarged pictures use the fixed caption size without testing the fit; only the normal scale
    // goes on to the search below.
    if (scale > 1) return draw(kCaptionPixels);
    const int pixels = legibleCaptionPixels(posture.shownIn);
    // Figure and caption are rendered apart because a collision could not be seen once they are
    // merged. If they fit, both are drawn again into one image; otherwise the bare figure is
    // returned.
    const QImage figure = draw(0);
    const QImage caption = drawn(kSize, scale, Qt::transparent, true,
                                 [&](QPainter& p) { s.paintCaption(p, kSize, pixels); });
    if (captionFits(figure, caption)) return draw(pixels);
    if (leftOut) *leftOut = true;
    return figure;
}

std::vector<Picture> postures() {
    std::vector<Picture> pictures;
    // The capture by reference is to an element of the static list, not to a loop copy, so it
    // stays valid after this function returns.
    for (const Posture& posture : postureList())
        pictures.push_back(
            {posture.name, kSize, Format::Picture, [&posture](int scale) {
                 bool leftOut = false;
                 QImage image = drawPosture(posture, scale, Captions::AsShown, &leftOut);
                 if (leftOut)
                     std::printf(
                         "%s: caption left out at 1x, where it would be too small to "
                         "read or too large to fit\n",
                         qPrintable(posture.name));
                 return image;
             }});
    return pictures;
}

}  // namespace artwork
