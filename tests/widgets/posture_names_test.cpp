// An angle in words, as every window, the report and the labels on the photo give
// it: its size in whole degrees and its direction as a word, in Spanish and in
// English.
#include "widgets/posture_names.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "tests/support/english.h"
#include "widgets/posture_drawing.h"

namespace {

using kintora::posture::Angles;

struct WordsCase {
    const char* name;
    std::optional<double> Angles::*member;
    double degrees;
    const char* spanish;
    const char* english;
};

const WordsCase kCases[] = {
    {"TrunkForward", &Angles::trunkFlexion, 30, "30° de flexión", "30° of flexion"},
    {"TrunkBack", &Angles::trunkFlexion, -3.2, "3° de extensión", "3° of extension"},
    {"NeckBack", &Angles::neckFlexion, -12.6, "13° de extensión", "13° of extension"},
    {"UpperArmBack", &Angles::upperArmFlexion, -25, "25° de extensión", "25° of extension"},
    {"UpperArmSideways", &Angles::upperArmAbduction, 20, "20° de abducción", "20° of abduction"},
    {"UpperArmInward", &Angles::upperArmAbduction, -7.5, "8° de aducción", "8° of adduction"},
    {"StraightElbow", &Angles::elbowFlexion, 0, "0° de flexión", "0° of flexion"},
    {"BentElbow", &Angles::elbowFlexion, 92.5, "93° de flexión", "93° of flexion"},
    {"WristDown", &Angles::wristFlexion, 14.4, "14° de flexión", "14° of flexion"},
    {"WristUp", &Angles::wristFlexion, -17, "17° de extensión", "17° of extension"},
    // What rounds to no angle reads as the movement's own word, never as its
    // opposite.
    {"NeckBarelyBack", &Angles::neckFlexion, -0.4, "0° de flexión", "0° of flexion"},
    {"ArmBarelyInward", &Angles::upperArmAbduction, -0.4, "0° de abducción", "0° of abduction"},
    {"UpperArmStraightUp", &Angles::upperArmFlexion, 180, "180° de flexión", "180° of flexion"},
};

class AngleInWords : public ::testing::TestWithParam<WordsCase> {};

TEST_P(AngleInWords, SaysTheSizeAndTheDirectionInBothLanguages) {
    const WordsCase& c = GetParam();
    EXPECT_EQ(kintora::names::angleInWords(c.member, c.degrees), QString::fromUtf8(c.spanish));
    kintora::test::EnglishTexts english;
    ASSERT_TRUE(english.loaded());
    EXPECT_EQ(kintora::names::angleInWords(c.member, c.degrees), QString::fromUtf8(c.english));
}

INSTANTIATE_TEST_SUITE_P(Angles, AngleInWords, ::testing::ValuesIn(kCases),
                         [](const auto& info) { return std::string(info.param.name); });

// The labels drawn beside the arcs on the photo, on screen and on paper.
TEST(AngleLabel, SaysTheDirectionInWordsNeverAsASign) {
    const struct {
        std::optional<double> Angles::*member;
        double degrees;
        const char* spanish;
        const char* english;
    } cases[] = {
        {&Angles::trunkFlexion, 22.4, "22° de flexión", "22° of flexion"},
        {&Angles::upperArmFlexion, -3.2, "3° de extensión", "3° of extension"},
        {&Angles::upperArmAbduction, 48, "48° de abducción", "48° of abduction"},
        {&Angles::upperArmAbduction, -6, "6° de aducción", "6° of adduction"},
        {&Angles::wristFlexion, -0.2, "0° de flexión", "0° of flexion"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(kintora::ui::angleLabel(c.member, c.degrees), QString::fromUtf8(c.spanish));
    kintora::test::EnglishTexts english;
    ASSERT_TRUE(english.loaded());
    for (const auto& c : cases)
        EXPECT_EQ(kintora::ui::angleLabel(c.member, c.degrees), QString::fromUtf8(c.english));
}

}  // namespace
