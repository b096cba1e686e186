// The program, as the window tests run it in-process.
#pragma once

#include <gtest/gtest.h>

#include <QByteArray>
#include <QTemporaryDir>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "core/scoring.h"
#include "tests/support/modal_driver.h"

class QWidget;

namespace kintora::app {
class KintoraApplication;
}

namespace kintora::test {

// The program's application object, which the tests' main() creates.
kintora::app::KintoraApplication& application();

// The checklist window once start-up has created it (a ModalDriver step's window).
QWidget* checklist();

// The controls to click in each step's window, by the step's name ("A.1", ...).
using StepAnswers = std::map<std::string, std::vector<const char*>>;
// Appends the ModalDriver steps that open each named step's window from the
// checklist, in the checklist's order, click its controls and leave it by its
// exit button.
void addAnswerSteps(std::vector<ModalDriver::Step>& steps, const StepAnswers& answers);

// The answers the program's question windows show now, each window its own.
AssessmentAnswers currentAnswers();

// The "¿Guardar los cambios de la evaluación?" box while it is the active modal
// window (a ModalDriver step's window); null otherwise.
QWidget* saveChangesQuestion();
// The fixture of a test that runs the program. Each test starts with the user's
// settings empty (no recent records, no last folder) and a user data folder of
// its own (XDG_DATA_HOME: its recovery copies), so nothing one test leaves reaches
// the next; whatever the test does, its windows are freed when it ends and no
// top-level window is left showing (checked, as qtbase's widget tests do in
// cleanup()). A fixture that overrides SetUp() calls this one's first.
class ProgramTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

private:
    std::unique_ptr<QTemporaryDir> dataHome_;
    QByteArray previousDataHome_;
};
template <class Param>
class ProgramTestWithParam : public ProgramTest, public ::testing::WithParamInterface<Param> {};

// Clicks one of that box's buttons, "Guardar", "Descartar" or "Cancelar", as a
// person would. Fails the test when the box or the button is not there.
void answerSaveChanges(const char* button);

}  // namespace kintora::test
