/*
 * Lays out three question windows from constant tables and connects their options to slots that
 * re-check whether the exit button may be used. The tables pass through build into the member
 * pointers, so the connections must come after it. The choice itself reaches the document through
 * the base class, which knows the controls by their object names; a name in a table here must
 * therefore match the one in the window's texts.
 */
#include "questions/form_b.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QRadioButton>

namespace {
// Expects a form name that has texts: the lookup's result is used without a null case.
const kintora::record::QuestionWindowText& tableOf(const char* form) {
    return *kintora::record::questionWindow(form);
}
}  // namespace

// ---------------------------------------------------------------- neck

namespace {
using F1 = TFormB1;
// Both frames end at x 457 (26 + 431 and 24 + 433), so the texts in them share one right limit,
// 455.
const F1::FramePlace<F1> kB1Frames[] = {
    {&F1::RadioGroup1, "RadioGroup1", 26, 16, 431, 233, 0},
    {&F1::RadioGroup2, "RadioGroup2", 24, 264, 433, 97},
};
// Rows without a parent are placed in the window itself, which makes b11 to b14 one exclusive set
// although no frame owns them. The boxes b15 and b16 can be ticked independently.
const F1::ButtonPlace<F1> kB1Buttons[] = {
    {&F1::b11, "b11", 58, 44, 339, 17, F1::Row::MenuColour},
    {&F1::b12, "b12", 58, 100, 355, 17},
    {&F1::b13, "b13", 58, 156, 351, 17},
    {&F1::b14, "b14", 58, 212, 255, 17},
    {&F1::b15, "b15", 56, 284, 361, 17},
    {&F1::b16, "b16", 56, 328, 297, 17},
};
const F1::PicturePlace<F1> kB1Pictures[] = {
    {&F1::Image6, "Image6", 472, 8, 73, 57},   {&F1::Image1, "Image1", 472, 72, 73, 57},
    {&F1::Image2, "Image2", 472, 136, 73, 57}, {&F1::Image3, "Image3", 472, 200, 73, 57},
    {&F1::Image4, "Image4", 472, 264, 73, 57}, {&F1::Image5, "Image5", 472, 328, 73, 57},
};
}  // namespace

TFormB1::TFormB1(QWidget* parent) : QuestionWindow(tableOf("TFormB1"), QSize(569, 410), parent) {
    setObjectName(QStringLiteral("FormB1"));
    build(this, Layout<TFormB1>{kB1Frames, kB1Buttons, {244, 372}, kB1Pictures});
    // The braces copy the pointers as they are at this moment, so the loop has to follow build.
    for (QRadioButton* b : {b11, b12, b13, b14}) whenChosen(b, &TFormB1::b11Click);
}

void TFormB1::b11Click() { markAnswered(); }

// ---------------------------------------------------------------- trunk

namespace {
using F2 = TFormB2;
const F2::FramePlace<F2> kB2Frames[] = {
    {&F2::RadioGroup1, "RadioGroup1", 26, 16, 447, 233, 0},
    {&F2::RadioGroup2, "RadioGroup2", 24, 264, 449, 97},
};
const F2::ButtonPlace<F2> kB2Buttons[] = {
    {&F2::b21, "b21", 58, 44, 407, 17, F2::Row::MenuColour},
    {&F2::b22, "b22", 58, 100, 247, 17},
    {&F2::b23, "b23", 58, 156, 247, 17},
    {&F2::b24, "b24", 58, 212, 239, 17},
    {&F2::b25, "b25", 56, 280, 121, 17},
    {&F2::b26, "b26", 56, 328, 153, 17},
};
// The name, not the row's place, picks the picture's file and description: exchanging two names
// exchanges the pictures on screen.
const F2::PicturePlace<F2> kB2Pictures[] = {
    {&F2::Image5, "Image5", 480, 8, 73, 57},   {&F2::Image1, "Image1", 480, 72, 73, 57},
    {&F2::Image2, "Image2", 480, 136, 73, 57}, {&F2::Image3, "Image3", 480, 200, 73, 57},
    {&F2::Image4, "Image4", 480, 264, 73, 57}, {&F2::Image6, "Image6", 480, 328, 73, 57},
};
}  // namespace

TFormB2::TFormB2(QWidget* parent) : QuestionWindow(tableOf("TFormB2"), QSize(569, 409), parent) {
    setObjectName(QStringLiteral("FormB2"));
    build(this, Layout<TFormB2>{kB2Frames, kB2Buttons, {248, 380}, kB2Pictures});
    // b21 has a slot apart from the other three, but both slots do the same work.
    whenChosen(b21, &TFormB2::b21Click);
    for (QRadioButton* b : {b22, b23, b24}) whenChosen(b, &TFormB2::b22Click);
}

void TFormB2::b21Click() { markAnswered(); }
void TFormB2::b22Click() { markAnswered(); }

// ---------------------------------------------------------------- legs

namespace {
using F3 = TFormB3;
const F3::FramePlace<F3> kB3Frames[] = {
    {&F3::RadioGroup1, "RadioGroup1", 26, 16, 479, 125, 0},
};
const F3::ButtonPlace<F3> kB3Buttons[] = {
    {&F3::b31, "b31", 58, 44, 385, 17, F3::Row::MenuColour},
    {&F3::b32, "b32", 58, 72, 435, 17},
    {&F3::b33, "b33", 58, 100, 423, 17},
};
}  // namespace

TFormB3::TFormB3(QWidget* parent) : QuestionWindow(tableOf("TFormB3"), QSize(533, 214), parent) {
    setObjectName(QStringLiteral("FormB3"));
    // The layout stops after the exit button's place, so this window gets no pictures.
    build(this, Layout<TFormB3>{kB3Frames, kB3Buttons, {228, 160}});
    for (QRadioButton* b : {b31, b32, b33}) whenChosen(b, &TFormB3::b31Click);
}

void TFormB3::b31Click() { markAnswered(); }
