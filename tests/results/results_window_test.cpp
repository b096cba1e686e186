// The results window, opened modally over answers given in the real question
// windows and scored with the shipped tables.
#include <gtest/gtest.h>

#include <QApplication>
#include <QTest>
#include <QAccessible>
#include <QLineEdit>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "core/score_tables.h"
#include "questions/question_windows.h"
#include "results/results_window.h"
#include "tests/support/input.h"
#include "tests/support/modal_driver.h"
#include "widgets/buttons.h"

using kintora::test::click;
using kintora::test::MessageBoxAnswers;
using kintora::test::ModalDriver;

namespace {

// The sixteen computed fields, in the order the figures are written.
const char* const kFieldNames[] = {"Editb",  "Editantb", "Editm",  "Editlm", "Editcll", "Editt",
                                   "Editp",  "EditPA",   "EditPB", "EditMA", "EditMB",  "EditFA",
                                   "EditFB", "EditC",    "EditD",  "EditTot"};

QStringList initialTexts() {
    return {QStringLiteral("BRAZO"), QStringLiteral("ANTEBRAZO"), QStringLiteral("MUÑECA"),
            QStringLiteral("LAT. MUÑECA"), QStringLiteral("CUELLO"), QStringLiteral("TRONCO"),
            QStringLiteral("PIERNAS"), {}, {}, {}, {}, {}, {}, {}, {}, {}};
}

struct Figures {
    int upperArm, lowerArm, wrist, twist, neck, trunk, legs;
    int postureA, postureB, muscle, force, c, d, grand;
};

QStringList textsFor(const Figures& f) {
    auto line = [](const char* label, int blanks, int value) {
        return QString::fromUtf8(label) + QString(blanks, u' ') + QString::number(value);
    };
    return {line("BRAZO", 18, f.upperArm),      line("ANTEBRAZO", 8, f.lowerArm),
            line("MUÑECA", 15, f.wrist),        line("LAT. MUÑECA", 6, f.twist),
            line("CUELLO", 11, f.neck),         line("TRONCO", 10, f.trunk),
            line("PIERNAS", 10, f.legs),        line("", 3, f.postureA),
            line("", 3, f.postureB),            line("", 3, f.muscle),
            line("", 3, f.muscle),              line("", 3, f.force),
            line("", 3, f.force),               line("", 3, f.c),
            line("", 3, f.d),                   line("", 3, f.grand)};
}

// The eight question windows and the results window reading them, as start-up
// wires them, with the shipped tables loaded.
class ResultsWindow : public ::testing::Test {
protected:
    void SetUp() override {
        kintora::scoreTables() = kintora::ScoreTables{};
        kintora::loadTables(kintora::scoreTables(), std::filesystem::path(KINTORA_DATA_DIR));
    }

    // Clicks each named control in whichever window holds it.
    void answer(std::initializer_list<const char*> controls) {
        for (const char* name : controls) {
            QAbstractButton* button = nullptr;
            for (QuestionWindow* w : windows_) {
                if (auto* b = w->findChild<QAbstractButton*>(QString::fromLatin1(name))) {
                    w->show();
                    button = b;
                }
            }
            ASSERT_NE(button, nullptr) << name;
            click(button);
            button->window()->close();
        }
    }

    struct Opening {
        QStringList texts;         // the sixteen fields while the window was open
        QStringList errorReports;  // texts of the error boxes shown meanwhile
    };

    // Opens the results window modally, reads its fields once it has settled
    // (any error box answered first), and leaves by its exit button.
    Opening openResults() {
        Opening seen;
        MessageBoxAnswers reports(QStringLiteral("ErrorReport"));
        ModalDriver driver({{[this] { return &graf; }, [&] {
                                 for (const char* name : kFieldNames)
                                     seen.texts << graf.findChild<QLineEdit*>(
                                                       QString::fromLatin1(name))->text();
                                 click(graf.BitBtn1);
                             }}});
        graf.exec();
        EXPECT_TRUE(driver.finished());
        seen.errorReports = reports.texts();
        return seen;
    }

    TFormA1 a1;
    TFormA2 a2;
    TFormA3 a3;
    TFormB1 b1;
    TFormB2 b2;
    TFormB3 b3;
    TFormF3 f3;
    TFormF4 f4;
    std::vector<QuestionWindow*> windows_{&a1, &a2, &a3, &b1, &b2, &b3, &f3, &f4};
    TFormGraf graf{[this] { return collectAnswers({&a1, &a2, &a3, &b1, &b2, &b3, &f3, &f4}); }};
};

struct ScoredCase {
    const char* name;
    std::vector<const char*> controls;
    Figures expected;
};

void PrintTo(const ScoredCase& c, std::ostream* os) { *os << c.name; }

class ResultsShow : public ResultsWindow, public ::testing::WithParamInterface<ScoredCase> {};

TEST_P(ResultsShow, EveryFigure) {
    for (const char* c : GetParam().controls) answer({c});
    const Opening seen = openResults();
    EXPECT_EQ(seen.errorReports, QStringList());
    EXPECT_EQ(seen.texts, textsFor(GetParam().expected));
}

// Figures from the published tables: A[upper][lower][wrist][twist], B[neck][trunk][legs],
// C[min(c,8)][min(d,7)].
INSTANTIATE_TEST_SUITE_P(
    Cases, ResultsShow,
    ::testing::Values(
        // Upper arm above 90 degrees, rotated and abducted: 6, Table A's last row.
        ScoredCase{"UpperArmSix",
                   {"a14", "a15", "a16", "a21", "a31", "a35", "b11", "b21", "b31", "f32", "f41"},
                   {6, 1, 1, 1, 1, 1, 1, /*A*/ 7, /*B*/ 1, 0, 0, /*C*/ 7, /*D*/ 1, /*grand*/ 5}},
        // Wrist 0-15 degrees with deviation: 3, shown and used as 3 (A[2][2][3][2] = 4,
        // where 2 would give 3).
        ScoredCase{"WristWithDeviation",
                   {"a12", "a22", "a32", "a34", "a36", "b12", "b22", "b33", "f32", "f41"},
                   {2, 2, 3, 2, 2, 2, 2, 4, 3, 0, 0, 4, 3, 3}},
        // Static muscle use (1) and force 3 add 4 to both C and D.
        ScoredCase{"MuscleAndForceAddToBoth",
                   {"a13", "a21", "a31", "a35", "b13", "b23", "b32", "f31", "f45"},
                   {3, 1, 1, 1, 3, 3, 1, 3, 4, 1, 3, 7, 8, 7}},
        // Light force (f41) and dynamic work (f32) add nothing: C = A, D = B.
        ScoredCase{"NothingAdded",
                   {"a11", "a15", "a22", "a23", "a33", "a36", "b14", "b15", "b24", "b25", "b26",
                    "b33", "f32", "f41"},
                   {2, 3, 3, 2, 5, 6, 2, 4, 8, 0, 0, 4, 8, 6}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(ResultsWindow, FirstOpeningWithNoReportShowsTheInitialTexts) {
    // Upper arm 1 with the support modifier: upper-arm score 0.
    answer({"a11", "a17", "a21", "a31", "a35", "b11", "b21", "b31", "f31", "f41"});
    const Opening seen = openResults();
    EXPECT_EQ(seen.texts, initialTexts());
    EXPECT_TRUE(seen.errorReports.isEmpty());
}

// Once the answers stop scoring, the earlier figures must not stay on view as if
// they belonged to the current answers.
TEST_F(ResultsWindow, NoReportAfterAGoodOneGoesBackToTheInitialTexts) {
    answer({"a12", "a21", "a31", "a35", "b11", "b21", "b31", "f31", "f41"});
    const Opening good = openResults();
    EXPECT_EQ(good.texts[0], QStringLiteral("BRAZO                  2"));

    answer({"a11", "a17"});  // upper-arm score 0
    EXPECT_EQ(openResults().texts, initialTexts());

    // Changing the answer back scores again.
    answer({"a17", "a14"});
    EXPECT_EQ(openResults().texts, textsFor({4, 1, 1, 1, 1, 1, 1, 4, 1, 1, 0, 5, 2, 4}));
}

TEST_F(ResultsWindow, NeckSixIsReportedAndClearsTheFigures) {
    answer({"a12", "a21", "a31", "a35", "b11", "b21", "b31", "f31", "f41"});
    openResults();

    answer({"b14", "b15", "b16"});
    const Opening seen = openResults();
    EXPECT_EQ(seen.errorReports, QStringList{QStringLiteral("La puntuación del cuello (6) no figura en la Tabla B.")});
    EXPECT_EQ(seen.texts, initialTexts());
}

TEST_F(ResultsWindow, ScoreOutsideTableCIsReported) {
    // A table holding a value that pushes score C past Table C's last row.
    kintora::scoreTables().A(1, 1, 1, 1) = 12;
    answer({"a11", "a21", "a31", "a35", "b11", "b21", "b31", "f31", "f45"});
    const Opening seen = openResults();
    EXPECT_EQ(seen.errorReports, QStringList{QStringLiteral("La puntuación C (16) no figura en la Tabla C.")});
    EXPECT_EQ(seen.texts, initialTexts());
}

// The fields cannot be focused or edited, yet a screen reader can name and read them.
TEST_F(ResultsWindow, FieldsAreReadOnlyButReadable) {
    answer({"a12", "a21", "a31", "a35", "b11", "b21", "b31", "f31", "f41"});
    openResults();
    for (const char* name : kFieldNames) {
        SCOPED_TRACE(name);
        auto* edit = graf.findChild<QLineEdit*>(QString::fromLatin1(name));
        EXPECT_FALSE(edit->isEnabled());
        EXPECT_FALSE(edit->hasFrame());
        EXPECT_FALSE(edit->accessibleName().isEmpty());
        QAccessibleInterface* iface = QAccessible::queryAccessibleInterface(edit);
        ASSERT_NE(iface, nullptr);
        EXPECT_EQ(iface->text(QAccessible::Value), edit->text());
        EXPECT_GE(edit->width(), edit->fontMetrics().horizontalAdvance(edit->text()));
    }
}

}  // namespace
