// The fonts and colours the windows are drawn with. "Arial" and "MS Sans Serif"
// are both drawn with Liberation Sans, metric-compatible with Arial, so texts fit
// their boxes.
#pragma once

#include <QColor>
#include <QFont>

namespace kintora::ui {

QFont arial(int pixelSize, bool bold = false, bool underline = false);
QFont msSansSerif(int pixelSize, bool bold = false);

inline QColor navy() { return QColor(0, 0, 128); }
inline QColor fuchsia() { return QColor(255, 0, 255); }
inline QColor silver() { return QColor(192, 192, 192); }
// The platform's menu colour, on which some rows and symbols are drawn.
QColor menuColour();

// The text colour of a disabled control: greyer than any enabled text, and still
// 4.5:1 against the window colour, so it can be read.
QColor disabledText();

// Sets a widget's font and its text colour while enabled in one go; disabled, its
// text is drawn in disabledText().
void setFontAndColour(class QWidget* w, const QFont& font, const QColor& colour);

}  // namespace kintora::ui
