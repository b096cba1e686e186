#include "tests/support/program.h"

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QCoreApplication>
#include <QMessageBox>
#include <QStringList>

#include "app/application.h"
#include "app/checklist.h"
#include "app/forms.h"
#include "tests/support/input.h"

namespace kintora::test {

kintora::app::KintoraApplication& application() {
    return *static_cast<kintora::app::KintoraApplication*>(QCoreApplication::instance());
}

QWidget* checklist() { return kintora::app::forms().FormPpal; }

void ProgramTest::TearDown() {
    application().setRecordArgument(QString());
    application().destroyWindows();
    QStringList shown;
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w->isVisible()) shown << (w->objectName().isEmpty() ? QString::fromLatin1(w->metaObject()->className())
                                                                : w->objectName());
    EXPECT_TRUE(shown.isEmpty()) << "windows left showing: " << shown.join(QStringLiteral(", ")).toStdString();
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w->isVisible()) w->close();
}

QWidget* saveChangesQuestion() {
    QWidget* w = QApplication::activeModalWidget();
    return w && w->objectName() == QLatin1String("SaveChangesQuestion") ? w : nullptr;
}

void answerSaveChanges(const char* button) {
    QWidget* box = saveChangesQuestion();
    ASSERT_NE(box, nullptr) << "no unsaved-changes question";
    auto* b = box->findChild<QAbstractButton*>(QString::fromLatin1(button));
    ASSERT_NE(b, nullptr) << button;
    click(b);
}

}  // namespace kintora::test
