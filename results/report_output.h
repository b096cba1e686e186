// Saving and printing the report of the open document: where the results
// window's "Guardar informe..." and Ctrl+P, and the checklist's "Imprimir
// informe...", end. It builds the report's content from the document and the
// question windows' descriptions (report::contentOf), asks where to save it or
// how to print it, and writes or prints it; no window reads the answers for it.
#pragma once

#include <QObject>
#include <QString>
#include <functional>

#include "core/assessment_description.h"
#include "core/scoring.h"
#include "results/report.h"
#include "widgets/file_dialogs.h"

class QPrinter;
class QWidget;

namespace kintora::record {
class Document;
}

namespace kintora::report {

// What the evaluator asks of a report.
enum class Output { Save, Print };

class ReportOutput : public QObject {
    Q_OBJECT
public:
    // What the answers say in the question windows' own words.
    using Describe = std::function<AssessmentDescription(const AssessmentAnswers&)>;
    // Asks how to print on `printer`, set up for the page; false when cancelled.
    using PrintDialog = std::function<bool(QPrinter& printer, QWidget* parent)>;

    ReportOutput(const record::Document& document, Describe describe, QObject* parent = nullptr);

    // Whether the document's answers make a report (and the tables score them).
    bool canMake() const;
    // The report as it would be saved or printed now; none when the answers make
    // no report. Throws kintora::Error when the tables cannot score them.
    std::optional<Content> content() const;

    // Saves or prints the report, asking over `over`; does nothing when the
    // answers make no report.
    void run(Output output, QWidget* over);
    // Asks where to save the report and writes it there.
    void save(QWidget* over);
    // Prints the report through the print dialog, proposing suggestedPath()'s name
    // for printing to a file.
    void print(QWidget* over);

    // Where saving proposes to write the report: the document's proposed report
    // name in the folder `folder` gives (the documents folder by default).
    QString suggestedPath() const;
    void setFolder(std::function<QString()> folder) { folder_ = std::move(folder); }
    // Replace the save dialog and the print dialog.
    void setFileChooser(ui::FileChooser chooser) { chooseFile_ = std::move(chooser); }
    void setPrintDialog(PrintDialog dialog) { askHowToPrint_ = std::move(dialog); }
    // The default print dialog: Qt's, modal over `parent`.
    static bool askHowToPrint(QPrinter& printer, QWidget* parent);

signals:
    // A report has been written to `path`.
    void saved(const QString& path);

private:
    const record::Document& document_;
    Describe describe_;
    std::function<QString()> folder_;
    ui::FileChooser chooseFile_;
    PrintDialog askHowToPrint_ = &ReportOutput::askHowToPrint;
};

// Prints `content` on a printer set up for the page, asking how through
// `askHowToPrint` over `parent`; false when the evaluator cancels. The printer's
// document is named after `suggestedPath`'s file name (ReportOutput::suggestedPath()),
// which the print dialog proposes for printing to a file. Throws
// std::runtime_error when the page cannot be printed.
bool printContent(QWidget* parent, const Content& content, const ReportOutput::PrintDialog& askHowToPrint,
                  const QString& suggestedPath);

}  // namespace kintora::report
