/*
 * Paints the report on a PDF writer or a printer and stores it as a PDF file. save() calls
 * write(), which hands a QPdfWriter to paintPage(); that words just the pages wanted and passes
 * them to paintPages(), where one painter draws them in order. Painting failures are thrown as
 * std::runtime_error, and save() throws them again with the file's name added.
 */
#include "results/report.h"

#include <QBuffer>
#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QPageLayout>
#include <QPageRanges>
#include <QPageSize>
#include <QPagedPaintDevice>
#include <QPainter>
#include <QPdfWriter>
#include <QStandardPaths>
#include <stdexcept>

#include "core/version.h"
#include "files/whole_file.h"
#include "results/report_content.h"
#include "results/report_first_page.h"
#include "results/report_photo_page.h"
#include "results/report_primitives.h"
#include "results/report_video_page.h"

namespace kintora::report {

namespace {

QString tr(const char* text) { return QCoreApplication::translate("kintora::report", text); }

}  // namespace

void setUpPage(QPagedPaintDevice& device) {
    device.setPageLayout(QPageLayout(
        QPageSize(QPageSize::A4), QPageLayout::Portrait,
        QMarginsF(kMarginLeft, kMarginTop, kMarginRight, kMarginBottom), QPageLayout::Millimeter));
}

int pageCount(const Content& content) {
    return 1 + int(content.photo.has_value()) + int(content.video.has_value());
}

// The video comes last, so its number is the page count: 3 after a photo, 2 without one.
int videoPageNumber(const Content& content) { return content.video ? pageCount(content) : 0; }

void paintPages(QPagedPaintDevice& device, const Pages& pages) {
    // Checked before the device is touched, so a range that holds no page of the report starts no
    // painting.
    if (!pages.first && !pages.photo && !pages.video)
        throw std::runtime_error(
            tr("ninguna página del informe está en el intervalo elegido").toStdString());
    setUpPage(device);
    QPainter painter;
    if (!painter.begin(&device))
        throw std::runtime_error(tr("no se pudo pintar la página").toStdString());
    painter.setRenderHint(QPainter::Antialiasing);
    Page page(painter);
    if (pages.first) paintFirstPage(page, *pages.first);
    if (pages.photo) {
        // begin() has already opened the first sheet, so a new one is asked for just when a page
        // stands on it. With the range 2 alone the photo goes on that first sheet, with no blank
        // one before it.
        if (pages.first && !device.newPage())
            throw std::runtime_error(tr("no se pudo empezar la página siguiente").toStdString());
        paintPhotoPage(page, *pages.photo);
    }
    if (pages.video) {
        if ((pages.first || pages.photo) && !device.newPage())
            throw std::runtime_error(tr("no se pudo empezar la página siguiente").toStdString());
        paintVideoPage(page, *pages.video);
    }
    // Ended here and not by the destructor, which would drop the result.
    if (!painter.end()) throw std::runtime_error(tr("no se pudo terminar la página").toStdString());
}

void paintPage(QPagedPaintDevice& device, const Content& content) {
    // The pages the device asks for (a range chosen in the print dialog), or all;
    // the photo is decoded only when its page is painted.
    const QPageRanges ranges = device.pageRanges();
    auto wanted = [&](int number) {
        return number <= pageCount(content) && (ranges.isEmpty() || ranges.contains(number));
    };
    Pages pages;
    if (wanted(1)) pages.first = firstPageOf(content);
    if (content.photo && wanted(2)) pages.photo = photoPageOf(content);
    // Without a photo the video is page 2, so the range 2 selects it.
    if (content.video && wanted(videoPageNumber(content))) pages.video = videoPageOf(content);
    paintPages(device, pages);
}

void write(QIODevice& device, const Content& content) {
    QPdfWriter pdf(&device);
    pdf.setResolution(300);
    pdf.setTitle(tr("Evaluación RULA"));
    pdf.setCreator(QStringLiteral("Kintora ") + QString::fromLatin1(kintora::kVersion));
    paintPage(pdf, content);
}

void save(const QString& path, const Content& content) {
    auto fail = [&](const QString& reason) {
        // Both texts go in by one arg() call, so a "%2" within the path stays as it is.
        throw std::runtime_error(tr("No se pudo guardar el informe \"%1\": %2")
                                     .arg(QDir::toNativeSeparators(path), reason)
                                     .toStdString());
    };
    // Painted in memory, then written whole or not at all.
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    try {
        write(buffer, content);
    } catch (const std::exception& e) {
        // fail() throws, so a report that could not be painted never reaches the file.
        fail(QString::fromUtf8(e.what()));
    }
    if (const QString reason = files::writeWholeFile(path, buffer.data()); !reason.isEmpty())
        fail(reason);
}

QString defaultFolder() {
    const QString documents = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    // Qt may name a documents folder that does not exist, hence the check on disk.
    if (!documents.isEmpty() && QFileInfo(documents).isDir()) return documents;
    return QDir::homePath();
}

}  // namespace kintora::report
