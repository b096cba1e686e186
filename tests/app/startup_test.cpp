// Start-up and the end of the program, through the real start-up path in-process.
#include "app/startup.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QEvent>
#include <QTest>
#include <QWindow>
#include <stdexcept>

#include "app/application.h"
#include "app/backdrop.h"
#include "app/checklist.h"
#include "app/forms.h"
#include "core/score_tables.h"
#include "tests/support/data_dir.h"
#include "tests/support/input.h"
#include "tests/support/modal_driver.h"
#include "tests/support/program.h"

using kintora::app::forms;
using kintora::test::application;
using kintora::test::checklist;
using kintora::test::DataDir;
using kintora::test::MessageBoxAnswers;
using kintora::test::ModalDriver;
using kintora::test::waitFor;

namespace {

// How the evaluator closes the checklist.
struct CloseCase {
    // Becomes the last part of the test's name through the generator that ends the instantiation,
    // so it must be unique and hold only letters, digits or underscores.
    const char* name;
    // A plain function pointer, so the cases can only use lambdas that capture nothing; the
    // checklist is passed in because it does not exist yet when the cases are listed.
    void (*close)(TFormPpal*);
};

class StartUp : public kintora::test::ProgramTest {};
class Lifetime : public kintora::test::ProgramTestWithParam<CloseCase> {};

TEST_P(Lifetime, ChecklistOpensOverTheBackdropAndClosingItEndsTheProgram) {
    DataDir data;
    bool sawChecklist = false;
    // Set up before run, which does not return until the program ends: everything to be checked on
    // open windows has to happen inside this step.
    ModalDriver driver({{checklist, [&] {
                             sawChecklist = true;
                             TForm1* backdrop = forms().Form1;
                             EXPECT_TRUE(backdrop->isVisible());
                             EXPECT_TRUE(backdrop->windowState() & Qt::WindowMaximized);
                             EXPECT_EQ(backdrop->windowTitle(), QStringLiteral("Kintora"));
                             EXPECT_FALSE(backdrop->windowFlags() & Qt::WindowSystemMenuHint);
                             EXPECT_FALSE(backdrop->windowFlags() & Qt::WindowCloseButtonHint);
                             // The image fills the maximized backdrop while its pixmap keeps its
                             // own 640 by 480 pixels, so the two sizes are checked separately.
                             EXPECT_EQ(backdrop->Image1->geometry(), backdrop->rect());
                             EXPECT_EQ(backdrop->Image1->pixmap().size(), QSize(640, 480));
                             // The checklist has loaded the shipped tables.
                             EXPECT_TRUE(
                                 waitFor([] { return kintora::scoreTables().C(15, 15) != 0; }));
                             // Comes last in the step, since closing the checklist ends the
                             // program and the checks above need both windows open.
                             GetParam().close(forms().FormPpal);
                         }}});
    const int code = kintora::app::run(application());
    EXPECT_TRUE(driver.finished()) << "the checklist did not close";
    EXPECT_TRUE(sawChecklist);
    EXPECT_EQ(code, 0);
    // After run the windows are hidden but still exist, so they can be asked about here;
    // destroyWindows then resets the pointer to null, and nothing may go through it afterwards.
    EXPECT_FALSE(forms().Form1->isVisible());
    EXPECT_FALSE(forms().FormPpal->isVisible());
    application().destroyWindows();
    EXPECT_EQ(forms().Form1, nullptr);
}

INSTANTIATE_TEST_SUITE_P(Closing, Lifetime,
                         ::testing::Values(CloseCase{"ExitButton",
                                                     [](TFormPpal* c) {
                                                         QTest::mouseClick(c->BitBtn1,
                                                                           Qt::LeftButton);
                                                     }},
                                           CloseCase{"CloseBox", [](TFormPpal* c) { c->close(); }},
                                           CloseCase{
                                               "AltS",
                                               [](TFormPpal* c) {
                                                   // Qt matches a shortcut only in the active window,
                                                   // so the key is sent once activation is confirmed.
                                                   c->activateWindow();
                                                   EXPECT_TRUE(QTest::qWaitForWindowActive(c));
                                                   QTest::keyClick(c, Qt::Key_S, Qt::AltModifier);
                                               }}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(StartUp, TheChecklistOpensOnlyOnceEvenWhenTheBackdropIsActivatedAgain) {
    DataDir data;
    int opened = 0;
    ModalDriver driver({{checklist, [&] {
                             ++opened;
                             // Activation and a fresh show of the backdrop must not open it a
                             // second time.
                             QEvent activation(QEvent::ActivationChange);
                             // sendEvent runs the handler before returning, so the activation is
                             // fully dealt with before the backdrop is hidden.
                             QCoreApplication::sendEvent(forms().Form1, &activation);
                             // Showing a visible widget sends no new show event, hence the hide
                             // first.
                             forms().Form1->hide();
                             forms().Form1->show();
                             // Lets the event loop run for a while, so that an opening that was
                             // queued rather than immediate would also be caught.
                             QTest::qWait(100);
                             EXPECT_EQ(QApplication::activeModalWidget(), forms().FormPpal);
                             forms().FormPpal->close();
                         }}});
    EXPECT_EQ(kintora::app::run(application()), 0);
    EXPECT_TRUE(driver.finished());
    EXPECT_EQ(opened, 1);
}

TEST_F(StartUp, AMissingTableIsReportedOverTheChecklist) {
    DataDir data;
    // Removed before run, so the file is already gone when the tables are loaded.
    data.remove("area_c.dat");
    MessageBoxAnswers reports(QStringLiteral("ErrorReport"));
    ModalDriver driver({{checklist, [&] {
                             // The checklist stays open until the error box has been answered;
                             // closing it sooner could end the program before the report came up.
                             EXPECT_TRUE(waitFor([&] { return reports.texts().size() == 1; }));
                             forms().FormPpal->close();
                         }}});
    // A missing table still gives exit code 0, whereas the missing clip in the last test makes run
    // return 1.
    EXPECT_EQ(kintora::app::run(application()), 0);
    EXPECT_TRUE(driver.finished());
    EXPECT_EQ(reports.texts(), QStringList{QStringLiteral("File not found.")});
}

// An object whose event handler fails.
class Failing : public QObject {
protected:
    bool event(QEvent* e) override {
        // Only QEvent::User throws; other events take the normal path, so the object fails just
        // when the test asks it to.
        if (e->type() == QEvent::User) throw std::runtime_error("Something broke");
        return QObject::event(e);
    }
};

TEST(ApplicationObject, ShowsAnExceptionFromAnEventHandlerAndGoesOn) {
    MessageBoxAnswers reports(QStringLiteral("ErrorReport"));
    Failing target;
    QEvent event(QEvent::User);
    // The exception does not reach the caller: sendEvent returns false, and the box shows the
    // exception's text with a full stop added, "Something broke" becoming "Something broke."
    EXPECT_FALSE(QCoreApplication::sendEvent(&target, &event));
    EXPECT_EQ(reports.titles(), QStringList{QStringLiteral("Kintora")});
    EXPECT_EQ(reports.texts(), QStringList{QStringLiteral("Something broke.")});
}

TEST(ApplicationObject, NamesAndVersion) {
    EXPECT_EQ(QApplication::applicationName(), QStringLiteral("Kintora"));
    EXPECT_EQ(QApplication::applicationVersion(), QStringLiteral("1.1.0.0"));
    EXPECT_TRUE(QGuiApplication::applicationDisplayName() == QStringLiteral("Kintora"));
    EXPECT_FALSE(QApplication::windowIcon().isNull());
}

// Records the object name of every window shown while it lives.
class ShownWindows : public QObject {
public:
    // A filter on the application object sees the events of all objects in its thread, so qApp
    // must exist before this is constructed. QObject's destructor ends the filtering.
    ShownWindows() { qApp->installEventFilter(this); }
    QStringList names;

protected:
    bool eventFilter(QObject* watched, QEvent* e) override {
        // The widget check makes the cast valid, and isWindow leaves out child widgets, which get
        // Show events of their own.
        if (e->type() == QEvent::Show && watched->isWidgetType() &&
            static_cast<QWidget*>(watched)->isWindow())
            names << watched->objectName();
        // Returning false passes the event on; true would keep the Show from its widget and change
        // what is being observed.
        return false;
    }
};

TEST_F(StartUp, WithoutTheClipStartUpFailsWithAnApplicationErrorAndShowsNoWindow) {
    DataDir data(DataDir::WithoutClip);
    MessageBoxAnswers failures(QStringLiteral("ApplicationError"));
    // In place before run, so even a window shown for a moment and hidden again would be listed.
    ShownWindows shown;
    EXPECT_EQ(kintora::app::run(application()), 1);
    EXPECT_EQ(failures.titles(), QStringList{QStringLiteral("Application Error")});
    // Stops the test here if no box came up, because front() on an empty list is undefined.
    ASSERT_EQ(failures.texts().size(), 1);
    EXPECT_TRUE(failures.texts().front().endsWith(QStringLiteral("Cannot open AVI.")));
    EXPECT_EQ(shown.names, QStringList{QStringLiteral("ApplicationError")});
    EXPECT_EQ(forms().Form1, nullptr);
}

}  // namespace
