/*
 * Builds the three question windows of group B: neck, trunk and legs. Each constructor places its
 * frames, rows and any pictures at fixed pixel positions, passes ask() the fields of the answer
 * and the score together with the rows, and then connects the options to slots. The widgets have
 * to exist before those last two steps, which take their pointers. Each window holds a single
 * question, so any option chosen leads straight to markAnswered().
 */
#include "questions/form_b.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QRadioButton>

namespace {
using A = kintora::AssessmentAnswers;
using S = kintora::BodyPartScores;
}  // namespace

// ---------------------------------------------------------------- neck

TFormB1::TFormB1(QWidget* parent)
    : QuestionWindow(tr("ÁREA B"), QSize(569, 410), parent) {
    setObjectName(QStringLiteral("FormB1"));
    RadioGroup1 = frame("RadioGroup1", 26, 16, 431, 233, tr("B.1.- Posición del cuello."));
    RadioGroup2 = frame("RadioGroup2", 24, 264, 433, 97);

    // The neck's captions show no points, unlike those of the trunk and the legs. Extension has an
    // option of its own, b14, whatever its angle.
    b11 = option("b11", 58, 44, 339, 17, tr("El cuello está entre 0 y 10 grados de flexión."),
                 Row::MenuColour);
    b12 = option("b12", 58, 100, 355, 17, tr("El cuello está entre 10 y 20 grados de flexión."));
    b13 = option("b13", 58, 156, 351, 17, tr("EL cuello está flexionado por encima de 20 grados."));
    b14 = option("b14", 58, 212, 255, 17, tr("El cuello está en posición extendida."));
    b15 = modifier("b15", 56, 284, 361, 17, tr("El cuello está lateralizado."));
    b16 = modifier("b16", 56, 328, 297, 17, tr("El cuello está rotado."));
    placeExitButton(244, 372);

    // The pictures are 57 high and 64 apart, which leaves 7 pixels between them. The last two do
    // not stand in the order of the modifiers: the turned head at 264 belongs to b16, the lower
    // row, and the head bent sideways at 328 to b15.
    Image6 = illustration("b1", "Image6", 472, 8, 73, 57, tr("Cabeza ligeramente inclinada, de perfil"));
    Image1 = illustration("b1", "Image1", 472, 72, 73, 57, tr("Cabeza más inclinada"));
    Image2 = illustration("b1", "Image2", 472, 136, 73, 57, tr("Cabeza muy inclinada hacia delante"));
    Image3 = illustration("b1", "Image3", 472, 200, 73, 57, tr("Cabeza inclinada hacia atrás"));
    Image4 = illustration("b1", "Image4", 472, 264, 73, 57, tr("Cabeza girada"));
    Image5 = illustration("b1", "Image5", 472, 328, 73, 57,
                          tr("Cabeza inclinada hacia un lado, vista de frente"));

    // The braces left empty are the places where the trunk and the legs give the caption without
    // its points; these captions have none to leave out. The pictures are paired by what they
    // show, so b15 takes Image5 and b16 takes Image4.
    ask({RadioGroup1->title(), &A::neck, &S::neck,
         {{b11, {}, Image6}, {b12, {}, Image1}, {b13, {}, Image2}, {b14, {}, Image3}},
         {{b15, &A::neckSideBent, {}, Image5}, {b16, &A::neckTwisted, {}, Image4}}});

    // All four positions share one slot, since it does not matter which was chosen. b15 and b16
    // are not connected here, as a modifier alone does not answer the question.
    for (QRadioButton* b : {b11, b12, b13, b14}) whenChosen(b, &TFormB1::b11Click);
}

void TFormB1::b11Click() { markAnswered(); }

// ---------------------------------------------------------------- trunk

TFormB2::TFormB2(QWidget* parent)
    : QuestionWindow(tr("ÁREA B"), QSize(569, 409), parent) {
    setObjectName(QStringLiteral("FormB2"));
    RadioGroup1 = frame("RadioGroup1", 26, 16, 447, 233, tr("B.2.- Posición del tronco."));
    RadioGroup2 = frame("RadioGroup2", 24, 264, 449, 97);

    // The first position is about support as much as angle: seated, with the trunk well supported.
    // The other three go by flexion alone, and their bounds meet, so a trunk at exactly 20 degrees
    // fits b22 and b23 and the evaluator decides.
    b21 = option("b21", 58, 44, 407, 17,
                 tr("Postura sentada y tronco bien apoyado con inclinación de 90 grados o más (1p.)"),
                 Row::MenuColour);
    b22 = option("b22", 58, 100, 247, 17, tr("Tronco flexionado entre 0 y 20 grados (2p.)"));
    b23 = option("b23", 58, 156, 247, 17, tr("Tronco flexionado  entre 20 y 60 grados (3p.)"));
    b24 = option("b24", 58, 212, 239, 17, tr("Tronco flexionado más de 60 grados (4p.)"));
    // Both modifiers can apply at once: by the captions, b23 with b25 and b26 comes to 3 + 1 + 1 =
    // 5 points.
    b25 = modifier("b25", 56, 280, 121, 17, tr("Tronco rotado (+1p.)"));
    b26 = modifier("b26", 56, 328, 153, 17, tr("Tronco lateralizado (+1p)."));
    placeExitButton(248, 380);

    Image5 = illustration("b2", "Image5", 480, 8, 73, 57, tr("Figura de pie erguida, de perfil"));
    Image1 = illustration("b2", "Image1", 480, 72, 73, 57, tr("Tronco ligeramente inclinado hacia delante"));
    Image2 = illustration("b2", "Image2", 480, 136, 73, 57, tr("Tronco más inclinado"));
    Image3 = illustration("b2", "Image3", 480, 200, 73, 57, tr("Tronco muy inclinado hacia delante"));
    Image4 = illustration("b2", "Image4", 480, 264, 73, 57, tr("Tronco girado, visto de frente"));
    Image6 = illustration("b2", "Image6", 480, 328, 73, 57,
                          tr("Tronco inclinado hacia un lado, visto de frente"));

    // Here the pictures of the modifiers follow the rows, Image4 for b25 and Image6 for b26. The
    // texts repeat the captions without their points and have to be changed together with them.
    ask({RadioGroup1->title(), &A::trunk, &S::trunk,
         {{b21, tr("Postura sentada y tronco bien apoyado con inclinación de 90 grados o más"), Image5},
          {b22, tr("Tronco flexionado entre 0 y 20 grados"), Image1},
          {b23, tr("Tronco flexionado  entre 20 y 60 grados"), Image2},
          {b24, tr("Tronco flexionado más de 60 grados"), Image3}},
         {{b25, &A::trunkTwisted, tr("Tronco rotado"), Image4},
          {b26, &A::trunkSideBent, tr("Tronco lateralizado"), Image6}}});

    // b21 has a slot of its own and the other three share b22Click; both do the same, so a step
    // added for every position has to go into both.
    whenChosen(b21, &TFormB2::b21Click);
    for (QRadioButton* b : {b22, b23, b24}) whenChosen(b, &TFormB2::b22Click);
}

void TFormB2::b21Click() { markAnswered(); }
void TFormB2::b22Click() { markAnswered(); }

// ---------------------------------------------------------------- legs

TFormB3::TFormB3(QWidget* parent)
    : QuestionWindow(tr("ÁREA B"), QSize(533, 214), parent) {
    setObjectName(QStringLiteral("FormB3"));
    RadioGroup1 = frame("RadioGroup1", 26, 16, 479, 125, tr("B.3.- Posición de las piernas."));

    // The rows are 28 pixels apart, closer than in the other windows, as there are no pictures to
    // line up with and no modifiers below.
    b31 = option("b31", 58, 44, 385, 17,
                 tr("Si el trabajador está sentado con las piernas y pies bien apoyados (1p.)"),
                 Row::MenuColour);
    b32 = option("b32", 58, 72, 435, 17,
                 tr("Si el trabajador está de pie con el peso del cuerpo distribuido en ambas piernas  (1p.)"));
    b33 = option("b33", 58, 100, 423, 17,
                 tr("Si las piernas y pies no están apoyados en posición de pie o sentado (2p.)"));
    placeExitButton(228, 160);

    // Sitting supported and standing on both legs are separate answers though both captions give 1
    // point, so a place in this list is not a number of points: b33 is third and gives 2. There is
    // no list of modifiers, and no option has a picture.
    ask({RadioGroup1->title(), &A::legs, &S::legs,
         {{b31, tr("Si el trabajador está sentado con las piernas y pies bien apoyados")},
          {b32, tr("Si el trabajador está de pie con el peso del cuerpo distribuido en ambas piernas")},
          {b33, tr("Si las piernas y pies no están apoyados en posición de pie o sentado")}}});

    for (QRadioButton* b : {b31, b32, b33}) whenChosen(b, &TFormB3::b31Click);
}

void TFormB3::b31Click() { markAnswered(); }
