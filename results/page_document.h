// A PDF or a print of pages painted one after another, each by a function of its
// own: what the reports of several records (a job's, a before-and-after) are
// written and printed with. Each page is painted on the report's A4 page through
// report_primitives.h, so that the PDF and the printer get the same pages.
#pragma once

#include <QString>
#include <functional>
#include <vector>

#include "print/print_module.h"

class QIODevice;
class QPagedPaintDevice;
class QWidget;

namespace kintora::report {

class Page;

struct PageDocument {
    QString title;  // the PDF's title and the print job's
    // Each page's painter, in order; each paints from the top of a fresh page.
    std::vector<std::function<void(Page&)>> pages;
};

// Paints the document's pages on `device` (a PDF writer or a printer): those in
// the device's page ranges when it has any, else all. Throws std::runtime_error
// when the device cannot be painted on or no page lies in the ranges.
void paintDocument(QPagedPaintDevice& device, const PageDocument& document);

// Writes the document to `path` as a PDF, whole or not at all (an earlier file
// stays as it was on failure). Throws std::runtime_error with the message to
// show: "No se pudo guardar el informe ..." with the reason.
void saveDocument(const QString& path, const PageDocument& document);

// Prints the document through the printing module, asking how with `dialog`
// (Qt's when empty); false when the evaluator cancels. Throws
// std::runtime_error with the message to show when printing is not available or
// fails.
bool printDocument(QWidget* parent, const PageDocument& document, const QString& suggestedPdfPath,
                   const print::PrintDialog& dialog = {});

}  // namespace kintora::report
