// What the results tests share: the eight question windows and the results window
// reading them, as start-up wires them, with the shipped tables loaded; the
// figures the window shows.
#pragma once

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QAccessible>
#include <QLineEdit>
#include <QString>
#include <QStringList>
#include <filesystem>
#include <functional>
#include <initializer_list>
#include <vector>

#include "core/score_tables.h"
#include "questions/question_windows.h"
#include "record/document.h"
#include "results/report_output.h"
#include "results/results_window.h"
#include "tests/support/input.h"
#include "tests/support/modal_driver.h"
#include "tests/support/question_window_set.h"
#include "widgets/buttons.h"

namespace kintora::test {

// The sixteen computed fields, in the order the figures are written.
inline const char* const kFieldNames[] = {
    "Editb",  "Editantb", "Editm",  "Editlm", "Editcll", "Editt", "Editp", "EditPA",
    "EditPB", "EditMA",   "EditMB", "EditFA", "EditFB",  "EditC", "EditD", "EditTot"};

inline QStringList initialTexts() {
    return {QStringLiteral("BRAZO"),
            QStringLiteral("ANTEBRAZO"),
            QStringLiteral("MUÑECA"),
            QStringLiteral("LAT. MUÑECA"),
            QStringLiteral("CUELLO"),
            QStringLiteral("TRONCO"),
            QStringLiteral("PIERNAS"),
            {},
            {},
            {},
            {},
            {},
            {},
            {},
            {},
            {}};
}

struct Figures {
    int upperArm, lowerArm, wrist, twist, neck, trunk, legs;
    int postureA, postureB, muscle, force, c, d, grand;
};

// The eight question windows and the results window reading them, as start-up
// wires them, with the shipped tables loaded.
class ResultsWindow : public ::testing::Test {
protected:
    ResultsWindow() {
        for (QuestionWindow* w : windows.all()) w->showDocument(document);
        // As start-up wires it: the window's requests end in the report's output.
        QObject::connect(&graf, &TFormGraf::reportRequested, &output,
                         [this](kintora::report::Output what) { output.run(what, &graf); });
    }

    void SetUp() override {
        kintora::scoreTables() = kintora::ScoreTables{};
        kintora::loadTables(kintora::scoreTables(), std::filesystem::path(KINTORA_DATA_DIR));
    }

    // Clicks each named control in whichever window holds it.
    void answer(std::initializer_list<const char*> controls) {
        for (const char* name : controls) {
            QAbstractButton* button = nullptr;
            for (QuestionWindow* w : windows.all()) {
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

    // The window's description, as a screen reader reads it.
    QString description() {
        QAccessibleInterface* window = QAccessible::queryAccessibleInterface(&graf);
        return window ? window->text(QAccessible::Description) : QStringLiteral("(no interface)");
    }

    struct Opening {
        QStringList texts;         // the sixteen fields while the window was open
        QStringList errorReports;  // texts of the error boxes shown meanwhile
    };

    // Opens the results window modally, reads its fields once it has settled
    // (any error box answered first), runs `act` in it, and leaves by its exit
    // button.
    Opening openResults(const std::function<void()>& act = {}) {
        Opening seen;
        MessageBoxAnswers reports(QStringLiteral("ErrorReport"));
        ModalDriver driver(
            {{[this] { return &graf; },
              [&] {
                  for (const char* name : kFieldNames)
                      seen.texts << graf.findChild<QLineEdit*>(QString::fromLatin1(name))->text();
                  if (act) act();
                  if (graf.isVisible()) click(graf.BitBtn1);
              }}});
        graf.exec();
        EXPECT_TRUE(driver.finished());
        seen.errorReports = reports.texts();
        return seen;
    }

    // The open assessment the windows show, made before them and freed after them.
    kintora::record::Document document;
    kintora::test::QuestionWindowSet windows;
    kintora::report::ReportOutput output{document};
    TFormGraf graf{document};
};

}  // namespace kintora::test
