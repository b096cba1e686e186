// What the report's pages are painted with: the fonts and the inks, and a page
// that paints text, wrapped text, rules, the formula's framed cells, swatches
// and pictures in millimetres from the top-left corner of the area between the
// margins. Both pages and every output (the PDF, a printer) paint through it.
#pragma once

#include <QColor>
#include <QFont>
#include <QImage>
#include <QPointF>
#include <QString>

#include "core/posture_geometry.h"
#include "results/report_pages.h"

class QPainter;

namespace kintora::report {

struct Footer;

// The width and the height of the page between its margins, in millimetres.
inline constexpr double kWidth = 210 - kMarginLeft - kMarginRight;
inline constexpr double kHeight = 297 - kMarginTop - kMarginBottom;

namespace ink {
inline QColor text() { return {0, 0, 0}; }
inline QColor muted() { return {80, 80, 80}; }
inline QColor rule() { return {150, 150, 150}; }
inline QColor cell() { return {242, 242, 242}; }
inline QColor total() { return {192, 192, 192}; }  // the results window's total field
inline QColor measured() { return {0, 70, 140}; }  // what the photo measured
inline QColor sign() { return {0, 0, 160}; }       // the formula's "+" and "="
inline QColor outline() { return {64, 64, 64}; }
}  // namespace ink

// The report's font (the windows' Arial) at `points`.
QFont font(double points, bool bold = false);

// Paints in millimetres from the top-left corner of the area between the margins,
// at the painter's device resolution. `y` is where the next line goes.
class Page {
public:
    explicit Page(QPainter& painter);

    double y = 0;
    bool painting = true;  // false to measure only

    double mm(double millimetres) const { return millimetres * unit_; }
    QPointF at(double x, double yMm) const { return QPointF(mm(x), mm(yMm)); }
    QPainter& painter() { return p_; }

    double lineHeight(const QFont& f) const;
    double advance(const QString& s, const QFont& f) const;

    // Text at `x` with its top at the current line; returns where it ends.
    double text(double x, const QString& s, const QFont& f, const QColor& colour = ink::text());

    // Text wrapped at word breaks within [x, right], its line breaks kept, with
    // its top at the current line; returns its height.
    double wrapped(double x, double right, const QString& s, const QFont& f,
                   const QColor& colour = ink::text());

    // A rule across the page at `top`.
    void rule(double top, const QColor& colour = ink::rule());

    // A framed cell of the formula, "label value" on one line, with its top at
    // the current line (taller and darker for the total); returns its right edge.
    double cell(double x, const QString& label, const QString& value, bool total = false);

    // A sign between cells ("+", "="), centred in a gap; returns its right edge.
    double sign(double x, const QString& sign);

    // A framed square `size` wide filled with `colour`, its top at the current line.
    void swatch(double x, double size, const QColor& colour);

    // A picture `width` wide, its aspect ratio kept, its top at the current line;
    // returns its height.
    double picture(double x, double width, const QImage& image);

private:
    QPainter& p_;
    double unit_;  // device units in a millimetre
};

// The footer every page ends with, on the page's last line with a rule above;
// returns the rule's height.
double paintFooter(Page& page, const Footer& footer);

// `photo` fitted into the box `width` by `height` at (`left`, `top`), centred
// across, with `posture` drawn over it as the photo window draws it, `unit`
// millimetres to one of the window's pixels; returns the photo's foot.
double paintPosturePhoto(Page& page, const QImage& photo, const posture::Posture& posture,
                         double left, double width, double top, double height, double unit);

}  // namespace kintora::report
