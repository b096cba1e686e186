/*
 * Describes three question windows as data: constant tables tie member pointers to object names
 * and rectangles, for the frames, the buttons and the pictures. A constructor hands the base class
 * the window's texts and size, has build lay the tables out, and only then connects the options to
 * slots, since the members hold no controls before that. The slots ask the base to work out afresh
 * whether the window is answered, so the exit button follows the document's answers and not the
 * click itself.
 */
#include "questions/form_a.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QRadioButton>

namespace {
// The name must be one that questionWindow knows, for the pointer it returns is dereferenced at
// once.
const kintora::record::QuestionWindowText& tableOf(const char* form) {
    return *kintora::record::questionWindow(form);
}
}  // namespace

// ---------------------------------------------------------------- upper arm

namespace {
using F1 = TFormA1;
// The 0 after the size picks the first question's title as the caption; the second row gives no
// question.
const F1::FramePlace<F1> kA1Frames[] = {
    {&F1::RadioGroup1, "RadioGroup1", 24, 16, 477, 193, 0},
    {&F1::RadioGroup2, "RadioGroup2", 24, 208, 477, 153},
};
// Positions count from the window's corner even where a button lies over a frame: a15 at (48, 232)
// falls within RadioGroup2, which begins at y 208, so its text is kept short of that frame's right
// border.
const F1::ButtonPlace<F1> kA1Buttons[] = {
    {&F1::a11, "a11", 48, 40, 385, 17, F1::Row::MenuColour},
    {&F1::a12, "a12", 48, 80, 449, 17},
    {&F1::a13, "a13", 48, 120, 341, 17},
    {&F1::a14, "a14", 48, 160, 273, 17},
    {&F1::a15, "a15", 48, 232, 449, 17},
    {&F1::a16, "a16", 48, 276, 449, 17},
    {&F1::a17, "a17", 48, 320, 441, 17},
};
const F1::PicturePlace<F1> kA1Pictures[] = {
    {&F1::Image1, "Image1", 504, 20, 53, 41},  {&F1::Image2, "Image2", 504, 64, 53, 41},
    {&F1::Image3, "Image3", 504, 108, 53, 45}, {&F1::Image4, "Image4", 504, 156, 53, 45},
    {&F1::Image6, "Image6", 504, 264, 53, 45},
};
}  // namespace

TFormA1::TFormA1(QWidget* parent) : QuestionWindow(tableOf("TFormA1"), QSize(568, 411), parent) {
    setObjectName(QStringLiteral("FormA1"));
    // The exit button goes to (272, 380); being 25 high, it ends at 405 in a window 411 high.
    build(this, Layout<TFormA1>{kA1Frames, kA1Buttons, {272, 380}, kA1Pictures});
    // The boxes a15 to a17 are not connected here: ticking one does not re-check the exit button
    // through these slots.
    whenChosen(a11, &TFormA1::a11Click);
    whenChosen(a12, &TFormA1::a12Click);
    whenChosen(a13, &TFormA1::a13Click);
    whenChosen(a14, &TFormA1::a14Click);
}

void TFormA1::a11Click() { markAnswered(); }
void TFormA1::a12Click() { markAnswered(); }
void TFormA1::a13Click() { markAnswered(); }
void TFormA1::a14Click() { markAnswered(); }

// ---------------------------------------------------------------- lower arm

namespace {
using F2 = TFormA2;
const F2::FramePlace<F2> kA2Frames[] = {
    {&F2::RadioGroup1, "RadioGroup1", 26, 16, 479, 113, 0},
    {&F2::RadioGroup2, "RadioGroup2", 26, 136, 479, 57},
};
const F2::ButtonPlace<F2> kA2Buttons[] = {
    {&F2::a21, "a21", 42, 40, 385, 17, F2::Row::MenuColour},
    {&F2::a22, "a22", 42, 88, 447, 17},
    {&F2::a23, "a23", 40, 160, 465, 17},
};
const F2::PicturePlace<F2> kA2Pictures[] = {
    {&F2::Image6, "Image6", 512, 26, 53, 45},
    {&F2::Image1, "Image1", 512, 74, 53, 45},
    {&F2::Image2, "Image2", 512, 146, 53, 45},
};
}  // namespace

TFormA2::TFormA2(QWidget* parent) : QuestionWindow(tableOf("TFormA2"), QSize(568, 239), parent) {
    setObjectName(QStringLiteral("FormA2"));
    build(this, Layout<TFormA2>{kA2Frames, kA2Buttons, {232, 203}, kA2Pictures});
    whenChosen(a21, &TFormA2::a21Click);
    whenChosen(a22, &TFormA2::a22Click);
}

void TFormA2::a21Click() { markAnswered(); }
void TFormA2::a22Click() { markAnswered(); }

// ---------------------------------------------------------------- wrist

namespace {
using F3 = TFormA3;
// The twist options lie inside their own frame, so they form a second exclusive set.
const F3::FramePlace<F3> kA3Frames[] = {
    {&F3::RadioGroup1, "RadioGroup1", 34, 16, 471, 145, 0},
    {&F3::RadioGroup2, "RadioGroup2", 34, 179, 471, 54},
    {&F3::GroupBox1, "GroupBox1", 34, 248, 471, 113, 1, true},
};
// The last two rows name GroupBox1 as their parent, so they count from its corner: a36 at (28, 31)
// stands at (62, 279) in the window. a36 precedes a35 because it lies higher, and Tab follows the
// order of creation.
const F3::ButtonPlace<F3> kA3Buttons[] = {
    {&F3::a31, "a31", 66, 40, 385, 17, F3::Row::MenuColour},
    {&F3::a32, "a32", 62, 80, 359, 17},
    {&F3::a33, "a33", 66, 120, 367, 17},
    {&F3::a34, "a34", 66, 200, 415, 17},
    {&F3::a36, "a36", 28, 31, 413, 17, F3::Row::Window, &F3::GroupBox1},
    {&F3::a35, "a35", 28, 76, 405, 17, F3::Row::MenuColour, &F3::GroupBox1},
};
const F3::PicturePlace<F3> kA3Pictures[] = {
    {&F3::Image6, "Image6", 512, 24, 53, 45},  {&F3::Image1, "Image1", 512, 72, 53, 45},
    {&F3::Image2, "Image2", 512, 120, 53, 45}, {&F3::Image3, "Image3", 512, 184, 53, 45},
    {&F3::Image4, "Image4", 512, 288, 53, 45},
};
}  // namespace

TFormA3::TFormA3(QWidget* parent) : QuestionWindow(tableOf("TFormA3"), QSize(569, 410), parent) {
    setObjectName(QStringLiteral("FormA3"));
    build(this, Layout<TFormA3>{kA3Frames, kA3Buttons, {256, 379}, kA3Pictures});
    // One slot serves a whole question here, since it needs no knowledge of which option was
    // chosen.
    whenChosen(a31, &TFormA3::a31Click);
    whenChosen(a32, &TFormA3::a31Click);
    whenChosen(a33, &TFormA3::a31Click);
    whenChosen(a36, &TFormA3::a36Click);
    whenChosen(a35, &TFormA3::a36Click);
}

// The exit button waits for both the position and the twist, in either order.
void TFormA3::a31Click() { markAnswered(); }
void TFormA3::a36Click() { markAnswered(); }
