// The printing module's one function, over Qt Print Support.
#include "print/print_module.h"

#include <QPageLayout>
#include <QPageSize>
#include <QPrintDialog>
#include <QPrinter>
#include <stdexcept>

#include "core/module_loader.h"

namespace kintora::print {
namespace {

bool askWithQtsDialog(QPrinter& printer, QWidget* parent, const QString& title, int pageCount) {
    QPrintDialog dialog(&printer, parent);
    dialog.setObjectName(QStringLiteral("ReportPrintDialog"));
    dialog.setWindowTitle(title);
    dialog.setOption(QAbstractPrintDialog::PrintToFile, true);
    // A range of the pages there are; the painter paints the range chosen.
    if (pageCount > 0) {
        dialog.setOption(QAbstractPrintDialog::PrintPageRange, true);
        dialog.setMinMax(1, pageCount);
    }
    return dialog.exec() == QDialog::Accepted;
}

bool print(const Job& job) {
    if (!job.paint) throw std::invalid_argument("a print job without pages");
    QPrinter printer(QPrinter::HighResolution);
    printer.setPageSize(QPageSize(QPageSize::A4));
    printer.setPageOrientation(QPageLayout::Portrait);
    printer.setDocName(job.documentName);
    if (!job.suggestedPdfPath.isEmpty()) {
        // The dialog proposes the printer's output file for "print to a file".
        // Naming a PDF file turns the printer to PDF output; a real printer stays
        // the first choice where there is one (the dialog clears the file when
        // one is chosen).
        printer.setOutputFileName(job.suggestedPdfPath);
        printer.setOutputFormat(QPrinter::NativeFormat);
    }
    const bool accepted =
        job.dialog ? job.dialog(printer, job.parent)
                   : askWithQtsDialog(printer, job.parent, job.dialogTitle, job.pageCount);
    if (!accepted) return false;
    job.paint(printer);
    return true;
}

constexpr Interface kInterface{&print};

}  // namespace
}  // namespace kintora::print

KINTORA_MODULE_EXPORT int kintora_module_version() { return kintora::print::Interface::kVersion; }

KINTORA_MODULE_EXPORT const void* kintora_module_interface() { return &kintora::print::kInterface; }
