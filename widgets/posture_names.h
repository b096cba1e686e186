// The posture's lists in the program's language, one table for each list of
// core/posture_lists.h: the joints (with the prompt that asks for one and the
// line that asks to check it), the views, the angles, and the body parts with
// the questions about them. The texts are in the translation context
// "kintora::posture".
#pragma once

#include <QString>
#include <optional>

#include "core/posture_lists.h"

namespace kintora::names {

// "Hombro".
QString joint(posture::Joint joint);
// "Haga clic en el hombro".
QString askFor(posture::Joint joint);
// "compruebe el hombro".
QString checkJoint(posture::Joint joint);
// "sin comprobar: codo, muñeca": the joints given, in the joints' order, as
// points proposed and never checked; empty for none.
QString unchecked(const posture::Joints& joints);

// "Lateral derecho".
QString view(posture::View view);

// "Flexión del tronco".
QString angle(std::optional<double> posture::Angles::*member);

// "Brazo": a body part's name, for its score.
QString bodyPart(int BodyPartScores::*part);
// "A.1 Brazo": the question's code and the body part it is about.
QString question(posture::Question question);

// An angle in whole degrees: "52°".
QString degrees(double value);

// What an angle measures of the body: the part bent forward or back (flexion,
// negative for extension), or the arm raised sideways (abduction, negative for
// adduction, toward the body's midline).
enum class Movement { Flexion, Abduction };
// The movement `member` measures: abduction for the upper arm's abduction,
// flexion for every other angle.
Movement movement(std::optional<double> posture::Angles::*member);

// An angle in words for the evaluator, its size in whole degrees and its
// direction as a word, never as a sign: "30° de flexión", "3° de extensión",
// "20° de abducción", "5° de aducción". The direction is judged on the whole
// degrees shown, so that an angle that rounds to none reads as the movement's own
// word ("0° de flexión", "0° de abducción"), never "0° de extensión".
QString inWords(Movement movement, double degrees);
QString angleInWords(std::optional<double> posture::Angles::*member, double degrees);

// The band edge `proposal` lies near, in words as its angle is ("cerca del límite
// de 20° de flexión" takes "20° de flexión"); empty when it lies near none.
QString nearEdgeInWords(const posture::Proposal& proposal);

// Why a proposed option applies, or what the photo cannot tell about it.
QString explanation(posture::Explanation why);

}  // namespace kintora::names
