// Start-up and the end of the program: the real start-up path in-process.
#include <gtest/gtest.h>

#include <QEvent>
#include <QWindow>

#include <stdexcept>

#include "app/application.h"
#include "app/backdrop.h"
#include "app/checklist.h"
#include "app/forms.h"
#include "core/score_tables.h"
#include "support.h"

using kintora::app::forms;
using kintora::testing::BoxAnswerer;
using kintora::testing::DataDir;
using kintora::testing::waitFor;
using kintora::testing::whenReady;

namespace {

kintora::app::KintoraApplication& app() {
    return *static_cast<kintora::app::KintoraApplication*>(QCoreApplication::instance());
}

bool checklistIsModal() {
    return forms().FormPpal && QApplication::activeModalWidget() == forms().FormPpal &&
           forms().FormPpal->isVisible();
}

// How the evaluator closes the checklist.
struct CloseCase {
    const char* name;
    void (*close)(TFormPpal*);
};

class Lifetime : public ::testing::TestWithParam<CloseCase> {};

TEST_P(Lifetime, ChecklistOpensOverTheBackdropAndClosingItEndsTheProgram) {
    DataDir data;
    bool sawChecklist = false;
    whenReady(checklistIsModal, [&] {
        sawChecklist = true;
        TForm1* backdrop = forms().Form1;
        EXPECT_TRUE(backdrop->isVisible());
        EXPECT_TRUE(backdrop->windowState() & Qt::WindowMaximized);
        EXPECT_EQ(backdrop->windowTitle(), QStringLiteral("Kintora"));
        EXPECT_FALSE(backdrop->windowFlags() & Qt::WindowSystemMenuHint);
        EXPECT_FALSE(backdrop->windowFlags() & Qt::WindowCloseButtonHint);
        EXPECT_EQ(backdrop->Image1->geometry(), backdrop->rect());
        EXPECT_EQ(backdrop->Image1->pixmap().size(), QSize(640, 480));
        // The checklist has loaded the shipped tables.
        EXPECT_TRUE(waitFor([] { return kintora::scoreTables().C(15, 15) != 0; }));
        GetParam().close(forms().FormPpal);
        if (!waitFor([] { return !forms().FormPpal->isVisible(); }, 2000)) {
            ADD_FAILURE() << "the checklist did not close";
            forms().FormPpal->close();
        }
    });
    const int code = kintora::app::run(app());
    EXPECT_TRUE(sawChecklist);
    EXPECT_EQ(code, 0);
    EXPECT_FALSE(forms().Form1->isVisible());
    EXPECT_FALSE(forms().FormPpal->isVisible());
    app().destroyWindows();
    EXPECT_EQ(forms().Form1, nullptr);
}

INSTANTIATE_TEST_SUITE_P(
    Closing, Lifetime,
    ::testing::Values(
        CloseCase{"ExitButton",
                  [](TFormPpal* c) { QTest::mouseClick(c->BitBtn1, Qt::LeftButton); }},
        CloseCase{"CloseBox", [](TFormPpal* c) { c->close(); }},
        CloseCase{"AltS",
                  [](TFormPpal* c) {
                      c->activateWindow();
                      EXPECT_TRUE(QTest::qWaitForWindowActive(c));
                      QTest::keyClick(c, Qt::Key_S, Qt::AltModifier);
                  }}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(Lifetime, TheChecklistOpensOnlyOnceEvenWhenTheBackdropIsActivatedAgain) {
    DataDir data;
    int opened = 0;
    whenReady(checklistIsModal, [&] {
        ++opened;
        // Activation and a fresh show of the backdrop must not open it a second time.
        QEvent activation(QEvent::ActivationChange);
        QCoreApplication::sendEvent(forms().Form1, &activation);
        forms().Form1->hide();
        forms().Form1->show();
        QTest::qWait(100);
        EXPECT_EQ(QApplication::activeModalWidget(), forms().FormPpal);
        forms().FormPpal->close();
    });
    EXPECT_EQ(kintora::app::run(app()), 0);
    EXPECT_EQ(opened, 1);
    app().destroyWindows();
}

TEST(Lifetime, AMissingTableIsReportedOverTheChecklist) {
    DataDir data;
    data.remove("area_c.dat");
    BoxAnswerer reports(QStringLiteral("ErrorReport"));
    whenReady([] { return checklistIsModal(); }, [&] {
        EXPECT_TRUE(waitFor([&] { return reports.texts().size() == 1; }));
        forms().FormPpal->close();
    });
    EXPECT_EQ(kintora::app::run(app()), 0);
    EXPECT_EQ(reports.texts(), QStringList{QStringLiteral("File not found.")});
    app().destroyWindows();
}

// An object whose event handler fails.
class Failing : public QObject {
protected:
    bool event(QEvent* e) override {
        if (e->type() == QEvent::User) throw std::runtime_error("Something broke");
        return QObject::event(e);
    }
};

TEST(ApplicationObject, ShowsAnExceptionFromAnEventHandlerAndGoesOn) {
    BoxAnswerer reports(QStringLiteral("ErrorReport"));
    Failing target;
    QEvent event(QEvent::User);
    EXPECT_FALSE(QCoreApplication::sendEvent(&target, &event));
    EXPECT_EQ(reports.titles(), QStringList{QStringLiteral("Kintora")});
    EXPECT_EQ(reports.texts(), QStringList{QStringLiteral("Something broke.")});
}

TEST(ApplicationObject, NamesAndVersion) {
    EXPECT_EQ(QApplication::applicationName(), QStringLiteral("Kintora"));
    EXPECT_EQ(QApplication::applicationVersion(), QStringLiteral("1.0.1.1"));
    EXPECT_TRUE(QGuiApplication::applicationDisplayName() == QStringLiteral("Kintora"));
    EXPECT_FALSE(QApplication::windowIcon().isNull());
}

TEST(Lifetime, WithoutTheClipStartUpFailsWithAnApplicationErrorAndShowsNoWindow) {
    DataDir data(DataDir::WithoutClip);
    BoxAnswerer failures(QStringLiteral("ApplicationError"));
    bool windowShown = false;
    QTimer watch;
    QObject::connect(&watch, &QTimer::timeout, [&] {
        for (QWidget* w : QApplication::topLevelWidgets())
            if (w->isVisible() && w->objectName() != QStringLiteral("ApplicationError")) windowShown = true;
    });
    watch.start(5);
    EXPECT_EQ(kintora::app::run(app()), 1);
    EXPECT_EQ(failures.titles(), QStringList{QStringLiteral("Application Error")});
    ASSERT_EQ(failures.texts().size(), 1);
    EXPECT_TRUE(failures.texts().front().endsWith(QStringLiteral("Cannot open AVI.")));
    EXPECT_FALSE(windowShown);
    EXPECT_EQ(forms().Form1, nullptr);
}

}  // namespace
