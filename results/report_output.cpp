/*
 * Builds a report from the open document and sends it to a file or a printer. `run` picks one of
 * the two paths; both stop quietly when the document has no scores, and both build the content
 * anew, so the report follows the current answers. Only saving announces itself, through `saved`.
 */
#include "results/report_output.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <stdexcept>

#include "record/document.h"
#include "record/question_table.h"
#include "results/report_printing.h"

namespace kintora::report {

// Keeps a reference to `document`, which must outlive this object.
ReportOutput::ReportOutput(const record::Document& document, QObject* parent)
    : QObject(parent), document_(document) {
    chooseFile_ = [](QWidget* over, const QString& suggested) {
        return ui::chooseFile(over, ui::FileKind::Report, ui::FileAction::Save, suggested);
    };
}

bool ReportOutput::canMake() const { return document_.scoresIfAny().has_value(); }

std::optional<Content> ReportOutput::content() const {
    return contentOf(document_, record::describeAnswers(document_.answers()),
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
    // Built once the dialog has closed, so the time in the report is that of saving, not of
    // opening the dialog.
    const std::optional<Content> c = content();
    if (!c) return;
    report::save(path, *c);
    // An exception from the write skips this signal.
    emit saved(path);
}

void ReportOutput::print(QWidget* over) {
    if (!canMake()) return;
    const std::optional<Content> c = content();
    if (!c) return;
    printReport(over, *c, suggestedPath(), askHowToPrint_);
}

}  // namespace kintora::report
