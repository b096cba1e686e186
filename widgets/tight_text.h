// A text that a layout gives slightly too little room, set a little tighter: its
// letters drawn closer, at most half a pixel each, until it fits.
#pragma once

#include <functional>

class QWidget;

namespace kintora::ui {

// Narrows the letter spacing of `widget`'s font, in steps, until `width()` (the
// width its text takes in the widget's font) is at most `room` or the letters are
// half a pixel closer; `letters` is the number of letters in the text. A text that
// fits, or of fewer than two letters, is left as it is.
void tightenToFit(QWidget* widget, int letters, int room, const std::function<int()>& width);

}  // namespace kintora::ui
