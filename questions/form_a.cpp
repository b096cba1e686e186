/*
 * Builds the three question windows of group A: upper arm, lower arm, and wrist with its twist.
 * Each constructor first creates its frames, rows and pictures at fixed pixel positions with the
 * helpers of QuestionWindow, then passes ask() the answer and score fields with the rows that
 * belong to them, and last connects the position options to slots. That order matters, because
 * ask() and whenChosen() are given the widget pointers the earlier lines set. The first two
 * windows call markAnswered() at any position chosen; the wrist's window holds two questions and
 * calls it only when both have a choice.
 */
#include "questions/form_a.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QRadioButton>

#include "widgets/fonts_and_colours.h"

namespace {
using A = kintora::AssessmentAnswers;
using S = kintora::BodyPartScores;
}  // namespace

// ---------------------------------------------------------------- upper arm

TFormA1::TFormA1(QWidget* parent)
    : QuestionWindow(tr("ÁREA A"), QSize(568, 411), parent) {
    // Object names stay outside tr(), unlike the captions, so that a lookup by name does not
    // depend on the language.
    setObjectName(QStringLiteral("FormA1"));
    // The numbers are left, top, width and height. The upper frame ends at 16 + 193 = 209, level
    // with the top of the lower one at 208, so the two look like one box in two parts: the
    // positions above, the modifiers below.
    RadioGroup1 = frame("RadioGroup1", 24, 16, 477, 193, tr("A.1.-Posición del brazo."));
    RadioGroup2 = frame("RadioGroup2", 24, 208, 477, 153);

    // The bounds of neighbouring captions meet: 20 degrees of flexion fits both this option and
    // the next. Nothing here computes an angle, so the choice is the evaluator's.
    a11 = option("a11", 48, 40, 385, 17,
                 tr("El hombro está entre 20 grados de flexión y 20 grados de extensión (1p)."),
                 Row::MenuColour);
    a12 = option("a12", 48, 80, 449, 17,
                 tr("El hombro está entre 20 y 45 grados de flexión o mayor que 20 grados de extensión (2p)."));
    a13 = option("a13", 48, 120, 341, 17,
                 tr("El hombro  está entre 45 y 90 grados de flexión (3p)."));
    a14 = option("a14", 48, 160, 273, 17,
                 tr("El hombro está flexionado más de 90 grados (4p)."));
    // The modifiers are check boxes, so they combine with one another and with the position. By
    // the captions, a13 with a15 and a17 comes to 3 + 1 - 1 = 3 points.
    a15 = modifier("a15", 48, 232, 449, 17, tr("El brazo está rotado  (+1p)."));
    a16 = modifier("a16", 48, 276, 449, 17, tr("El brazo está abducido  (+1p)."));
    a17 = modifier("a17", 48, 320, 441, 17,
                   tr("La carga no está soportada sólo por el brazo sino que existe un punto de apoyo (-1p)."));
    placeExitButton(272, 380);

    // The pictures stand in a column just right of the frames, which end at 24 + 477 = 501. Image6
    // is level with a16, the only modifier here with a picture. The last text says in words what
    // the picture shows.
    Image1 = illustration("a1", "Image1", 504, 20, 53, 41, tr("Brazo colgando junto al cuerpo"));
    Image2 = illustration("a1", "Image2", 504, 64, 53, 41, tr("Brazo ligeramente elevado hacia delante"));
    Image3 = illustration("a1", "Image3", 504, 108, 53, 45, tr("Brazo elevado hacia delante hasta la horizontal"));
    Image4 = illustration("a1", "Image4", 504, 156, 53, 45, tr("Brazo elevado por encima de la horizontal"));
    Image6 = illustration("a1", "Image6", 504, 264, 53, 45,
                          tr("Brazo separado del cuerpo hacia un lado, visto desde arriba"));

    // The wording is given again without the points that the captions show in brackets. These are
    // separate literals, so a change to a caption has to be made here too, and each text is also
    // the key of its translation. The options are listed in the order of their points, 1 to 4;
    // keep that order, since the answers are numbered.
    ask({RadioGroup1->title(), &A::upperArm, &S::upperArm,
         {{a11, tr("El hombro está entre 20 grados de flexión y 20 grados de extensión"), Image1},
          {a12, tr("El hombro está entre 20 y 45 grados de flexión o mayor que 20 grados de extensión"),
           Image2},
          {a13, tr("El hombro  está entre 45 y 90 grados de flexión"), Image3},
          {a14, tr("El hombro está flexionado más de 90 grados"), Image4}},
         {{a15, &A::upperArmRotated, tr("El brazo está rotado")},
          {a16, &A::upperArmAbducted, tr("El brazo está abducido"), Image6},
          {a17, &A::armSupported,
           tr("La carga no está soportada sólo por el brazo sino que existe un punto de apoyo")}}});

    // Only the position options are connected here: a modifier adjusts a position and is no answer
    // by itself.
    whenChosen(a11, &TFormA1::a11Click);
    whenChosen(a12, &TFormA1::a12Click);
    whenChosen(a13, &TFormA1::a13Click);
    whenChosen(a14, &TFormA1::a14Click);
}

// One position settles this window's question, so each of the four slots marks it at once, without
// looking at the modifiers.
void TFormA1::a11Click() { markAnswered(); }
void TFormA1::a12Click() { markAnswered(); }
void TFormA1::a13Click() { markAnswered(); }
void TFormA1::a14Click() { markAnswered(); }

// ---------------------------------------------------------------- lower arm

TFormA2::TFormA2(QWidget* parent)
    : QuestionWindow(tr("ÁREA A"), QSize(568, 239), parent) {
    setObjectName(QStringLiteral("FormA2"));
    RadioGroup1 = frame("RadioGroup1", 26, 16, 479, 113, tr("A.2.- Posición del antebrazo."));
    RadioGroup2 = frame("RadioGroup2", 26, 136, 479, 57);

    // One point goes to the middle range and two to both sides of it: by the captions 80 degrees
    // is a21, while 45 and 120 are both a22.
    a21 = option("a21", 42, 40, 385, 17,
                 tr("El codo está entre 60 y 100 grados de flexión (1p)."), Row::MenuColour);
    a22 = option("a22", 42, 88, 447, 17,
                 tr("El codo está flexionado por debajo de 60 grados o por encima de 100 grados (2p)."));
    // One box covers two cases, the arm across the midline and the arm out to one side, so the
    // point is added once whichever applies.
    a23 = modifier("a23", 40, 160, 465, 17,
                   tr("El antebrazo cruza la línea media del cuerpo o realiza una actividad a un lado de éste  (+1p)."));
    placeExitButton(232, 203);

    // The numbers of the pictures do not follow the rows: Image6 belongs to a21, Image1 to a22 and
    // Image2 to a23. The call of ask() below makes the pairs, so go by that when replacing one.
    Image6 = illustration("a2", "Image6", 512, 26, 53, 45,
                          tr("Antebrazo flexionado hacia delante en ángulo aproximadamente recto"));
    Image1 = illustration("a2", "Image1", 512, 74, 53, 45, tr("Antebrazo más elevado"));
    Image2 = illustration("a2", "Image2", 512, 146, 53, 45,
                          tr("Antebrazos cruzando por delante del cuerpo, vistos desde arriba"));

    ask({RadioGroup1->title(), &A::lowerArm, &S::lowerArm,
         {{a21, tr("El codo está entre 60 y 100 grados de flexión"), Image6},
          {a22, tr("El codo está flexionado por debajo de 60 grados o por encima de 100 grados"), Image1}},
         {{a23, &A::lowerArmAcrossOrOut,
           tr("El antebrazo cruza la línea media del cuerpo o realiza una actividad a un lado de éste"),
           Image2}}});

    whenChosen(a21, &TFormA2::a21Click);
    whenChosen(a22, &TFormA2::a22Click);
}

void TFormA2::a21Click() { markAnswered(); }
void TFormA2::a22Click() { markAnswered(); }

// ---------------------------------------------------------------- wrist

TFormA3::TFormA3(QWidget* parent)
    : QuestionWindow(tr("ÁREA A"), QSize(569, 410), parent) {
    setObjectName(QStringLiteral("FormA3"));
    RadioGroup1 = frame("RadioGroup1", 34, 16, 471, 145, tr("A.3.1- Puntuación de la muñeca."));
    RadioGroup2 = frame("RadioGroup2", 34, 179, 471, 54);

    a31 = option("a31", 66, 40, 385, 17, tr("La muñeca está en posición neutra (1p)."),
                 Row::MenuColour);
    a32 = option("a32", 62, 80, 359, 17,
                 tr("La muñeca está entre 0 y 15 grados de flexión o extensión (2p)."));
    a33 = option("a33", 66, 120, 367, 17,
                 tr("La muñeca está flexionada o extendida más de 15 grados  (3p)."));
    // Counts towards the wrist's position only; it is listed with that question below and not with
    // the twist.
    a34 = modifier("a34", 66, 200, 415, 17,
                   tr("La muñeca está en desviación radial o cúbital (+1p a la puntuación de la muñeca)"));

    // The twist options lie inside their own frame, so they form a second exclusive set.
    GroupBox1 = frame("GroupBox1", 34, 248, 471, 113, tr("A.3.2- Lateralización de la muñeca."),
                      kintora::ui::msSansSerif(12, true));
    // With GroupBox1 as parent the position is relative to that frame: 31 here is 248 + 31 = 279
    // in the window. The end-of-range twist stands above the mid-range one at 76.
    a36 = option("a36", 28, 31, 413, 17,
                 tr("La muñeca está en posición de pronación o supinación en un rango extremo (2p)."),
                 Row::Window, GroupBox1);
    a35 = option("a35", 28, 76, 405, 17,
                 tr("La muñeca está en posición de pronación o supinación en un rango medio (1p)."),
                 Row::MenuColour, GroupBox1);
    placeExitButton(256, 379);

    Image6 = illustration("a3", "Image6", 512, 24, 53, 45, tr("Muñeca recta"));
    Image1 = illustration("a3", "Image1", 512, 72, 53, 45, tr("Muñeca ligeramente flexionada"));
    Image2 = illustration("a3", "Image2", 512, 120, 53, 45, tr("Muñeca más flexionada"));
    Image3 = illustration("a3", "Image3", 512, 184, 53, 45, tr("Mano desviada hacia un lado en la muñeca"));
    Image4 = illustration("a3", "Image4", 512, 288, 53, 45, tr("Antebrazo y mano girados"));

    // The window asks two questions, so ask() is called twice, each time with its own answer and
    // score fields. This first call holds the position and its modifier.
    ask({RadioGroup1->title(), &A::wrist, &S::wrist,
         {{a31, tr("La muñeca está en posición neutra"), Image6},
          {a32, tr("La muñeca está entre 0 y 15 grados de flexión o extensión"), Image1},
          {a33, tr("La muñeca está flexionada o extendida más de 15 grados"), Image2}},
         {{a34, &A::wristDeviated, tr("La muñeca está en desviación radial o cúbital"), Image3}}});
    // The answers number the mid-range twist 1 and the end of range 2, the
    // reverse of their order on screen.
    ask({GroupBox1->title(), &A::wristTwist, &S::wristTwist,
         {{a35, tr("La muñeca está en posición de pronación o supinación en un rango medio"), Image4},
          {a36, tr("La muñeca está en posición de pronación o supinación en un rango extremo"), Image4}}});

    // The options share a slot by question: the three positions go to a31Click and the two twists
    // to a36Click. Each slot then has only the other question left to check.
    whenChosen(a31, &TFormA3::a31Click);
    whenChosen(a32, &TFormA3::a31Click);
    whenChosen(a33, &TFormA3::a31Click);
    whenChosen(a36, &TFormA3::a36Click);
    whenChosen(a35, &TFormA3::a36Click);
}

// Runs when a position is chosen, so the twist alone is in doubt. Choosing a32 first does nothing
// here; choosing a35 afterwards runs a36Click, which finds a32 checked and marks the window. The
// reverse order ends the same way through this slot.
void TFormA3::a31Click() {
    if (a36->isChecked() || a35->isChecked()) markAnswered();
}

// The mirror of a31Click, for a twist chosen last. A position option added to the window must be
// added to this test too, or choosing it first and the twist second would leave the window
// unmarked.
void TFormA3::a36Click() {
    if (a31->isChecked() || a32->isChecked() || a33->isChecked()) markAnswered();
}
