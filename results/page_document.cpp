/*
 * Paints a list of page functions on a paged device, and builds saving and printing on that one
 * routine. saveDocument() runs it on a PDF writer in memory and hands the bytes over to be
 * written; printDocument() passes it as a callback for the device that printing supplies. Failures
 * travel as exceptions carrying translated text.
 */
#include "results/page_document.h"

#include <QBuffer>
#include <QCoreApplication>
#include <QDir>
#include <QPageRanges>
#include <QPagedPaintDevice>
#include <QPainter>
#include <QPdfWriter>
#include <stdexcept>

#include "core/version.h"
#include "files/whole_file.h"
#include "results/report.h"
#include "results/report_primitives.h"
#include "results/report_printing.h"

namespace kintora::report {

namespace {

QString tr(const char* text) { return QCoreApplication::translate("kintora::report", text); }

}  // namespace

void paintDocument(QPagedPaintDevice& device, const PageDocument& document) {
    // Page ranges count from 1 and the list from 0, hence i + 1: a range of 2-3 picks indexes 1
    // and 2. The choice is made before painting starts, so an empty one throws with nothing drawn.
    const QPageRanges ranges = device.pageRanges();
    std::vector<int> wanted;
    for (int i = 0; i < int(document.pages.size()); ++i)
        if (ranges.isEmpty() || ranges.contains(i + 1)) wanted.push_back(i);
    if (wanted.empty())
        throw std::runtime_error(
            tr("ninguna página del informe está en el intervalo elegido").toStdString());
    setUpPage(device);
    QPainter painter;
    if (!painter.begin(&device))
        throw std::runtime_error(tr("no se pudo pintar la página").toStdString());
    painter.setRenderHint(QPainter::Antialiasing);
    Page page(painter);
    bool first = true;
    for (int i : wanted) {
        // Beginning the painter already opens the first page, so a new one is asked for only
        // between pages; otherwise the output would start with a blank sheet.
        if (!first && !device.newPage())
            throw std::runtime_error(tr("no se pudo empezar la página siguiente").toStdString());
        first = false;
        page.y = 0;
        document.pages[std::size_t(i)](page);
    }
    if (!painter.end()) throw std::runtime_error(tr("no se pudo terminar la página").toStdString());
}

void saveDocument(const QString& path, const PageDocument& document) {
    try {
        // Painted in memory, then written whole or not at all.
        QBuffer buffer;
        buffer.open(QIODevice::WriteOnly);
        {
            // The inner block destroys the writer before the buffer is read, so the PDF is
            // complete by then.
            QPdfWriter pdf(&buffer);
            pdf.setResolution(300);
            pdf.setTitle(document.title);
            pdf.setCreator(QStringLiteral("Kintora ") + QString::fromLatin1(kintora::kVersion));
            paintDocument(pdf, document);
        }
        if (const QString reason = files::writeWholeFile(path, buffer.data()); !reason.isEmpty())
            throw std::runtime_error(reason.toStdString());
    } catch (const std::exception& e) {
        // Painting and writing failures both end here and get the same opening with the file's
        // name.
        throw std::runtime_error(
            tr("No se pudo guardar el informe \"%1\": %2")
                .arg(QDir::toNativeSeparators(path), QString::fromUtf8(e.what()))
                .toStdString());
    }
}

bool printDocument(QWidget* parent, const PageDocument& document, const QString& suggestedPdfPath,
                   const print::PrintDialog& dialog) {
    return printPages(
        parent, int(document.pages.size()),
        [&document](QPagedPaintDevice& device) { paintDocument(device, document); },
        suggestedPdfPath, dialog);
}

}  // namespace kintora::report
