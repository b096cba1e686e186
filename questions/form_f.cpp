/*
 * Builds two windows of one question each from constant tables, with neither pictures nor tick
 * boxes. As build fills the member pointers, the connections come after it, and one slot per
 * window serves all its options by having the base class compare the document's answers with what
 * the window asks.
 */
#include "questions/form_f.h"

#include <QGroupBox>
#include <QLabel>
#include <QRadioButton>

namespace {
// The form must have an entry among the texts, as the result is dereferenced directly.
const kintora::record::QuestionWindowText& tableOf(const char* form) {
    return *kintora::record::questionWindow(form);
}
}  // namespace

// ---------------------------------------------------------------- muscle use

namespace {
using F3 = TFormF3;
const F3::FramePlace<F3> kF3Frames[] = {
    {&F3::RadioGroup1, "RadioGroup1", 24, 16, 465, 89, 0},
};
const F3::ButtonPlace<F3> kF3Buttons[] = {
    {&F3::f31, "f31", 48, 40, 385, 17, F3::Row::MenuColour},
    {&F3::f32, "f32", 48, 72, 421, 17},
};
}  // namespace

TFormF3::TFormF3(QWidget* parent) : QuestionWindow(tableOf("TFormF3"), QSize(514, 178), parent) {
    setObjectName(QStringLiteral("FormF3"));
    build(this, Layout<TFormF3>{kF3Frames, kF3Buttons, {212, 128}});
    whenChosen(f31, &TFormF3::f31Click);
    whenChosen(f32, &TFormF3::f31Click);
}

void TFormF3::f31Click() { markAnswered(); }

// ---------------------------------------------------------------- force

namespace {
using F4 = TFormF4;
const F4::FramePlace<F4> kF4Frames[] = {
    {&F4::RadioGroup1, "RadioGroup1", 25, 24, 460, 225, 0},
};
// Options follow one another at 28 pixels, except that f44 comes 56 below f43 (156 after 100): the
// line between, at 128, is left for StaticText1.
const F4::ButtonPlace<F4> kF4Buttons[] = {
    {&F4::f41, "f41", 48, 44, 385, 17, F4::Row::MenuColour},  {&F4::f42, "f42", 48, 72, 381, 17},
    {&F4::f43, "f43", 48, 100, 413, 17, F4::Row::MenuColour}, {&F4::f44, "f44", 48, 156, 405, 17},
    {&F4::f45, "f45", 48, 184, 393, 17, F4::Row::MenuColour}, {&F4::f46, "f46", 48, 212, 413, 17},
};
}  // namespace

TFormF4::TFormF4(QWidget* parent) : QuestionWindow(tableOf("TFormF4"), QSize(508, 321), parent) {
    setObjectName(QStringLiteral("FormF4"));
    build(this, Layout<TFormF4>{kF4Frames, kF4Buttons, {228, 268}});
    // The second line of the f43 text: a label of its own, not part of the option.
    StaticText1 = secondLine("StaticText1", 64, 128, 323, 17);
    // StaticText1 is a plain label, so a click on it chooses nothing; only these six buttons lead
    // to the slot.
    for (QRadioButton* b : {f41, f42, f43, f44, f45, f46}) whenChosen(b, &TFormF4::f41Click);
}

void TFormF4::f41Click() { markAnswered(); }
