/*
 * Prints pages through a printing module obtained on demand, and words its failures in the
 * program's language. `printReport` wraps the report's content as a paint callback and hands it to
 * `printPages`, which gets the module, fills in a job and runs it. A failure to get the module and
 * a failure while printing both leave as `std::runtime_error`, with different messages, whereas a
 * cancelled job is just a false result.
 */
#include "results/report_printing.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QPagedPaintDevice>
#include <stdexcept>

#include "core/module_loader.h"

namespace kintora::report {
namespace {

QString tr(const char* text) { return QCoreApplication::translate("kintora::report", text); }

}  // namespace

// Names the module by its full path in the platform's separators, so the reader can find the file.
// The switch has no default: a kind added without a case would leave the reason blank.
QString printingUnavailable(const ModuleError& error) {
    const QString file = QDir::toNativeSeparators(
        QDir(QString::fromStdString(moduleFolder()))
            .filePath(QString::fromStdString(moduleFileName(print::Interface::kModuleName))));
    QString reason;
    switch (error.kind()) {
        case ModuleError::Kind::Missing:
            reason = tr("falta el módulo de impresión %1").arg(file);
            break;
        case ModuleError::Kind::Unloadable:
            reason = tr("el módulo de impresión %1 no se puede cargar").arg(file);
            break;
        case ModuleError::Kind::NotAModule:
            reason = tr("%1 no es un módulo de impresión de Kintora").arg(file);
            break;
        case ModuleError::Kind::WrongVersion:
            reason = tr("el módulo de impresión %1 es de otra versión de Kintora").arg(file);
            break;
    }
    return tr("La impresión no está disponible: %1").arg(reason);
}

bool printPages(QWidget* parent, int pageCount, const print::PaintPages& paint,
                const QString& suggestedPdfPath, const print::PrintDialog& dialog) {
    const print::Interface* printing = nullptr;
    try {
        printing = &module<print::Interface>();
    } catch (const ModuleError& e) {
        // The details (the dynamic linker's words) go to the log; the evaluator
        // reads the reason in the program's language.
        qWarning("%s", e.what());
        // `toStdString` encodes as UTF-8, so whoever shows `what()` must decode it as such to keep
        // the accents.
        throw std::runtime_error(printingUnavailable(e).toStdString());
    }
    print::Job job;
    job.parent = parent;
    job.dialogTitle = tr("Imprimir informe");
    // Drops only the last suffix: "informe.v2.pdf" gives "informe.v2".
    job.documentName = QFileInfo(suggestedPdfPath).completeBaseName();
    job.suggestedPdfPath = suggestedPdfPath;
    job.paint = paint;
    job.pageCount = pageCount;
    job.dialog = dialog;
    try {
        return printing->print(job);
    } catch (const std::exception& e) {
        throw std::runtime_error(tr("No se pudo imprimir el informe: %1")
                                     .arg(QString::fromUtf8(e.what()))
                                     .toStdString());
    }
}

bool printReport(QWidget* parent, const Content& content, const QString& suggestedPdfPath,
                 const print::PrintDialog& dialog) {
    // The callback holds `content` by reference, so it must not be run after this call returns.
    return printPages(
        parent, pageCount(content),
        [&content](QPagedPaintDevice& device) { paintPage(device, content); }, suggestedPdfPath,
        dialog);
}

}  // namespace kintora::report
