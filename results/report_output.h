// Saving and printing the report of the open document: where the results
// window's "Guardar informe..." and Ctrl+P, and the checklist's "Imprimir
// informe...", end. It builds the report's content from the document, with its
// answers in the question windows' words (report::contentOf,
// record::describeAnswers), asks where to save it or how to print it, and
// writes or prints it; no window reads the answers for it.
#pragma once

#include <QObject>
#include <QString>
#include <functional>

#include "core/assessment_description.h"
#include "core/scoring.h"
#include "print/print_module.h"
#include "results/report.h"
#include "widgets/file_dialogs.h"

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
    // Asks how to print on the printer, set up for the page; false when cancelled.
    using PrintDialog = print::PrintDialog;

    explicit ReportOutput(const record::Document& document, QObject* parent = nullptr);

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
    // Prints the report through the print dialog, proposing the report's name for
    // a printed PDF.
    void print(QWidget* over);

    // Where saving proposes to write the report: the document's proposed report
    // name in the folder `folder` gives (the documents folder by default).
    QString suggestedPath() const;
    void setFolder(std::function<QString()> folder) { folder_ = std::move(folder); }
    // Replace the save dialog and the print dialog (an empty one restores Qt's).
    void setFileChooser(ui::FileChooser chooser) { chooseFile_ = std::move(chooser); }
    void setPrintDialog(PrintDialog dialog) { askHowToPrint_ = std::move(dialog); }

signals:
    // A report has been written to `path`.
    void saved(const QString& path);

private:
    const record::Document& document_;
    std::function<QString()> folder_;
    ui::FileChooser chooseFile_;
    PrintDialog askHowToPrint_;
};

}  // namespace kintora::report
