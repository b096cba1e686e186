/*
 * Puts joints, views, angles, body parts, questions and explanations into words in the program's
 * language. Constant tables hold the Spanish source texts, and these are translated at each call,
 * so a newly installed translator takes effect the next time a text is asked for. A joint's row is
 * found by its position, while views, angles and body parts are searched for and give an empty
 * string when no row matches. Wording an angle runs from angleInWords() through movement() to
 * inWords(), which rounds first and then picks the word for the direction.
 */
#include "widgets/posture_names.h"

#include <QCoreApplication>
#include <QStringList>
#include <array>
#include <cmath>
#include <cstdlib>

namespace kintora::names {

namespace {

// Must stay equal to the context written out in each QT_TRANSLATE_NOOP below. Those need literals,
// because the extraction tool reads the source text; if the two differ, lookups find nothing and
// the Spanish text is shown.
constexpr char kContext[] = "kintora::posture";

// Without a matching translation, translate() hands back the source text, so the result is then
// the Spanish wording.
QString tr(const char* text) { return QCoreApplication::translate(kContext, text); }

using posture::Joint;

// Each phrase is stored whole instead of being built from the name, because the article changes
// with the noun ("el codo", "la muñeca", "los nudillos") and translations may need other changes.
struct JointWords {
    Joint joint;
    const char* name;
    const char* askFor;
    const char* check;
    const char* inList;  // in a list within a sentence
};
// The rows must stand in the order of Joint's values, since words() uses the value as the index. A
// surplus row does not compile, but a missing one does and leaves null texts at the end, so a new
// joint needs its row added in the right place.
constexpr std::array<JointWords, posture::kJointCount> kJointWords{{
    {Joint::Shoulder, QT_TRANSLATE_NOOP("kintora::posture", "Hombro"),
     QT_TRANSLATE_NOOP("kintora::posture", "Haga clic en el hombro"),
     QT_TRANSLATE_NOOP("kintora::posture", "compruebe el hombro"),
     QT_TRANSLATE_NOOP("kintora::posture", "hombro")},
    {Joint::Elbow, QT_TRANSLATE_NOOP("kintora::posture", "Codo"),
     QT_TRANSLATE_NOOP("kintora::posture", "Haga clic en el codo"),
     QT_TRANSLATE_NOOP("kintora::posture", "compruebe el codo"),
     QT_TRANSLATE_NOOP("kintora::posture", "codo")},
    {Joint::Wrist, QT_TRANSLATE_NOOP("kintora::posture", "Muñeca"),
     QT_TRANSLATE_NOOP("kintora::posture", "Haga clic en la muñeca"),
     QT_TRANSLATE_NOOP("kintora::posture", "compruebe la muñeca"),
     QT_TRANSLATE_NOOP("kintora::posture", "muñeca")},
    {Joint::Knuckles, QT_TRANSLATE_NOOP("kintora::posture", "Nudillos"),
     QT_TRANSLATE_NOOP("kintora::posture", "Haga clic en los nudillos"),
     QT_TRANSLATE_NOOP("kintora::posture", "compruebe los nudillos"),
     QT_TRANSLATE_NOOP("kintora::posture", "nudillos")},
    {Joint::Hip, QT_TRANSLATE_NOOP("kintora::posture", "Cadera"),
     QT_TRANSLATE_NOOP("kintora::posture", "Haga clic en la cadera"),
     QT_TRANSLATE_NOOP("kintora::posture", "compruebe la cadera"),
     QT_TRANSLATE_NOOP("kintora::posture", "cadera")},
    {Joint::Knee, QT_TRANSLATE_NOOP("kintora::posture", "Rodilla"),
     QT_TRANSLATE_NOOP("kintora::posture", "Haga clic en la rodilla"),
     QT_TRANSLATE_NOOP("kintora::posture", "compruebe la rodilla"),
     QT_TRANSLATE_NOOP("kintora::posture", "rodilla")},
    {Joint::Ear, QT_TRANSLATE_NOOP("kintora::posture", "Oreja"),
     QT_TRANSLATE_NOOP("kintora::posture", "Haga clic en la oreja"),
     QT_TRANSLATE_NOOP("kintora::posture", "compruebe la oreja"),
     QT_TRANSLATE_NOOP("kintora::posture", "oreja")},
    {Joint::OtherShoulder, QT_TRANSLATE_NOOP("kintora::posture", "Otro hombro"),
     QT_TRANSLATE_NOOP("kintora::posture", "Haga clic en el otro hombro"),
     QT_TRANSLATE_NOOP("kintora::posture", "compruebe el otro hombro"),
     QT_TRANSLATE_NOOP("kintora::posture", "otro hombro")},
    {Joint::OtherHip, QT_TRANSLATE_NOOP("kintora::posture", "Otra cadera"),
     QT_TRANSLATE_NOOP("kintora::posture", "Haga clic en la otra cadera"),
     QT_TRANSLATE_NOOP("kintora::posture", "compruebe la otra cadera"),
     QT_TRANSLATE_NOOP("kintora::posture", "otra cadera")},
}};

// Takes the row by position without comparing its joint field; `joint` must be a real enumerator,
// below posture::kJointCount.
const JointWords& words(Joint joint) { return kJointWords[static_cast<std::size_t>(joint)]; }

struct ViewName {
    posture::View view;
    const char* name;
};
// Sized by the view rows of the core list, so a row too many does not compile. The order is free,
// as view() compares the key.
constexpr std::array<ViewName, posture::kViewRows.size()> kViewNames{{
    {posture::View::RightLateral, QT_TRANSLATE_NOOP("kintora::posture", "Lateral derecho")},
    {posture::View::LeftLateral, QT_TRANSLATE_NOOP("kintora::posture", "Lateral izquierdo")},
    {posture::View::Frontal, QT_TRANSLATE_NOOP("kintora::posture", "Frontal")},
}};

struct AngleName {
    // A pointer to member serves as the key: it says which angle is meant without needing an
    // Angles object, and can be compared with ==.
    std::optional<double> posture::Angles::*member;
    const char* name;
};
constexpr std::array<AngleName, posture::kAngleRows.size()> kAngleNames{{
    {&posture::Angles::trunkFlexion, QT_TRANSLATE_NOOP("kintora::posture", "Flexión del tronco")},
    {&posture::Angles::neckFlexion, QT_TRANSLATE_NOOP("kintora::posture", "Flexión del cuello")},
    {&posture::Angles::upperArmFlexion, QT_TRANSLATE_NOOP("kintora::posture", "Flexión del brazo")},
    {&posture::Angles::upperArmAbduction,
     QT_TRANSLATE_NOOP("kintora::posture", "Abducción del brazo")},
    {&posture::Angles::elbowFlexion, QT_TRANSLATE_NOOP("kintora::posture", "Flexión del codo")},
    {&posture::Angles::wristFlexion, QT_TRANSLATE_NOOP("kintora::posture", "Flexión de la muñeca")},
}};

struct BodyPartName {
    // Names the score field in the same way, so bodyPart() never reads a score.
    int BodyPartScores::*part;
    const char* name;
};
// The parts of the posture's scores (muscle use and force are not body parts).
constexpr std::array<BodyPartName, 7> kBodyPartNames{{
    {&BodyPartScores::upperArm, QT_TRANSLATE_NOOP("kintora::posture", "Brazo")},
    {&BodyPartScores::lowerArm, QT_TRANSLATE_NOOP("kintora::posture", "Antebrazo")},
    {&BodyPartScores::wrist, QT_TRANSLATE_NOOP("kintora::posture", "Muñeca")},
    {&BodyPartScores::wristTwist,
     QT_TRANSLATE_NOOP("kintora::posture", "Lateralización de la muñeca")},
    {&BodyPartScores::neck, QT_TRANSLATE_NOOP("kintora::posture", "Cuello")},
    {&BodyPartScores::trunk, QT_TRANSLATE_NOOP("kintora::posture", "Tronco")},
    {&BodyPartScores::legs, QT_TRANSLATE_NOOP("kintora::posture", "Piernas")},
}};

}  // namespace

QString joint(Joint joint) { return tr(words(joint).name); }
QString askFor(Joint joint) { return tr(words(joint).askFor); }
QString checkJoint(Joint joint) { return tr(words(joint).check); }

// Walks kJoints and tests each joint's bit, so the order of the list comes from that table and not
// from the order in which the bits were set.
QString unchecked(const posture::Joints& joints) {
    QStringList listed;
    for (const Joint j : posture::kJoints)
        if (joints.test(std::size_t(j))) listed << tr(words(j).inList);
    // Leaves before the introductory words are added, so an empty set gives an empty string and
    // not a bare "sin comprobar: ".
    if (listed.isEmpty()) return {};
    // Calls translate() directly because tr() takes no disambiguation. That second text is part of
    // the lookup key as well as a note for translators, so changing it detaches existing
    // translations.
    return QCoreApplication::translate("kintora::posture", "sin comprobar: %1",
                                       "%1: joints (codo, muñeca)")
        .arg(listed.join(QStringLiteral(", ")));
}

QString view(posture::View view) {
    for (const ViewName& v : kViewNames)
        if (v.view == view) return tr(v.name);
    // A view without a row gives an empty string; angle() and bodyPart() do the same.
    return {};
}

QString angle(std::optional<double> posture::Angles::*member) {
    for (const AngleName& a : kAngleNames)
        if (a.member == member) return tr(a.name);
    return {};
}

QString bodyPart(int BodyPartScores::*part) {
    for (const BodyPartName& b : kBodyPartNames)
        if (b.part == part) return tr(b.name);
    return {};
}

QString question(posture::Question question) {
    // The code is passed with its length, so it need not end in a zero byte. If the part has no
    // row in kBodyPartNames, the result is the code followed by a space.
    const posture::QuestionRow& row = posture::questionRow(question);
    return QString::fromLatin1(row.code.data(), qsizetype(row.code.size())) + u' ' +
           bodyPart(row.part);
}

// Halves round away from zero, so 52.5 gives "53°". A negative value keeps its minus sign here,
// unlike in inWords(), but -0.4 rounds to the integer 0 and shows no sign.
QString degrees(double value) { return QString::number(std::lround(value)) + u'°'; }

// Every angle other than the upper arm's abduction falls to flexion, so a new sideways angle has
// to be named here to get the right words.
Movement movement(std::optional<double> posture::Angles::*member) {
    return member == &posture::Angles::upperArmAbduction ? Movement::Abduction : Movement::Flexion;
}

QString inWords(Movement movement, double degrees) {
    // Rounding comes before the choice of word, so that word and number agree: -2.6 becomes -3 and
    // reads "3° de extensión", while -0.4 becomes 0 and reads "0° de flexión".
    const long shown = std::lround(degrees);
    const char* words = nullptr;
    if (movement == Movement::Abduction)
        words = shown < 0 ? QT_TRANSLATE_NOOP("kintora::posture", "%1° de aducción")
                          : QT_TRANSLATE_NOOP("kintora::posture", "%1° de abducción");
    else
        words = shown < 0 ? QT_TRANSLATE_NOOP("kintora::posture", "%1° de extensión")
                          : QT_TRANSLATE_NOOP("kintora::posture", "%1° de flexión");
    // The text is translated with its %1 still in place, as that is the key it is stored under,
    // and the number goes in afterwards. The sign is dropped because the word already carries it.
    return tr(words).arg(std::abs(shown));
}

QString angleInWords(std::optional<double> posture::Angles::*member, double degrees) {
    return inWords(movement(member), degrees);
}

// The edge is worded with the proposal's own angle member, so an edge of an abduction angle reads
// as abduction or adduction. With no edge near, the result is a null string.
QString nearEdgeInWords(const posture::Proposal& proposal) {
    const std::optional<double> edge = posture::nearEdgeAngle(proposal);
    return edge ? angleInWords(proposal.member, *edge) : QString();
}

// Each case only picks a source text; the translation happens once at the end. Adjacent literals
// join into a single string, and that whole string is the lookup key, so even a changed space
// needs the translations updated. The switch has no default, which lets the compiler warn when an
// enumerator is added without a case.
QString explanation(posture::Explanation why) {
    const char* words = nullptr;
    switch (why) {
        case posture::Explanation::UprightTrunk:
            words = QT_TRANSLATE_NOOP(
                "kintora::posture",
                "Tronco erguido: la opción 1 incluye estar de pie sin inclinarse.");
            break;
        case posture::Explanation::TrunkLeaningBack:
            words = QT_TRANSLATE_NOOP("kintora::posture",
                                      "Tronco inclinado hacia atrás, sin flexión: se puntúa con "
                                      "la opción 1, como estar de pie erguido.");
            break;
        case posture::Explanation::WristFromSide:
            words = QT_TRANSLATE_NOOP("kintora::posture",
                                      "Foto lateral: con el pulgar hacia arriba, no distingue la "
                                      "flexión de la muñeca de su desviación radial o cubital.");
            break;
        case posture::Explanation::ArmFromFront:
            words = QT_TRANSLATE_NOOP("kintora::posture",
                                      "Foto frontal: se mide la separación del brazo; si el brazo "
                                      "está adelantado o atrasado, la foto no lo muestra: "
                                      "compruébelo de lado.");
            break;
    }
    // `words` is still null when no case matched, and the caller then gets an empty string.
    return words ? tr(words) : QString();
}

}  // namespace kintora::names
