// The printing module: Qt's print dialog and a printer, which the program loads
// the first time someone prints (core/module_loader.h), so that start-up pays
// neither for Qt Print Support nor for the module.
//
// This header is all its callers see of it: plain declarations, with the Qt types
// forward-declared, so that including it links nothing.
#pragma once

#include <QString>
#include <functional>

class QPagedPaintDevice;
class QPrinter;
class QWidget;

namespace kintora::print {

// Paints the pages on `device`, a printer set up for A4 portrait at high
// resolution; may set the page up further. Throws std::runtime_error when it
// cannot paint.
using PaintPages = std::function<void(QPagedPaintDevice& device)>;

// Asks how to print on `printer` (which printer, or which file), modal over
// `parent`; false when the user cancels. Replaceable, so that tests can print
// without a dialog.
using PrintDialog = std::function<bool(QPrinter& printer, QWidget* parent)>;

struct Job {
    QWidget* parent = nullptr;  // the dialog's parent
    QString dialogTitle;        // the dialog's caption
    QString documentName;       // the print job's name, as the printer queue lists it
    // The PDF file "print to a file" proposes (a full path); none when empty.
    QString suggestedPdfPath;
    PaintPages paint;
    // How many pages `paint` paints: the range the dialog offers (1 to
    // pageCount); 0 when not known. `paint` paints those the printer's page
    // ranges hold.
    int pageCount = 0;
    // Asks how to print; Qt's print dialog when empty.
    PrintDialog dialog;
};

// What a module of this version gives.
struct Interface {
    static constexpr const char* kModuleName = "print";
    static constexpr int kVersion = 2;

    // Sets up a printer for A4 portrait with the job's name and proposed file,
    // asks how to print and paints the pages. Returns false when the user
    // cancelled, true once the pages are painted; throws std::runtime_error when
    // they cannot be (what the painter threw, or a printer that cannot start).
    bool (*print)(const Job& job);
};

}  // namespace kintora::print
