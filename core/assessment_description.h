// What an assessment's answers say, in the words of the windows that ask them:
// for each question its title and what was chosen and ticked, with the points the
// scorer gives each. Plain data, for the report and anything else that quotes the
// answers without the windows.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "core/posture_geometry.h"

namespace kintora {

// A chosen option or a ticked modifier: its text as its window shows it (UTF-8),
// the points the scorer gives it on its own, the posture picture beside it in
// its window, if it has one (a resource name, empty for none), and its text
// without the points it carries, for a list that gives the points beside it
// (the same as `text` when the text carries none).
struct DescribedChoice {
    std::string text;
    int points = 0;
    bool modifier = false;
    std::string picture;
    std::string plainText;

    bool operator==(const DescribedChoice&) const = default;
};

// One question: its title and what was chosen and ticked. No option chosen
// gives no choices (ticked modifiers are still listed). `measured` names the
// question whose option an angle measured on a photo proposes (upper arm, lower
// arm, wrist, neck, trunk); none for the others, whatever their title says.
struct DescribedQuestion {
    std::string title;
    std::vector<DescribedChoice> choices;
    std::optional<posture::Question> measured = std::nullopt;

    bool operator==(const DescribedQuestion&) const = default;
};

using AssessmentDescription = std::vector<DescribedQuestion>;

}  // namespace kintora
