// Printing is loaded the first time someone prints: after start-up the process has
// mapped neither Qt Print Support nor the printing module; "Imprimir informe..."
// loads both, or says in the program's language why it cannot. A program of its
// own, linked as the program is, so that no other test has printed before.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QDialog>
#include <QDialogButtonBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLineEdit>
#include <QSpinBox>
#include <QTimer>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "app/checklist.h"
#include "app/forms.h"
#include "app/record_menu.h"
#include "app/startup.h"
#include "core/module_loader.h"
#include "core/score_tables.h"
#include "record/document.h"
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
using S = ModalDriver::Step;
using Then = ModalDriver::Then;

namespace {

// Whether a file whose name contains `name` is mapped into this process.
bool mapped(const std::string& name) {
    std::ifstream maps("/proc/self/maps");
    std::stringstream text;
    text << maps.rdbuf();
    return text.str().find(name) != std::string::npos;
}

// Qt's print dialog as the printing module opens it, while it is the active
// modal window.
QWidget* printDialog() {
    QWidget* w = QApplication::activeModalWidget();
    return w && w->objectName() == QStringLiteral("ReportPrintDialog") ? w : nullptr;
}

using PrintingOnFirstUse = kintora::test::ProgramTest;

TEST_F(PrintingOnFirstUse, StartUpLeavesItUnloadedAndPrintingLoadsIt) {
    DataDir data;
    const QString folder = QString::fromStdString(data.path().string());
    const std::filesystem::path noModules = data.path("no-modules");
    std::filesystem::create_directory(noModules);
    const QString printed = QDir(folder).filePath(QStringLiteral("impreso.pdf"));
    MessageBoxAnswers errors(QStringLiteral("ErrorReport"));
    QString proposed, title;
    QStringList pageBoxes;

    std::vector<S> steps;
    steps.push_back(S{checklist,
                      [] {
                          EXPECT_TRUE(
                              waitFor([] { return kintora::scoreTables().C(15, 15) != 0; }));
                          EXPECT_FALSE(mapped("libQt6PrintSupport.so"));
                          EXPECT_FALSE(mapped("libkintora_print.so"));
                          EXPECT_FALSE(kintora::isModuleLoaded("print"));
                      },
                      Then::StaysOpen});
    kintora::test::addAnswerSteps(steps, {{"A.1", {"a13"}},
                                          {"A.2", {"a21"}},
                                          {"A.3", {"a31", "a35"}},
                                          {"B.1", {"b12"}},
                                          {"B.2", {"b21"}},
                                          {"B.3", {"b31"}},
                                          {"2", {"f31"}},
                                          {"3", {"f42"}}});
    steps.push_back(S{checklist,
                      [&] {
                          // The record the answers belong to, as if opened from its file.
                          kintora::record::Record record = forms().document->record();
                          record.identification.side = kintora::record::Side::Left;
                          forms().document->setRecord(
                              record, QDir(folder).filePath(u"Ana Pérez.rula"_qs), false);
                          ASSERT_TRUE(forms().FormPpal->Imprimir1->isEnabled());
                          // Without the module: a message, no crash, nothing loaded.
                          kintora::setModuleFolder(noModules.string());
                          forms().FormPpal->Imprimir1->trigger();
                          EXPECT_FALSE(kintora::isModuleLoaded("print"));
                          kintora::setModuleFolder(KINTORA_MODULE_DIR);
                          // With it, Qt's print dialog, once this step has returned.
                          QTimer::singleShot(0, forms().FormPpal->Imprimir1, &QAction::trigger);
                      },
                      Then::StaysOpen});
    steps.push_back(S{printDialog, [&] {
                          QWidget* dialog = printDialog();
                          title = dialog->windowTitle();
                          auto* file = dialog->findChild<QLineEdit*>(QStringLiteral("filename"));
                          ASSERT_NE(file, nullptr);
                          proposed = file->text();
                          file->setText(printed);
                          for (QSpinBox* box : dialog->findChildren<QSpinBox*>())
                              pageBoxes << QStringLiteral("%1 %2-%3")
                                               .arg(box->objectName())
                                               .arg(box->minimum())
                                               .arg(box->maximum());
                          auto* buttons = dialog->findChild<QDialogButtonBox*>();
                          ASSERT_NE(buttons, nullptr);
                          kintora::test::click(buttons->button(QDialogButtonBox::Ok));
                      }});
    steps.push_back(S{checklist, [] { forms().FormPpal->close(); }});

    ModalDriver driver(std::move(steps));
    EXPECT_EQ(kintora::app::run(application()), 0);
    EXPECT_TRUE(driver.finished());

    const QString missing = QDir::toNativeSeparators(
        QString::fromStdString((noModules / "libkintora_print.so").string()));
    EXPECT_EQ(errors.texts(),
              QStringList{u"La impresión no está disponible: falta el módulo de impresión "_qs +
                          missing + u"."_qs});
    EXPECT_EQ(title, u"Imprimir informe"_qs);
    // The range the dialog offers: the report's one page.
    EXPECT_TRUE(pageBoxes.contains(u"from 1-1"_qs)) << pageBoxes.join(u',').toStdString();
    EXPECT_TRUE(pageBoxes.contains(u"to 1-1"_qs)) << pageBoxes.join(u',').toStdString();
    // "Print to a file" proposed the record's name as a PDF, not a fixed title.
    EXPECT_TRUE(QFileInfo(proposed).fileName().startsWith(u"Ana Pérez"_qs))
        << proposed.toStdString();
    EXPECT_TRUE(proposed.endsWith(u".pdf"_qs)) << proposed.toStdString();
    EXPECT_TRUE(kintora::isModuleLoaded("print"));
    EXPECT_TRUE(mapped("libQt6PrintSupport.so"));
    EXPECT_TRUE(mapped("libkintora_print.so"));
    QFile pdf(printed);
    ASSERT_TRUE(pdf.open(QIODevice::ReadOnly)) << printed.toStdString();
    EXPECT_TRUE(pdf.read(5) == "%PDF-");
    EXPECT_GT(pdf.size(), 10000);
}

}  // namespace
