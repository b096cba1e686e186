/*
 * Holds the checklist's wording as constant tables and answers questions about it for a given set
 * of answers. Small arrays of options, modifiers and pictures hang by spans from each question,
 * and the questions from one table of windows, so a text, the answer it sets and the score it adds
 * to are tied together in one row. Texts stay untranslated in the tables and are looked up at each
 * call. describe() walks a window's questions, reads the answers through the rows' member
 * pointers, and takes the points from the scorer, not from the wording. The functions keep no
 * state of their own.
 */
#include "record/question_table.h"

#include <QCoreApplication>
#include <cstring>

namespace kintora::record {

namespace {

using A = AssessmentAnswers;
using S = BodyPartScores;
using posture::Question;

// ---------------------------------------------------------------- upper arm

const OptionText kUpperArmOptions[] = {
    {"a11",
     QT_TRANSLATE_NOOP("TFormA1",
                       "El hombro está entre 20 grados de flexión y 20 grados de extensión (1p)."),
     "Image1"},
    {"a12",
     QT_TRANSLATE_NOOP(
         "TFormA1",
         "El hombro está entre 20 y 45 grados de flexión o mayor que 20 grados de extensión (2p)."),
     "Image2"},
    {"a13", QT_TRANSLATE_NOOP("TFormA1", "El hombro  está entre 45 y 90 grados de flexión (3p)."),
     "Image3"},
    {"a14", QT_TRANSLATE_NOOP("TFormA1", "El hombro está flexionado más de 90 grados (4p)."),
     "Image4"},
};
// QT_TRANSLATE_NOOP only marks a literal and leaves it as it is; the lookup happens later in
// translated(), with the window's own context. The context written here must therefore equal the
// one in kWindows, and the text is itself the lookup key: change even one of its double spaces and
// it no longer finds its translation.
const ModifierText kUpperArmModifiers[] = {
    {"a15", &A::upperArmRotated, QT_TRANSLATE_NOOP("TFormA1", "El brazo está rotado  (+1p).")},
    {"a16", &A::upperArmAbducted, QT_TRANSLATE_NOOP("TFormA1", "El brazo está abducido  (+1p)."),
     "Image6"},
    {"a17", &A::armSupported,
     QT_TRANSLATE_NOOP(
         "TFormA1",
         "La carga no está soportada sólo por el brazo sino que existe un punto de apoyo (-1p).")},
};
// The spans take their lengths from the arrays, so a row added to an array is at once a valid
// answer for answersWindow(), describe() and optionText(). Its position is its number in the
// answers: inserting or reordering rows changes what stored numbers mean.
const QuestionText kUpperArm[] = {
    {QT_TRANSLATE_NOOP("TFormA1", "A.1.-Posición del brazo."), &A::upperArm, &S::upperArm,
     Question::UpperArm, kUpperArmOptions, kUpperArmModifiers},
};
// Picture names count only within their window: "Image6" is the abducted arm here and the bent
// elbow in the lower arm's window.
const PictureText kUpperArmPictures[] = {
    {"Image1", QT_TRANSLATE_NOOP("TFormA1", "Brazo colgando junto al cuerpo")},
    {"Image2", QT_TRANSLATE_NOOP("TFormA1", "Brazo ligeramente elevado hacia delante")},
    {"Image3", QT_TRANSLATE_NOOP("TFormA1", "Brazo elevado hacia delante hasta la horizontal")},
    {"Image4", QT_TRANSLATE_NOOP("TFormA1", "Brazo elevado por encima de la horizontal")},
    {"Image6",
     QT_TRANSLATE_NOOP("TFormA1", "Brazo separado del cuerpo hacia un lado, visto desde arriba")},
};

// ---------------------------------------------------------------- lower arm

const OptionText kLowerArmOptions[] = {
    {"a21", QT_TRANSLATE_NOOP("TFormA2", "El codo está entre 60 y 100 grados de flexión (1p)."),
     "Image6"},
    {"a22",
     QT_TRANSLATE_NOOP(
         "TFormA2",
         "El codo está flexionado por debajo de 60 grados o por encima de 100 grados (2p)."),
     "Image1"},
};
// One box covers both cases, across the midline or out to the side, so the answers cannot tell
// which of them was seen.
const ModifierText kLowerArmModifiers[] = {
    {"a23", &A::lowerArmAcrossOrOut,
     QT_TRANSLATE_NOOP("TFormA2",
                       "El antebrazo cruza la línea media del cuerpo o realiza una actividad a un "
                       "lado de éste  (+1p)."),
     "Image2"},
};
// Rows are filled by position: title, answer, score, measured question, options, modifiers. The
// answer and the score are members of different structs, so the compiler rejects the two swapped,
// but not a member of another body part.
const QuestionText kLowerArm[] = {
    {QT_TRANSLATE_NOOP("TFormA2", "A.2.- Posición del antebrazo."), &A::lowerArm, &S::lowerArm,
     Question::LowerArm, kLowerArmOptions, kLowerArmModifiers},
};
// Found by name in pictureDescription(), so the order here is free.
const PictureText kLowerArmPictures[] = {
    {"Image6",
     QT_TRANSLATE_NOOP("TFormA2",
                       "Antebrazo flexionado hacia delante en ángulo aproximadamente recto")},
    {"Image1", QT_TRANSLATE_NOOP("TFormA2", "Antebrazo más elevado")},
    {"Image2", QT_TRANSLATE_NOOP(
                   "TFormA2", "Antebrazos cruzando por delante del cuerpo, vistos desde arriba")},
};

// ---------------------------------------------------------------- wrist

const OptionText kWristOptions[] = {
    {"a31", QT_TRANSLATE_NOOP("TFormA3", "La muñeca está en posición neutra (1p)."), "Image6"},
    {"a32",
     QT_TRANSLATE_NOOP("TFormA3",
                       "La muñeca está entre 0 y 15 grados de flexión o extensión (2p)."),
     "Image1"},
    {"a33",
     QT_TRANSLATE_NOOP("TFormA3", "La muñeca está flexionada o extendida más de 15 grados  (3p)."),
     "Image2"},
};
// Belongs to the wrist question alone; the twist question below has no boxes, so these points are
// described under the wrist.
const ModifierText kWristModifiers[] = {
    {"a34", &A::wristDeviated,
     QT_TRANSLATE_NOOP(
         "TFormA3",
         "La muñeca está en desviación radial o cúbital (+1p a la puntuación de la muñeca)"),
     "Image3"},
};
// The answers number the mid-range twist 1 and the end of range 2, the reverse
// of their order on screen.
const OptionText kTwistOptions[] = {
    {"a35",
     QT_TRANSLATE_NOOP(
         "TFormA3", "La muñeca está en posición de pronación o supinación en un rango medio (1p)."),
     "Image4"},
    {"a36",
     QT_TRANSLATE_NOOP(
         "TFormA3",
         "La muñeca está en posición de pronación o supinación en un rango extremo (2p)."),
     "Image4"},
};
// The one window with two questions: answersWindow() needs both answered. The twist has no
// measured question, so optionText() never finds it.
const QuestionText kWrist[] = {
    {QT_TRANSLATE_NOOP("TFormA3", "A.3.1- Puntuación de la muñeca."), &A::wrist, &S::wrist,
     Question::Wrist, kWristOptions, kWristModifiers},
    {QT_TRANSLATE_NOOP("TFormA3", "A.3.2- Lateralización de la muñeca."), &A::wristTwist,
     &S::wristTwist, std::nullopt, kTwistOptions},
};
const PictureText kWristPictures[] = {
    {"Image6", QT_TRANSLATE_NOOP("TFormA3", "Muñeca recta")},
    {"Image1", QT_TRANSLATE_NOOP("TFormA3", "Muñeca ligeramente flexionada")},
    {"Image2", QT_TRANSLATE_NOOP("TFormA3", "Muñeca más flexionada")},
    {"Image3", QT_TRANSLATE_NOOP("TFormA3", "Mano desviada hacia un lado en la muñeca")},
    {"Image4", QT_TRANSLATE_NOOP("TFormA3", "Antebrazo y mano girados")},
};

// ---------------------------------------------------------------- neck

const OptionText kNeckOptions[] = {
    {"b11", QT_TRANSLATE_NOOP("TFormB1", "El cuello está entre 0 y 10 grados de flexión."),
     "Image6"},
    {"b12", QT_TRANSLATE_NOOP("TFormB1", "El cuello está entre 10 y 20 grados de flexión."),
     "Image1"},
    {"b13", QT_TRANSLATE_NOOP("TFormB1", "EL cuello está flexionado por encima de 20 grados."),
     "Image2"},
    {"b14", QT_TRANSLATE_NOOP("TFormB1", "El cuello está en posición extendida."), "Image3"},
};
// These texts name no points, so withoutPoints() gives them back unchanged; the points shown in a
// description still come from the scorer.
const ModifierText kNeckModifiers[] = {
    {"b15", &A::neckSideBent, QT_TRANSLATE_NOOP("TFormB1", "El cuello está lateralizado."),
     "Image5"},
    {"b16", &A::neckTwisted, QT_TRANSLATE_NOOP("TFormB1", "El cuello está rotado."), "Image4"},
};
// Being tied to Question::Neck is what lets optionText() word a neck option; for example, option 4
// gives the text of the extended neck.
const QuestionText kNeck[] = {
    {QT_TRANSLATE_NOOP("TFormB1", "B.1.- Posición del cuello."), &A::neck, &S::neck, Question::Neck,
     kNeckOptions, kNeckModifiers},
};
const PictureText kNeckPictures[] = {
    {"Image6", QT_TRANSLATE_NOOP("TFormB1", "Cabeza ligeramente inclinada, de perfil")},
    {"Image1", QT_TRANSLATE_NOOP("TFormB1", "Cabeza más inclinada")},
    {"Image2", QT_TRANSLATE_NOOP("TFormB1", "Cabeza muy inclinada hacia delante")},
    {"Image3", QT_TRANSLATE_NOOP("TFormB1", "Cabeza inclinada hacia atrás")},
    {"Image4", QT_TRANSLATE_NOOP("TFormB1", "Cabeza girada")},
    {"Image5", QT_TRANSLATE_NOOP("TFormB1", "Cabeza inclinada hacia un lado, vista de frente")},
};

// ---------------------------------------------------------------- trunk

const OptionText kTrunkOptions[] = {
    {"b21",
     QT_TRANSLATE_NOOP(
         "TFormB2",
         "Postura sentada y tronco bien apoyado con inclinación de 90 grados o más (1p.)"),
     "Image5"},
    {"b22", QT_TRANSLATE_NOOP("TFormB2", "Tronco flexionado entre 0 y 20 grados (2p.)"), "Image1"},
    {"b23", QT_TRANSLATE_NOOP("TFormB2", "Tronco flexionado  entre 20 y 60 grados (3p.)"),
     "Image2"},
    {"b24", QT_TRANSLATE_NOOP("TFormB2", "Tronco flexionado más de 60 grados (4p.)"), "Image3"},
};
// Both boxes are independent answers and can be ticked together; describe() then lists two
// choices, in this order.
const ModifierText kTrunkModifiers[] = {
    {"b25", &A::trunkTwisted, QT_TRANSLATE_NOOP("TFormB2", "Tronco rotado (+1p.)"), "Image4"},
    {"b26", &A::trunkSideBent, QT_TRANSLATE_NOOP("TFormB2", "Tronco lateralizado (+1p)."),
     "Image6"},
};
const QuestionText kTrunk[] = {
    {QT_TRANSLATE_NOOP("TFormB2", "B.2.- Posición del tronco."), &A::trunk, &S::trunk,
     Question::Trunk, kTrunkOptions, kTrunkModifiers},
};
const PictureText kTrunkPictures[] = {
    {"Image5", QT_TRANSLATE_NOOP("TFormB2", "Figura de pie erguida, de perfil")},
    {"Image1", QT_TRANSLATE_NOOP("TFormB2", "Tronco ligeramente inclinado hacia delante")},
    {"Image2", QT_TRANSLATE_NOOP("TFormB2", "Tronco más inclinado")},
    {"Image3", QT_TRANSLATE_NOOP("TFormB2", "Tronco muy inclinado hacia delante")},
    {"Image4", QT_TRANSLATE_NOOP("TFormB2", "Tronco girado, visto de frente")},
    {"Image6", QT_TRANSLATE_NOOP("TFormB2", "Tronco inclinado hacia un lado, visto de frente")},
};

// ---------------------------------------------------------------- legs

const OptionText kLegsOptions[] = {
    {"b31",
     QT_TRANSLATE_NOOP("TFormB3",
                       "Si el trabajador está sentado con las piernas y pies bien apoyados (1p.)")},
    {"b32", QT_TRANSLATE_NOOP("TFormB3",
                              "Si el trabajador está de pie con el peso del cuerpo distribuido en "
                              "ambas piernas  (1p.)")},
    {"b33",
     QT_TRANSLATE_NOOP(
         "TFormB3", "Si las piernas y pies no están apoyados en posición de pie o sentado (2p.)")},
};
// Option numbers are not points: options 1 and 2 are both worded as 1p, and option 3 as 2p.
// Nothing may take the points from the number chosen.
const QuestionText kLegs[] = {
    {QT_TRANSLATE_NOOP("TFormB3", "B.3.- Posición de las piernas."), &A::legs, &S::legs,
     std::nullopt, kLegsOptions},
};

// ---------------------------------------------------------------- muscle use

const OptionText kMuscleUseOptions[] = {
    {"f31", QT_TRANSLATE_NOOP(
                "TFormF3", "Postura principalmente Estática [mantenida más de un minúto] (1p.)")},
    {"f32",
     QT_TRANSLATE_NOOP("TFormF3",
                       "Postura principalmente Dinámica [no es mantenida más de un minúto] (0p.)")},
};
// The title is only the first half; titleOf() adds the window's caption to it. Here option 1 is
// worded as 1p and option 2 as 0p, so a larger number does not mean more points.
const QuestionText kMuscleUse[] = {
    {QT_TRANSLATE_NOOP("TFormF3", "FACTOR 2:"), &A::muscleUse, &S::muscleUse, std::nullopt,
     kMuscleUseOptions},
};

// ---------------------------------------------------------------- force

const OptionText kForceOptions[] = {
    {"f41", QT_TRANSLATE_NOOP("TFormF4", "2 Kgs. o menos y mantenida intermitentemente (0p.)")},
    {"f42", QT_TRANSLATE_NOOP("TFormF4", "Entre 2 y 10 Kgs. y mantenida intermitentemente (1p.)")},
    {"f43",
     QT_TRANSLATE_NOOP(
         "TFormF4",
         "Entre 2 y 10 Kgs. y requiere una postura estática [mantenida más de un minuto]"),
     nullptr, "StaticText1",
     QT_TRANSLATE_NOOP("TFormF4",
                       "o requiere movimientos repetitivos [más de 4 veces por minuto] (2p.)")},
    {"f44", QT_TRANSLATE_NOOP("TFormF4", "Mayor de 10 Kgs. aplicada intemitentemente (2p.)")},
    {"f45", QT_TRANSLATE_NOOP(
                "TFormF4",
                "Mayor de 10 Kgs. requiriendo postura estática o movimientos repetitivos (3p.)")},
    {"f46", QT_TRANSLATE_NOOP("TFormF4",
                              "Experimentado a través de una rápida construcción o golpe (3p.)")},
};
// Six options worded as 0 to 3 points. The third is split over two lines and only its second line
// ends in points, so its text must go through wholeText() before withoutPoints().
const QuestionText kForce[] = {
    {QT_TRANSLATE_NOOP("TFormF4", "FACTOR 3:"), &A::force, &S::force, std::nullopt, kForceOptions},
};

// The order here is the order of describeAnswers(). Legs, muscle use and force leave out the
// pictures, which gives an empty span, and pictureDescription() then finds nothing for them. The
// flag before the folder is set for the two windows whose caption completes the question's title.
const std::array<QuestionWindowText, 8> kWindows{{
    {"TFormA1", QT_TRANSLATE_NOOP("TFormA1", "ÁREA A"), false, "a1", kUpperArm, kUpperArmPictures},
    {"TFormA2", QT_TRANSLATE_NOOP("TFormA2", "ÁREA A"), false, "a2", kLowerArm, kLowerArmPictures},
    {"TFormA3", QT_TRANSLATE_NOOP("TFormA3", "ÁREA A"), false, "a3", kWrist, kWristPictures},
    {"TFormB1", QT_TRANSLATE_NOOP("TFormB1", "ÁREA B"), false, "b1", kNeck, kNeckPictures},
    {"TFormB2", QT_TRANSLATE_NOOP("TFormB2", "ÁREA B"), false, "b2", kTrunk, kTrunkPictures},
    {"TFormB3", QT_TRANSLATE_NOOP("TFormB3", "ÁREA B"), false, "b3", kLegs},
    {"TFormF3", QT_TRANSLATE_NOOP("TFormF3", "CONTRACCIÓN ESTÁTICA DEL MÚSCULO."), true, "f3",
     kMuscleUse},
    {"TFormF4", QT_TRANSLATE_NOOP("TFormF4", "RIESGO POR FUERZAS."), true, "f4", kForce},
}};

// The points the scorer gives one answer on its own, in the score it adds to.
template <class Set>
int pointsAlone(Set set, int BodyPartScores::*score) {
    // Starts from default answers, so that no other choice has a share in the score read below; a
    // modifier is scored without its main option.
    AssessmentAnswers only;
    set(only);
    return bodyPartScores(only).*score;
}

// Gives the address of the first matching entry in kAnswerFields itself, not of a copy, so the
// callers can hand out a reference to it.
const AnswerField* fieldWhere(auto matches) {
    for (const AnswerField& field : kAnswerFields)
        if (matches(field)) return &field;
    return nullptr;
}

}  // namespace

const std::array<QuestionWindowText, 8>& questionWindows() { return kWindows; }

// A null `context` is tested before strcmp(), which must not be given one, and finds no window.
// The pointer returned is into the static table: it stays valid and is not the caller's to delete.
const QuestionWindowText* questionWindow(const char* context) {
    for (const QuestionWindowText& w : kWindows)
        if (context && std::strcmp(w.context, context) == 0) return &w;
    return nullptr;
}

// QCoreApplication::translate() returns the source text when no installed translation has it, so a
// missing translation shows the Spanish wording. A null text gives an empty string, which lets
// optional texts be passed straight in.
QString translated(const QuestionWindowText& window, const char* text) {
    return text ? QCoreApplication::translate(window.context, text) : QString();
}

// For muscle use this joins "FACTOR 2:" and the caption into "FACTOR 2: CONTRACCIÓN ESTÁTICA DEL
// MÚSCULO."; for the upper arm the title stands alone, without "ÁREA A". The two parts are
// translated separately, each being its own lookup key.
QString titleOf(const QuestionWindowText& window, const QuestionText& question) {
    const QString title = translated(window, question.title);
    return window.captionEndsTitle ? title + u' ' + translated(window, window.caption) : title;
}

QString wholeText(const QuestionWindowText& window, const OptionText& option) {
    QString text = translated(window, option.text);
    if (option.secondLineText) text += u' ' + translated(window, option.secondLineText);
    return text;
}

// Works on translated text, so a translation must keep the form of a number followed by "p" in its
// last parenthesis for its points to be removed. Any step that fails returns the whole text, so
// wording is never cut by mistake for points.
QString withoutPoints(const QString& text) {
    // The points are the last parenthesis, opened by a signed number and a "p":
    // "(2p).", "(+1p.)", "(+1p a la puntuación de la muñeca)".
    const qsizetype open = text.lastIndexOf(u'(');
    if (open < 0) return text;
    qsizetype i = open + 1;
    if (i < text.size() && (text[i] == u'+' || text[i] == u'-')) ++i;
    const qsizetype digits = i;
    while (i < text.size() && text[i].isDigit()) ++i;
    // At least one digit and then "p" are required: "(+1p)." passes with the sign skipped and one
    // digit read, while a last parenthesis holding ordinary words leaves the text whole.
    if (i == digits || i >= text.size() || text[i] != u'p') return text;
    // Searched from the "p" on, so words between it and the closing parenthesis, as in "(+1p a la
    // puntuación de la muñeca)", go with the points.
    const qsizetype close = text.indexOf(u')', i);
    if (close < 0) return text;
    const QString after = text.mid(close + 1).trimmed();
    // Only a full stop may follow; with more words after it, the parenthesis is in mid-sentence
    // and stays.
    if (!after.isEmpty() && after != QStringLiteral(".")) return text;
    // Trimming also removes the one or two spaces that stood before the parenthesis, and the full
    // stop after it is dropped.
    return text.left(open).trimmed();
}

// Folder "a1" and "Image1" give ":/kintora/postures/a1_image1.png". The name is lowered because
// resource paths are case-sensitive.
QString pictureFile(const QuestionWindowText& window, const char* picture) {
    if (!picture) return {};
    return QStringLiteral(":/kintora/postures/%1_%2.png")
        .arg(QString::fromLatin1(window.pictureFolder), QString::fromLatin1(picture).toLower());
}

QString pictureDescription(const QuestionWindowText& window, const char* name) {
    for (const PictureText& p : window.pictures)
        if (name && std::strcmp(p.name, name) == 0) return translated(window, p.description);
    return {};
}

// A member that no entry has gives the first entry of kAnswerFields, as a reference cannot be
// null; the caller gets no sign of it.
const AnswerField& answerField(int AssessmentAnswers::*chosen) {
    const AnswerField* f =
        fieldWhere([chosen](const AnswerField& a) { return a.option == chosen; });
    return f ? *f : kAnswerFields[0];
}

// As above for a box, falling back to the table's second entry.
const AnswerField& answerField(bool AssessmentAnswers::*ticked) {
    const AnswerField* f = fieldWhere([ticked](const AnswerField& a) { return a.box == ticked; });
    return f ? *f : kAnswerFields[1];
}

// Checks the range too: for the three options of the legs, 0 and 4 both count as unanswered.
// Modifier boxes are not looked at, since an unticked box is a valid answer.
bool answersWindow(const QuestionWindowText& window, const AssessmentAnswers& answers) {
    for (const QuestionText& q : window.questions) {
        const int n = answers.*q.chosen;
        if (n < 1 || n > int(q.options.size())) return false;
    }
    return true;
}

// Copies the numbers as they are, with no range check; use answersWindow() to know whether they
// are valid.
AssessmentAnswers partOf(const QuestionWindowText& window, const AssessmentAnswers& answers) {
    AssessmentAnswers part;
    for (const QuestionText& q : window.questions) {
        part.*q.chosen = answers.*q.chosen;
        for (const ModifierText& m : q.modifiers) part.*m.ticked = answers.*m.ticked;
    }
    return part;
}

// Each question gives one entry even when unanswered, then with no choices unless a box is ticked.
// The main option comes first, then the ticked boxes in table order.
AssessmentDescription describe(const QuestionWindowText& window, const AssessmentAnswers& answers) {
    AssessmentDescription out;
    for (const QuestionText& q : window.questions) {
        DescribedQuestion d;
        d.title = titleOf(window, q).toStdString();
        d.measured = q.measured;
        const int n = answers.*q.chosen;
        if (n >= 1 && n <= int(q.options.size())) {
            // Answers count from 1 and the span from 0, so answer 1 reads options[0]; the test
            // above keeps the index inside the span.
            const OptionText& o = q.options[std::size_t(n - 1)];
            const QString text = wholeText(window, o);
            const auto chosen = q.chosen;
            // The points are asked of the scorer for this number alone, so the description agrees
            // with the scoring even where the text names no points.
            d.choices.push_back({text.toStdString(),
                                 pointsAlone([&](AssessmentAnswers& a) { a.*chosen = n; }, q.score),
                                 false, pictureFile(window, o.picture).toStdString(),
                                 withoutPoints(text).toStdString()});
        }
        for (const ModifierText& m : q.modifiers) {
            // Independent of the main option: a box ticked under an unanswered question is still
            // described.
            if (!(answers.*m.ticked)) continue;
            const QString text = translated(window, m.text);
            const auto ticked = m.ticked;
            d.choices.push_back(
                {text.toStdString(),
                 pointsAlone([&](AssessmentAnswers& a) { a.*ticked = true; }, q.score), true,
                 pictureFile(window, m.picture).toStdString(), withoutPoints(text).toStdString()});
        }
        out.push_back(std::move(d));
    }
    return out;
}

AssessmentDescription describeAnswers(const AssessmentAnswers& answers) {
    AssessmentDescription out;
    // The vector describe() returns lives until the inner loop ends, so its entries can be moved
    // out rather than copied. The result has nine entries for the eight windows, because the
    // wrist's has two questions.
    for (const QuestionWindowText& w : kWindows)
        for (DescribedQuestion& q : describe(w, answers)) out.push_back(std::move(q));
    return out;
}

// A question without a measured counterpart holds an empty optional, which equals no value, so it
// can never match here.
QString optionText(posture::Question question, int option) {
    for (const QuestionWindowText& w : kWindows)
        for (const QuestionText& q : w.questions)
            if (q.measured == question) {
                // The first question that matches decides: a number outside its options gives an
                // empty string and the search does not go on.
                if (option < 1 || option > int(q.options.size())) return {};
                return wholeText(w, q.options[std::size_t(option - 1)]);
            }
    return {};
}

}  // namespace kintora::record
