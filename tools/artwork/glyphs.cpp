// The backdrop, the application icon and the small glyphs of the buttons,
// tick marks and results window. Glyphs are drawn without antialiasing so that
// they keep clean edges once reduced to the 16 VGA colours.
#include <QFont>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QPolygonF>

#include "tools/artwork/artwork.h"
#include "tools/artwork/images.h"

namespace artwork {

namespace {

// Each of these is also an entry of vgaPalette(), so the reduction to sixteen colours leaves areas
// painted with them as they are. A colour outside that palette would be shifted to its nearest
// entry.
const QColor kMaroon(128, 0, 0), kRed(255, 0, 0), kNavy(0, 0, 128), kBlue(0, 0, 255),
    kOlive(128, 128, 0), kYellow(255, 255, 0), kBlack(0, 0, 0), kWhite(255, 255, 255),
    kSilver(192, 192, 192), kGrey(128, 128, 128);

// The background is transparent, so what `paint` leaves untouched stays see-through in the stored
// glyph.
QImage glyph(QSize size, int scale, const std::function<void(QPainter&)>& paint) {
    return drawn(size, scale, Qt::transparent, false, paint);
}

// A block arrow pointing right, in a 16 x 16 box.
QPolygonF rightArrow() {
    // The outline spans 2 to 14 both ways and is symmetric about y = 8, so quarter turns about (8,
    // 8) keep it within the same box.
    return QPolygonF({{2, 6}, {8, 6}, {8, 2}, {14, 8}, {8, 14}, {8, 10}, {2, 10}});
}

void arrow(QPainter& p, double rotation, const QColor& fill, const QColor& outline) {
    // Turns the arrow about the centre of its box. The painter applies the last call to a point
    // first: the tip (14, 8) moves to (6, 0), a turn of 90 degrees makes it (0, 6), and the shift
    // back puts it at (8, 14), pointing down. Without the two shifts it would turn about the
    // corner and leave the picture.
    p.translate(8, 8);
    p.rotate(rotation);
    p.translate(-8, -8);
    p.setPen(QPen(outline, 1, Qt::SolidLine, Qt::SquareCap, Qt::MiterJoin));
    p.setBrush(fill);
    p.drawPolygon(rightArrow());
}

// The open door of the close glyph: a dark doorway and the door leaf swung
// out towards the viewer on its hinges at the doorway's left side. In
// outline-only mode everything is drawn as lines, for the greyed twin.
void door(QPainter& p, bool filled) {
    const QPen line(kBlack, 1, Qt::SolidLine, Qt::SquareCap, Qt::MiterJoin);
    p.setPen(line);
    // embossed() turns every opaque pixel grey, so a filled shape would become one grey patch. The
    // greyed twin is therefore drawn without any brush, and its lines stay apart.
    p.setBrush(filled ? QBrush(kNavy) : Qt::NoBrush);
    p.drawRect(QRectF(8, 1, 8, 15));  // doorway
    if (filled) {
        p.setPen(Qt::NoPen);  // the floor light falling through the doorway
        p.setBrush(kSilver);
        p.drawPolygon(QPolygonF({{9, 15}, {15, 15}, {15, 12}}));
        // The floor light was drawn without a pen; the line pen has to be back before the leaf, or
        // the leaf would lose its outline.
        p.setPen(line);
    }
    // The edge at x = 8, from y = 1 to 16, is the doorway's left side. The free edge at x = 2
    // reaches down to y = 17, which is why the door needs an 18 x 18 picture and not 16 x 16.
    const QPolygonF leaf({{8, 1}, {2, 3}, {2, 17}, {8, 16}});
    p.setBrush(filled ? QBrush(kOlive) : Qt::NoBrush);
    p.drawPolygon(leaf);
    if (filled) {
        p.setPen(Qt::NoPen);
        p.setBrush(kYellow);  // lit face of the leaf
        p.drawPolygon(QPolygonF({{4, 4}, {7, 3}, {7, 15}, {4, 15}}));
        p.setPen(line);
    }
    p.setBrush(filled ? QBrush(kBlack) : Qt::NoBrush);
    p.drawRect(QRectF(3, 9, 1, 2));  // handle
}

// Coordinates are those of the 640 x 480 picture; drawn() scales them. The text point is the left
// end of the baseline, so the letters stand above y = 70, over the dark end of the gradient where
// white shows up.
void backdrop(QPainter& p) {
    QLinearGradient gradient(0, 0, 640, 480);
    gradient.setColorAt(0.0, QColor(6, 18, 104));
    gradient.setColorAt(0.45, QColor(70, 110, 196));
    gradient.setColorAt(1.0, QColor(246, 248, 255));
    p.fillRect(QRectF(0, 0, 640, 480), gradient);
    QFont font(QStringLiteral("Liberation Sans"));
    font.setPixelSize(48);
    font.setBold(true);
    p.setFont(font);
    p.setPen(kWhite);
    p.drawText(QPointF(28, 70), QStringLiteral("Kintora"));
}

// A worker lifting an arm, on a navy tile, with a yellow score badge.
void icon(QPainter& p) {
    p.setPen(Qt::NoPen);
    p.setBrush(kNavy);
    p.drawRoundedRect(QRectF(0, 0, 32, 32), 6, 6);
    const auto limb = [&](QPointF a, QPointF b, const QColor& c, double w) {
        p.setPen(QPen(c, w, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        p.drawLine(a, b);
    };
    limb({12, 20}, {8, 29}, kWhite, 3);  // legs
    limb({12, 20}, {15, 29}, kWhite, 3);
    limb({12, 11}, {12, 20}, kWhite, 4);  // trunk
    limb({12, 12}, {19, 12}, kRed, 3);    // upper arm, raised forward
    limb({19, 12}, {23, 5}, kRed, 2.5);   // forearm, bent up
    p.setPen(Qt::NoPen);
    p.setBrush(kWhite);
    p.drawEllipse(QPointF(11, 6), 3, 3);  // head
    p.setBrush(kYellow);
    p.setPen(QPen(kBlack, 1));
    p.drawEllipse(QRectF(18.5, 17.5, 13, 13));
    QFont font(QStringLiteral("Liberation Sans"));
    font.setPixelSize(11);
    font.setBold(true);
    p.setFont(font);
    p.drawText(QRectF(18.5, 17.5, 13.5, 13.5), Qt::AlignCenter, QStringLiteral("7"));
}

}  // namespace

std::vector<Picture> glyphs() {
    const QSize s16(16, 16);
    std::vector<Picture> list;
    list.push_back({QStringLiteral("backdrop.jpg"), {640, 480}, Format::Jpeg, [](int scale) {
                        return drawn({640, 480}, scale, Qt::white, true, backdrop);
                    }});
    list.push_back({QStringLiteral("icon.png"), {32, 32}, Format::Glyph, [](int scale) {
                        return glyph({32, 32}, scale, icon);
                    }});
    list.push_back({QStringLiteral("arrow.png"), s16, Format::Glyph, [s16](int scale) {
                        return glyph(s16, scale, [](QPainter& p) { arrow(p, 0, kRed, kMaroon); });
                    }});
    list.push_back(
        {QStringLiteral("arrow_disabled.png"), s16, Format::Glyph, [s16](int scale) {
             return embossed(
                 glyph(s16, scale, [](QPainter& p) { arrow(p, 0, Qt::transparent, kBlack); }),
                 scale);
         }});
    list.push_back({QStringLiteral("tick.png"), s16, Format::Glyph, [s16](int scale) {
                        return glyph(s16, scale, [](QPainter& p) {
                            p.setPen(QPen(kRed, 2.5, Qt::SolidLine, Qt::SquareCap, Qt::MiterJoin));
                            p.drawPolyline(QPolygonF({{3, 8}, {6, 12}, {13, 3}}));
                        });
                    }});
    list.push_back({QStringLiteral("door.png"), {18, 18}, Format::Glyph, [](int scale) {
                        return glyph({18, 18}, scale, [](QPainter& p) { door(p, true); });
                    }});
    list.push_back(
        {QStringLiteral("door_disabled.png"), {18, 18}, Format::Glyph, [](int scale) {
             return embossed(glyph({18, 18}, scale, [](QPainter& p) { door(p, false); }), scale);
         }});
    const struct {
        const char* name;
        double rotation;
    } blue[] = {
        {"arrow_right_blue.png", 0}, {"arrow_down_blue.png", 90}, {"arrow_up_blue.png", -90}};
    for (const auto& b : blue) {
        const double rotation = b.rotation;
        list.push_back(
            {QString::fromLatin1(b.name), s16, Format::Glyph, [s16, rotation](int scale) {
                 return glyph(s16, scale,
                              [rotation](QPainter& p) { arrow(p, rotation, kBlue, kNavy); });
             }});
    }
    return list;
}

std::vector<Picture> desktopIcons() {
    std::vector<Picture> list;
    for (const int n : {16, 24, 32, 48, 64, 128, 256}) {
        const QSize size(n, n);
        list.push_back({QStringLiteral("icons/hicolor/%1x%1/apps/org.kintora.Kintora.png").arg(n),
                        size, Format::Icon, [size](int scale) {
                            // The 32-pixel drawing, smoothed, at this size.
                            QImage image(size * scale, QImage::Format_ARGB32_Premultiplied);
                            image.fill(Qt::transparent);
                            QPainter p(&image);
                            p.setRenderHint(QPainter::Antialiasing);
                            p.setRenderHint(QPainter::TextAntialiasing);
                            p.scale(image.width() / 32.0, image.height() / 32.0);
                            icon(p);
                            p.end();
                            return image.convertToFormat(QImage::Format_ARGB32);
                        }});
    }
    return list;
}

}  // namespace artwork
