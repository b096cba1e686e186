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

}  // namespace kintora::names
