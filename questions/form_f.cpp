/*
 * Builds the windows for two risk factors, muscle use and force. Each constructor lays out its
 * frame and options, places the exit button, gives ask() a table tying the options to one answer
 * field and one score, and lastly connects a single handler to all its options. The controls must
 * exist before ask() and whenChosen() take their pointers. From then on QuestionWindow reads,
 * restores and describes the answers from that table, and the handler only marks the window as
 * answered.
 */
#include "questions/form_f.h"

#include <algorithm>

#include <QGroupBox>
#include <QLabel>
#include <QRadioButton>

#include "widgets/fixed_dialog.h"
#include "widgets/fonts_and_colours.h"

namespace {
using A = kintora::AssessmentAnswers;
using S = kintora::BodyPartScores;

// The factor frames are captioned "FACTOR 2:" and "FACTOR 3:"; the window's
// caption says what the factor is.
QString factorTitle(const QGroupBox* frame, const QWidget* window) {
    // For muscle use this gives "FACTOR 2: CONTRACCIÓN ESTÁTICA DEL MÚSCULO.", the heading that
    // describe() reports for the question.
    return frame->title() + u' ' + window->windowTitle();
}
}  // namespace

// ---------------------------------------------------------------- muscle use

TFormF3::TFormF3(QWidget* parent)
    : QuestionWindow(tr("CONTRACCIÓN ESTÁTICA DEL MÚSCULO."), QSize(514, 178), parent) {
    setObjectName(QStringLiteral("FormF3"));
    RadioGroup1 = frame("RadioGroup1", 24, 16, 465, 89, tr("FACTOR 2:"));

    f31 = option("f31", 48, 40, 385, 17,
                 tr("Postura principalmente Estática [mantenida más de un minúto] (1p.)"),
                 Row::MenuColour);
    f32 = option("f32", 48, 72, 421, 17,
                 tr("Postura principalmente Dinámica [no es mantenida más de un minúto] (0p.)"));
    // Comes after the last option, because it chains the Tab order from the controls created so
    // far; an option added below it would be left out of the chain.
    placeExitButton(212, 128);

    // The place in this list is the number stored, not the points: f31 sets muscleUse to 1 and f32
    // sets it to 2, although its text gives 0p. Reordering the entries would change the meaning of
    // answers already held.
    ask({factorTitle(RadioGroup1, this), &A::muscleUse, &S::muscleUse,
         {{f31, tr("Postura principalmente Estática [mantenida más de un minúto]")},
          {f32, tr("Postura principalmente Dinámica [no es mantenida más de un minúto]")}}});

    whenChosen(f31, &TFormF3::f31Click);
    whenChosen(f32, &TFormF3::f31Click);
}

void TFormF3::f31Click() { markAnswered(); }

// ---------------------------------------------------------------- force

TFormF4::TFormF4(QWidget* parent)
    : QuestionWindow(tr("RIESGO POR FUERZAS."), QSize(508, 321), parent) {
    setObjectName(QStringLiteral("FormF4"));
    RadioGroup1 = frame("RadioGroup1", 25, 24, 460, 225, tr("FACTOR 3:"));

    f41 = option("f41", 48, 44, 385, 17,
                 tr("2 Kgs. o menos y mantenida intermitentemente (0p.)"), Row::MenuColour);
    f42 = option("f42", 48, 72, 381, 17,
                 tr("Entre 2 y 10 Kgs. y mantenida intermitentemente (1p.)"));
    f43 = option("f43", 48, 100, 413, 17,
                 tr("Entre 2 y 10 Kgs. y requiere una postura estática [mantenida más de un minuto]"),
                 Row::MenuColour);
    // The second line of the f43 text: a label of its own, not part of the option.
    StaticText1 = new QLabel(
        tr("o requiere movimientos repetitivos [más de 4 veces por minuto] (2p.)"), this);
    StaticText1->setObjectName(QStringLiteral("StaticText1"));
    kintora::ui::setFontAndColour(StaticText1, kintora::ui::msSansSerif(11), kintora::ui::navy());
    kintora::ui::place(StaticText1, 64, 128, 323, 17);
    // The drawn width is a minimum: a size hint of 340 widens the label to 340, while one of 300
    // leaves it at 323.
    StaticText1->resize(std::max(323, StaticText1->sizeHint().width()), 17);  // whole text shows
    f44 = option("f44", 48, 156, 405, 17, tr("Mayor de 10 Kgs. aplicada intemitentemente (2p.)"));
    f45 = option("f45", 48, 184, 393, 17,
                 tr("Mayor de 10 Kgs. requiriendo postura estática o movimientos repetitivos (3p.)"),
                 Row::MenuColour);
    f46 = option("f46", 48, 212, 413, 17,
                 tr("Experimentado a través de una rápida construcción o golpe (3p.)"));
    placeExitButton(228, 268);

    // f41 to f46 store 1 to 6 in force. For f43 the nullptr fills the picture slot so that
    // StaticText1 lands in the continuation slot; its plain text already joins both lines.
    ask({factorTitle(RadioGroup1, this), &A::force, &S::force,
         {{f41, tr("2 Kgs. o menos y mantenida intermitentemente")},
          {f42, tr("Entre 2 y 10 Kgs. y mantenida intermitentemente")},
          {f43,
           tr("Entre 2 y 10 Kgs. y requiere una postura estática [mantenida más de un minuto] "
              "o requiere movimientos repetitivos [más de 4 veces por minuto]"),
           nullptr, StaticText1},
          {f44, tr("Mayor de 10 Kgs. aplicada intemitentemente")},
          {f45, tr("Mayor de 10 Kgs. requiriendo postura estática o movimientos repetitivos")},
          {f46, tr("Experimentado a través de una rápida construcción o golpe")}}});

    // One handler serves all six, since any choice answers the question.
    for (QRadioButton* b : {f41, f42, f43, f44, f45, f46}) whenChosen(b, &TFormF4::f41Click);
}

void TFormF4::f41Click() { markAnswered(); }
