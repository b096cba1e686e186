// The reports of several records, from the "Evaluación" menu: "Informe de un
// puesto..." (the records of a job in one PDF, a cover page first) and "Antes y
// después..." (two records of a job compared on one page). Each asks for the
// record files, then where to save the PDF, and writes it; the same requests
// can be made with a list of files (a list of records' chosen rows).
#pragma once

#include <QObject>
#include <QString>
#include <QStringList>
#include <functional>
#include <vector>

#include "print/print_module.h"
#include "record/record.h"
#include "widgets/file_dialogs.h"

class QAction;
class QWidget;

namespace kintora::app {

// Reads the records at `paths`, in order. Throws record::RecordError naming the
// first file that cannot be read.
std::vector<record::ListedRecord> readRecords(const QStringList& paths);

// Which of two records comes first: the earlier date, else the order given.
// Returns {before, after}.
std::pair<record::ListedRecord, record::ListedRecord> inOrder(record::ListedRecord first,
                                                              record::ListedRecord second);

// Whether two records are of the same job: the same company and workstation,
// whatever the case and the blanks around them.
bool sameJob(const record::Record& a, const record::Record& b);

class RecordReports : public QObject {
    Q_OBJECT
public:
    // Asks for record files, modal over the parent, starting in the folder given;
    // empty when the evaluator cancels.
    using RecordsChooser = std::function<QStringList(QWidget* parent, const QString& folder)>;

    // Wires the menu's entries `jobReport`, `beforeAfter` and `printJobReport`
    // (any may be null), its dialogs modal over `over`.
    RecordReports(QWidget* over, QAction* jobReport, QAction* beforeAfter,
                  QAction* printJobReport = nullptr);

    // The menu's entries: ask for the records, then for the PDF or the printer.
    void jobReport();
    void beforeAfter();
    void printJobReport();

    // Ask where to save and write the report of the records at `paths`; false
    // when cancelled or it could not be written (the error report says why).
    bool saveJobReport(const QStringList& paths);
    // Prints the same pages, asking how (Qt's print dialog, or the one set);
    // false when cancelled or it could not be printed (the error report says why).
    bool printJobReport(const QStringList& paths);
    // The two records at `paths` compared, the earlier as before; with any other
    // number of files says that two are needed. Two records of different jobs
    // are compared only once the evaluator, told so, asks for it.
    bool saveBeforeAfter(const QStringList& paths);

    // Replace the file dialogs (the tests answer in their place).
    void setRecordsChooser(RecordsChooser chooser) { chooseRecords_ = std::move(chooser); }
    void setReportChooser(ui::FileChooser chooser) { chooseReport_ = std::move(chooser); }
    void setPrintDialog(print::PrintDialog dialog) { printDialog_ = std::move(dialog); }

signals:
    // A report has been written to `path`.
    void saved(const QString& path);

private:
    QString reportPath(const QString& proposedName);
    // Says that the two records are of different jobs; whether to compare them
    // all the same.
    bool compareOtherJobs(const record::ListedRecord& before, const record::ListedRecord& after);

    QWidget* over_;
    RecordsChooser chooseRecords_;
    ui::FileChooser chooseReport_;
    print::PrintDialog printDialog_;
};

}  // namespace kintora::app
