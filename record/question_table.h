// The eight question windows as data: for each window its caption, and for each
// of its questions the title, the answer it sets, the score its points add to,
// the posture question an angle measured on a photo answers, and the options and
// modifier boxes with their texts (each ending in its points, where it has any)
// and the posture pictures beside them. The windows build their controls from
// it; the report and the photo's proposals word the answers from it, without
// any window. Texts are UTF-8, in the translation context of their window's
// class ("TFormA1"), marked for lupdate where they are written.
#pragma once

#include <QString>
#include <array>
#include <optional>
#include <span>

#include "core/answer_fields.h"
#include "core/assessment_description.h"
#include "core/posture_geometry.h"
#include "core/scoring.h"

namespace kintora::record {

// A main option: the object name of its control, its text, the posture picture
// beside it (an object name, or none), and, for a text set on two lines, the
// object name and text of the label that carries its second line.
struct OptionText {
    const char* control;
    const char* text;
    const char* picture = nullptr;
    const char* secondLine = nullptr;
    const char* secondLineText = nullptr;
};

// A modifier box: its control's object name, the answer it ticks, its text and
// the posture picture beside it.
struct ModifierText {
    const char* control;
    bool AssessmentAnswers::*ticked;
    const char* text;
    const char* picture = nullptr;
};

// A posture picture: its object name and what it shows, for a screen reader.
struct PictureText {
    const char* name;
    const char* description;
};

// One question. Options are listed in the order the answers number them (the
// first sets 1), which is not always their order on screen.
struct QuestionText {
    const char* title;  // the caption of the frame that asks it
    int AssessmentAnswers::*chosen;
    int BodyPartScores::*score;                 // the score its points add to
    std::optional<posture::Question> measured;  // the question an angle proposes
    std::span<const OptionText> options;
    std::span<const ModifierText> modifiers = {};
};

struct QuestionWindowText {
    const char* context;  // the window's class: the texts' translation context
    const char* caption;
    // A question's title is its frame's caption followed by the window's caption
    // ("FACTOR 2:" of "CONTRACCIÓN ESTÁTICA DEL MÚSCULO.").
    bool captionEndsTitle;
    const char* pictureFolder;  // pictures are ":/kintora/postures/<folder>_<name>.png"
    std::span<const QuestionText> questions;
    std::span<const PictureText> pictures = {};
};

// The windows in the checklist's order: upper arm, lower arm, wrist, neck,
// trunk, legs, muscle use, force.
const std::array<QuestionWindowText, 8>& questionWindows();
// The window of class `context` ("TFormB2"); null for none.
const QuestionWindowText* questionWindow(const char* context);

// `text` of `window` in the language installed now.
QString translated(const QuestionWindowText& window, const char* text);
// A question's title as the description gives it.
QString titleOf(const QuestionWindowText& window, const QuestionText& question);
// An option's whole text, both its lines.
QString wholeText(const QuestionWindowText& window, const OptionText& option);
// What a text says without the points it ends in: "El brazo está rotado  (+1p)."
// gives "El brazo está rotado". A text that ends in no points is returned as it is.
QString withoutPoints(const QString& text);
// The resource name of `picture` of `window`; empty for none.
QString pictureFile(const QuestionWindowText& window, const char* picture);
// The description of picture `name` of `window`, translated; empty for none.
QString pictureDescription(const QuestionWindowText& window, const char* name);

// The record's field an option or a box sets.
const AnswerField& answerField(int AssessmentAnswers::*chosen);
const AnswerField& answerField(bool AssessmentAnswers::*ticked);

// Whether `answers` answer every main question of `window`.
bool answersWindow(const QuestionWindowText& window, const AssessmentAnswers& answers);
// The answers of `window`'s questions alone, every other answer left unanswered.
AssessmentAnswers partOf(const QuestionWindowText& window, const AssessmentAnswers& answers);

// What `answers` say for `window`'s questions, in its words.
AssessmentDescription describe(const QuestionWindowText& window, const AssessmentAnswers& answers);
// What `answers` say, window after window in the checklist's order.
AssessmentDescription describeAnswers(const AssessmentAnswers& answers);
// Option `option` of the question `question` asks, with its points, as its
// window words it; empty when it has no such option.
QString optionText(posture::Question question, int option);

}  // namespace kintora::record
