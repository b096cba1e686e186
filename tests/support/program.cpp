/*
 * Runs the program's windows in-process for the tests. The fixture wraps each test in empty
 * settings and a temporary data folder, then destroys the windows and checks that none still
 * shows. Answers go in as ModalDriver steps that click real buttons, and come back out by reading
 * the same controls. The steps are closures queued beforehand, so they look up their windows only
 * when they run.
 */
#include "tests/support/program.h"

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QCoreApplication>
#include <QMessageBox>
#include <QSettings>
#include <QStringList>

#include "app/application.h"
#include "app/checklist.h"
#include "app/forms.h"
#include "app/steps.h"
#include "questions/question_window.h"
#include "tests/support/input.h"
#include "tests/support/shown_answers.h"

namespace kintora::test {

kintora::app::KintoraApplication& application() {
    // The cast is unchecked: main() must have constructed a KintoraApplication before anything
    // calls this.
    return *static_cast<kintora::app::KintoraApplication*>(QCoreApplication::instance());
}

QWidget* checklist() { return kintora::app::forms().FormPpal; }

void ProgramTest::SetUp() {
    QSettings(QStringLiteral("kintora"), QStringLiteral("kintora")).clear();
    previousDataHome_ = qgetenv("XDG_DATA_HOME");
    dataHome_ = std::make_unique<QTemporaryDir>();
    qputenv("XDG_DATA_HOME", dataHome_->path().toUtf8());
}

void ProgramTest::TearDown() {
    application().setRecordArgument(QString());
    application().destroyWindows();
    QStringList shown;
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w->isVisible())
            shown << (w->objectName().isEmpty() ? QString::fromLatin1(w->metaObject()->className())
                                                : w->objectName());
    EXPECT_TRUE(shown.isEmpty()) << "windows left showing: "
                                 << shown.join(QStringLiteral(", ")).toStdString();
    // Closed only after the check, so a leftover window fails this test and not the next one too.
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w->isVisible()) w->close();
    // Put back before the folder is deleted, so the variable never names a folder that is gone.
    qputenv("XDG_DATA_HOME", previousDataHome_);
    dataHome_.reset();
}

AssessmentAnswers currentAnswers() {
    AssessmentAnswers answers;
    for (const app::Step& step : app::kSteps)
        if (const QuestionWindow* w = step.window()) collectShown(*w, answers);
    return answers;
}

void addAnswerSteps(std::vector<ModalDriver::Step>& steps, const StepAnswers& answers) {
    using kintora::app::forms;
    for (const kintora::app::Step& step : kintora::app::kSteps) {
        const auto it = answers.find(step.name);
        if (it == answers.end()) continue;
        steps.push_back({checklist, [&step] { click(forms().FormPpal->*step.openButton); },
                         ModalDriver::Then::StaysOpen});
        // The list of names is copied, so the caller's map may go before the step runs; the
        // strings themselves are not, so they must outlive it, as literals do.
        steps.push_back({step.window, [&step, names = it->second] {
                             QuestionWindow* w = step.window();
                             for (const char* name : names)
                                 click(w->findChild<QAbstractButton*>(QString::fromLatin1(name)));
                             click(w->exitButton());
                         }});
    }
}

QWidget* saveChangesQuestion() {
    // Any other modal box gives null, which keeps a driver step waiting until this one is up.
    QWidget* w = QApplication::activeModalWidget();
    return w && w->objectName() == QLatin1String("SaveChangesQuestion") ? w : nullptr;
}

void answerSaveChanges(const char* button) {
    QWidget* box = saveChangesQuestion();
    // A fatal failure returns from this function only; the caller's code goes on.
    ASSERT_NE(box, nullptr) << "no unsaved-changes question";
    auto* b = box->findChild<QAbstractButton*>(QString::fromLatin1(button));
    ASSERT_NE(b, nullptr) << button;
    click(b);
}

}  // namespace kintora::test
