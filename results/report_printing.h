// Printing the report, through the printing module the program loads the first
// time someone prints (print/print_module.h), so that start-up does not pay for
// Qt Print Support.
#pragma once

#include <QString>

#include "print/print_module.h"
#include "results/report.h"

class QWidget;

namespace kintora {
class ModuleError;
}

namespace kintora::report {

// Prints the page of `content`, asking how with `dialog` (Qt's print dialog when
// empty) modal over `parent`. The job is named after `suggestedPdfPath`'s file
// name, and "print to a file" proposes that file. Returns false when the user
// cancels. Throws std::runtime_error with a message in the program's language
// when printing is not available (the module cannot be loaded) or the page
// cannot be printed.
bool printReport(QWidget* parent, const Content& content, const QString& suggestedPdfPath,
                 const print::PrintDialog& dialog = {});

// The same for any pages: `pageCount` of them, painted by `paint` on the
// printer (which honours the range of pages the evaluator chose).
bool printPages(QWidget* parent, int pageCount, const print::PaintPages& paint,
                const QString& suggestedPdfPath, const print::PrintDialog& dialog = {});

// Why printing is not available, in the program's language: "La impresión no
// está disponible: ..." with the reason the module was refused.
QString printingUnavailable(const ModuleError& error);

}  // namespace kintora::report
