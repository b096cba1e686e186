// The results window, opened modally over answers given in the real question
// windows and scored with the shipped tables.
#include "results/results_window.h"

#include <gtest/gtest.h>

#include <QAccessible>
#include <QApplication>
#include <QFrame>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <cmath>
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "tests/results/results_fixture.h"

namespace {

using kintora::test::click;
using kintora::test::initialTexts;
using kintora::test::kFieldNames;
using kintora::test::ResultsWindow;

struct ScoredCase {
    const char* name;
    std::vector<const char*> controls;
    // The sixteen fields' texts, in the order of kFieldNames.
    QStringList expected;
};

void PrintTo(const ScoredCase& c, std::ostream* os) { *os << c.name; }

class ResultsShow : public ResultsWindow, public ::testing::WithParamInterface<ScoredCase> {};

TEST_P(ResultsShow, EveryFigure) {
    for (const char* c : GetParam().controls) answer({c});
    const Opening seen = openResults();
    EXPECT_EQ(seen.errorReports, QStringList());
    EXPECT_EQ(seen.texts, GetParam().expected);
}

// Figures from the published tables: A[upper][lower][wrist][twist], B[neck][trunk][legs],
// C[min(c,8)][min(d,7)].
INSTANTIATE_TEST_SUITE_P(
    Cases, ResultsShow,
    ::testing::Values(
        // Upper arm above 90 degrees, rotated and abducted: 6, Table A's last row.
        ScoredCase{
            "UpperArmSix",
            {"a14", "a15", "a16", "a21", "a31", "a35", "b11", "b21", "b31", "f32", "f41"},
            {"BRAZO                  6", "ANTEBRAZO        1", "MUÑECA               1",
             "LAT. MUÑECA      1", "CUELLO           1", "TRONCO          1", "PIERNAS          1",
             "   7", "   1", "   0", "   0", "   0", "   0", "   7", "   1", "   5"}},
        // Wrist 0-15 degrees with deviation: 3, shown and used as 3 (A[2][2][3][2] = 4,
        // where 2 would give 3).
        ScoredCase{
            "WristWithDeviation",
            {"a12", "a22", "a32", "a34", "a36", "b12", "b22", "b33", "f32", "f41"},
            {"BRAZO                  2", "ANTEBRAZO        2", "MUÑECA               3",
             "LAT. MUÑECA      2", "CUELLO           2", "TRONCO          2", "PIERNAS          2",
             "   4", "   3", "   0", "   0", "   0", "   0", "   4", "   3", "   3"}},
        // Static muscle use (1) and force 3 add 4 to both C and D.
        ScoredCase{
            "MuscleAndForceAddToBoth",
            {"a13", "a21", "a31", "a35", "b13", "b23", "b32", "f31", "f45"},
            {"BRAZO                  3", "ANTEBRAZO        1", "MUÑECA               1",
             "LAT. MUÑECA      1", "CUELLO           3", "TRONCO          3", "PIERNAS          1",
             "   3", "   4", "   1", "   1", "   3", "   3", "   7", "   8", "   7"}},
        // Light force (f41) and dynamic work (f32) add nothing: C = A, D = B.
        ScoredCase{
            "NothingAdded",
            {"a11", "a15", "a22", "a23", "a33", "a36", "b14", "b15", "b24", "b25", "b26", "b33",
             "f32", "f41"},
            {"BRAZO                  2", "ANTEBRAZO        3", "MUÑECA               3",
             "LAT. MUÑECA      2", "CUELLO           5", "TRONCO          6", "PIERNAS          2",
             "   4", "   8", "   0", "   0", "   0", "   0", "   4", "   8", "   6"}}),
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
    EXPECT_EQ(openResults().texts,
              QStringList({"BRAZO                  4", "ANTEBRAZO        1",
                           "MUÑECA               1", "LAT. MUÑECA      1", "CUELLO           1",
                           "TRONCO          1", "PIERNAS          1", "   4", "   1", "   1",
                           "   1", "   0", "   0", "   5", "   2", "   4"}));
}

// With a Table B of five rows, as a file of 60 values gives.
TEST_F(ResultsWindow, NeckSixIsReportedAndClearsTheFigures) {
    kintora::scoreTables().neckRowsB = kintora::ScoreTables::kNeck;
    answer({"a12", "a21", "a31", "a35", "b11", "b21", "b31", "f31", "f41"});
    openResults();

    answer({"b14", "b15", "b16"});
    const Opening seen = openResults();
    EXPECT_EQ(seen.errorReports,
              QStringList{QStringLiteral("La puntuación del cuello (6) no figura en la Tabla B.")});
    EXPECT_EQ(seen.texts, initialTexts());
}

TEST_F(ResultsWindow, ScoreOutsideTableCIsReported) {
    // A table holding a value that pushes score C past Table C's last row.
    kintora::scoreTables().A(1, 1, 1, 1) = 12;
    answer({"a11", "a21", "a31", "a35", "b11", "b21", "b31", "f31", "f45"});
    const Opening seen = openResults();
    EXPECT_EQ(seen.errorReports,
              QStringList{QStringLiteral("La puntuación C (16) no figura en la Tabla C.")});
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

// ---------------------------------------------------------------- readable results

double linear(int channel) {
    const double c = channel / 255.0;
    return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
}
double luminance(QRgb c) {
    return 0.2126 * linear(qRed(c)) + 0.7152 * linear(qGreen(c)) + 0.0722 * linear(qBlue(c));
}
// The contrast ratio of two colours, 1 to 21.
double contrast(QRgb a, QRgb b) {
    const double la = luminance(a), lb = luminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

struct Measured {
    QRgb background = 0, text = 0;
    double ratio = 1;
};

// The colour most of a control's pixels have is its background; its text is the
// pixel that stands out most against it.
Measured measure(const QImage& shot, const QRect& r) {
    std::map<QRgb, int> counts;
    for (int y = r.top(); y <= r.bottom(); ++y)
        for (int x = r.left(); x <= r.right(); ++x) ++counts[shot.pixel(x, y) | 0xff000000u];
    Measured m;
    int most = 0;
    for (const auto& [colour, n] : counts)
        if (n > most) std::tie(m.background, most) = std::pair(colour, n);
    for (const auto& [colour, n] : counts)
        if (contrast(colour, m.background) > m.ratio)
            std::tie(m.text, m.ratio) = std::pair(colour, contrast(colour, m.background));
    return m;
}

// Fields and labels stay disabled, yet their text reads at 4.5:1 or more, still
// greyer than the same text enabled; the total keeps its black on silver, and
// the action level reads like any enabled text.
TEST_F(ResultsWindow, DisabledTextIsReadableAndStillGrey) {
    answer({"a13", "a15", "a21", "a32", "a36", "b12", "b23", "b33", "f31", "f43"});
    QImage disabled, enabled;
    QList<QWidget*> greyed;
    openResults([&] {
        for (QWidget* w : graf.findChildren<QWidget*>())
            if ((qobject_cast<QLineEdit*>(w) || qobject_cast<QLabel*>(w)) && !w->isEnabled() &&
                w->objectName().startsWith(QStringLiteral("Edit")) +
                    w->objectName().startsWith(QStringLiteral("Label")))
                greyed << w;
        disabled = graf.grab().toImage();
        for (QWidget* w : greyed) w->setEnabled(true);
        enabled = graf.grab().toImage();
        for (QWidget* w : greyed) w->setEnabled(false);
    });
    ASSERT_EQ(disabled.size(), QSize(631, 350));  // one image pixel per window pixel

    // 22 fields and 5 labels; the symbols "+" and "=" are drawn in blue, disabled or not.
    const QStringList symbols = {QStringLiteral("Edit5"),  QStringLiteral("Edit9"),
                                 QStringLiteral("Edit10"), QStringLiteral("Edit17"),
                                 QStringLiteral("Edit23"), QStringLiteral("Edit24")};
    int fields = 0, labels = 0;
    for (QWidget* w : greyed) {
        const QString name = w->objectName();
        if (symbols.contains(name)) continue;
        SCOPED_TRACE(name.toStdString());
        const Measured now = measure(disabled, w->geometry()), on = measure(enabled, w->geometry());
        RecordProperty(name.toStdString(), QString::number(now.ratio, 'f', 2).toStdString());
        EXPECT_GE(now.ratio, 4.5) << std::hex << now.text << " on " << now.background;
        if (name == QStringLiteral("EditTot")) {
            EXPECT_EQ(now.background, qRgb(192, 192, 192));
            EXPECT_LT(qGray(now.text), 40);
            EXPECT_TRUE(disabled.copy(w->geometry()) == enabled.copy(w->geometry()));
        } else if (name == QStringLiteral("Label3") || name == QStringLiteral("Label4")) {
            // The group letters, fuchsia when enabled: a greyed, darker fuchsia.
            EXPECT_LT(QColor(now.text).hsvSaturation(), QColor(on.text).hsvSaturation() * 3 / 4);
            EXPECT_EQ(QColor(now.text).hsvHue(), QColor(on.text).hsvHue());
        } else {
            EXPECT_LT(now.ratio, on.ratio * 0.75) << "as dark as enabled text";
        }
        ++(qobject_cast<QLineEdit*>(w) ? fields : labels);
    }
    EXPECT_EQ(fields, 22);
    EXPECT_EQ(labels, 5);

    const Measured level = measure(disabled, graf.Label6->geometry());
    RecordProperty("Label6", QString::number(level.ratio, 'f', 2).toStdString());
    EXPECT_FALSE(graf.Label6->text().isEmpty());
    EXPECT_GE(level.ratio, 4.5);
}

// ---------------------------------------------------------------- for a screen reader

// The fields come in the accessibility tree as the formula reads; the window's
// description is the whole outcome in one sentence, kept in step with the fields.
TEST_F(ResultsWindow, ScreenReaderReadsTheFormulaInOrderAndTheOutcome) {
    QStringList order;
    QString levelName;
    answer({"a13", "a15", "a21", "a32", "a36", "b12", "b23", "b33", "f31", "f43"});
    QString outcome;
    openResults([&] {
        QAccessibleInterface* window = QAccessible::queryAccessibleInterface(&graf);
        ASSERT_NE(window, nullptr);
        for (int i = 0; i < window->childCount(); ++i)
            if (auto* edit = qobject_cast<QLineEdit*>(window->child(i)->object()))
                order << edit->objectName();
        levelName = QAccessible::queryAccessibleInterface(graf.Label6)->text(QAccessible::Name);
        outcome = description();
    });
    EXPECT_EQ(order, QStringList({"Editb",  "Editantb", "Editm",  "Editlm", "EditPA", "Edit7",
                                  "EditMA", "Edit6",    "EditFA", "Edit11", "EditC",  "Editcll",
                                  "Editt",  "Editp",    "EditPB", "Edit19", "EditMB", "Edit21",
                                  "EditFB", "Edit25",   "EditD",  "EditTot"}));
    // Upper arm 4, lower arm 1, wrist 2, twist 2: A[4][1][2][2] = 4; neck 2, trunk 3,
    // legs 2: B[2][3][2] = 5; muscle 1, force 2: C 7, D 8; C[7][7] = 7.
    EXPECT_EQ(
        outcome,
        QStringLiteral("Resultado: brazo 4, antebrazo 1, muñeca 2, lateralización de la muñeca 2, "
                       "postura A 4; cuello 2, tronco 3, piernas 2, postura B 5; músculo 1, "
                       "fuerza 2; puntuación C 7, puntuación D 8; total 7, nivel de actuación 4."));
    EXPECT_EQ(
        levelName,
        QStringLiteral("Nivel de actuación 4: hay que investigar y hacer cambios de inmediato."));

    // No report (upper arm 1 - 1 = 0): the initial texts, and no sentence.
    answer({"a11", "a15", "a17"});
    openResults([&] { outcome = description(); });
    EXPECT_EQ(outcome, QString());
}

// ---------------------------------------------------------------- layout

// The window keeps its size and its formula where it was; the action level and the
// save button take the free space below the Group B row, left of the exit button,
// and their texts fit.
TEST_F(ResultsWindow, LevelAndSaveButtonFitInTheFreeSpace) {
    answer({"a12", "a21", "a31", "a35", "b11", "b21", "b31", "f31", "f41"});
    openResults();
    EXPECT_EQ(graf.size(), QSize(631, 350));
    EXPECT_EQ(graf.minimumSize(), graf.maximumSize());

    const QList<QWidget*> added = {graf.Shape1, graf.Label6, graf.Button1};
    QRect formula;
    for (QWidget* w : graf.findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
        if (!added.contains(w) && w != graf.BitBtn1 && !w->isWindow()) formula |= w->geometry();
    // From "A" (8, 48) to the right edge of score C's field and the foot of the legs' field.
    EXPECT_EQ(formula, QRect(QPoint(8, 48), QPoint(616, 282)));
    EXPECT_EQ(graf.Editp->geometry(), QRect(8, 264, 153, 19));
    EXPECT_EQ(graf.EditD->geometry(), QRect(520, 256, 97, 19));
    EXPECT_EQ(graf.BitBtn1->geometry(), QRect(524, 308, 75, 25));

    const QRect freeSpace(QPoint(0, formula.bottom() + 1), QPoint(graf.BitBtn1->x() - 1, 349));
    for (QWidget* w : added) {
        SCOPED_TRACE(w->objectName().toStdString());
        EXPECT_TRUE(freeSpace.contains(w->geometry()));
    }
    EXPECT_EQ(graf.Button1->y(), graf.BitBtn1->y());
    EXPECT_EQ(graf.Button1->height(), graf.BitBtn1->height());
    EXPECT_LE(graf.Button1->sizeHint().width(), graf.Button1->width());
    EXPECT_LT(graf.Label6->geometry().right(), graf.Button1->x());
    for (const char16_t* text :
         {u"Nivel de actuación 1: postura aceptable si no se mantiene ni se repite durante mucho "
          u"tiempo.",
          u"Nivel de actuación 2: conviene investigar más; pueden hacer falta cambios.",
          u"Nivel de actuación 3: hay que investigar y hacer cambios pronto.",
          u"Nivel de actuación 4: hay que investigar y hacer cambios de inmediato."}) {
        const QRect used = graf.Label6->fontMetrics().boundingRect(
            QRect(QPoint(0, 0), graf.Label6->size()), Qt::TextWordWrap, QString::fromUtf16(text));
        EXPECT_LE(used.height(), graf.Label6->height()) << QString::fromUtf16(text).toStdString();
        EXPECT_LE(used.width(), graf.Label6->width());
    }
}

}  // namespace
