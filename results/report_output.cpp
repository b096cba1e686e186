/*
 * Turns the open document into report content and sends it to a PDF file or a printer. Both ways
 * stop early when the answers make no report, and both build the content afresh from the document,
 * so nothing is kept between requests. Saving asks for a path before it builds the content;
 * printing builds it first and asks afterwards, in printContent. Failures leave as exceptions for
 * the caller.
 */
#include "results/report_output.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QFileInfo>
#include <QPrintDialog>
#include <QPrinter>
#include <stdexcept>

#include "record/document.h"

namespace kintora::report {

// Holds `document` by reference, so the document must outlive this object.
ReportOutput::ReportOutput(const record::Document& document, Describe describe, QObject* parent)
    : QObject(parent), document_(document), describe_(std::move(describe)) {
    chooseFile_ = [](QWidget* over, const QString& suggested) {
        return ui::chooseFile(over, ui::FileKind::Report, ui::FileAction::Save, suggested);
    };
}

bool ReportOutput::canMake() const { return document_.scoresIfAny().has_value(); }

std::optional<Content> ReportOutput::content() const {
    // Calling an empty std::function would throw, so a missing `describe_` gives an empty
    // description instead.
    return contentOf(document_, describe_ ? describe_(document_.answers()) : AssessmentDescription{},
                     QDateTime::currentDateTime());
}

QString ReportOutput::suggestedPath() const {
    return QDir(folder_ ? folder_() : defaultFolder()).filePath(document_.proposedReportName());
}

void ReportOutput::run(Output output, QWidget* over) {
    if (output == Output::Save)
        save(over);
    else
        print(over);
}

void ReportOutput::save(QWidget* over) {
    if (!canMake()) return;
    const QString path = chooseFile_ ? chooseFile_(over, suggestedPath()) : QString();
    if (path.isEmpty()) return;  // cancelled
    // Built after the dialog closes, so the report carries the answers and the time of that
    // moment.
    const std::optional<Content> c = content();
    if (!c) return;
    report::save(path, *c);
    // Reached only once the file is written, since report::save throws on failure.
    emit saved(path);
}

void ReportOutput::print(QWidget* over) {
    if (!canMake()) return;
    const std::optional<Content> c = content();
    if (!c) return;
    printContent(over, *c, askHowToPrint_, suggestedPath());
}

bool ReportOutput::askHowToPrint(QPrinter& printer, QWidget* parent) {
    // The dialog puts the choices into `printer` itself, which the caller then paints on.
    QPrintDialog dialog(&printer, parent);
    dialog.setObjectName(QStringLiteral("ReportPrintDialog"));
    dialog.setWindowTitle(QCoreApplication::translate("kintora::report", "Imprimir informe"));
    dialog.setOption(QAbstractPrintDialog::PrintToFile, true);
    return dialog.exec() == QDialog::Accepted;
}

bool printContent(QWidget* parent, const Content& content, const ReportOutput::PrintDialog& askHowToPrint,
                  const QString& suggestedPath) {
    QPrinter printer(QPrinter::HighResolution);
    setUpPage(printer);
    // The print dialog proposes the document's name for printing to a file.
    printer.setDocName(suggestedPath.isEmpty() ? QCoreApplication::translate("kintora::report", "Evaluación RULA")
                                               : QFileInfo(suggestedPath).fileName());
    // The printer is set up and named before this call, so the dialog starts from those values.
    if (!askHowToPrint || !askHowToPrint(printer, parent)) return false;  // cancelled
    try {
        paintPage(printer, content);
    } catch (const std::exception& e) {
        throw std::runtime_error(
            QCoreApplication::translate("kintora::report", "No se pudo imprimir el informe: %1")
                .arg(QString::fromUtf8(e.what()))
                .toStdString());
    }
    return true;
}

}  // namespace kintora::report
