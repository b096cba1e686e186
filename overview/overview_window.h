// "Evaluaciones de una carpeta": a resizable window, not modal, listing every
// record under a folder (subfolders included) with its identification, scores,
// action level (in its colour, with its words) and photo, and why a record cannot
// be read. The folder is read on a worker thread, with its progress shown, and
// read again on "Actualizar" or when its files change. Sorted by any column,
// filtered by text and by action level, grouped by company and workstation; the
// rows shown exported as CSV or, through the writer the program gives, as a
// spreadsheet. Enter or a double click asks for the record to be opened; "Nueva
// en el mismo puesto" for a record of the next worker at the same workstation;
// "Informe del puesto..." for the report of the rows chosen, "Antes y
// después..." for two of them compared. Several rows are chosen as in any list
// (Shift or Ctrl with a click or the arrow keys; Ctrl+Space). Its size and
// folder are kept in the user's settings.
#pragma once

#include <QPointer>
#include <QString>
#include <QWidget>
#include <atomic>
#include <functional>
#include <memory>
#include <vector>

#include "catalog/record_list.h"
#include "record/record.h"

class QCheckBox;
class QComboBox;
class QFileSystemWatcher;
class QLabel;
class QLineEdit;
class QProgressBar;
class QPushButton;
class QTableView;
class QThread;
class QTimer;

namespace kintora::overview {

class RecordFilter;
class RecordTable;

class OverviewWindow : public QWidget {
    Q_OBJECT
public:
    // Asks for a folder (`current` the one shown) or, for the export, where to
    // write (`suggested` a path); empty when cancelled. Tests answer in place of
    // the file dialogs.
    using Chooser = std::function<QString(QWidget* parent, const QString& suggested)>;

    // Writes `rows` as a spreadsheet at `path`, whole or not at all; throws
    // std::runtime_error with the sentence that says why it could not.
    using Rows = std::vector<const catalog::Row*>;
    using SpreadsheetWriter = std::function<void(const QString& path, const Rows& rows)>;

    explicit OverviewWindow(QWidget* parent = nullptr);
    ~OverviewWindow() override;

    QString folder() const { return folder_; }
    // Lists `folder` (and keeps it as the folder shown next time).
    void setFolder(const QString& folder);
    // Reads the folder again.
    void refresh();
    // Lists the folder shown, or asks for one when there is none yet.
    void start();
    // Whether the folder is being read.
    bool isReading() const { return reading_ != nullptr; }

    void setFolderChooser(Chooser chooser) { chooseFolder_ = std::move(chooser); }
    void setExportChooser(Chooser chooser) { chooseExport_ = std::move(chooser); }
    void setSpreadsheetChooser(Chooser chooser) { chooseSpreadsheet_ = std::move(chooser); }
    // Without one, "Exportar hoja de cálculo..." stays disabled.
    void setSpreadsheetWriter(SpreadsheetWriter writer);

    // The rows shown, as the table shows them, and the paths of their files.
    RecordFilter* shownRows() const { return filter_; }
    QTableView* table() const { return table_; }
    QString pathAt(int shownRow) const;
    // The paths of the chosen rows that could be read, in the order shown.
    QStringList chosenPaths() const;

signals:
    // The evaluator asks to open the record at `path`.
    void openRequested(const QString& path);
    // The evaluator asks for a new record with this identification (the
    // company, workstation, task and evaluator of the chosen row).
    void newRecordRequested(const record::Identification& identification);
    // The evaluator asks for the report of the job of the records at `paths`.
    void jobReportRequested(const QStringList& paths);
    // The evaluator asks for the two records at `paths` compared.
    void beforeAfterRequested(const QStringList& paths);
    // A reading has ended and its rows are shown.
    void listed();

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    void chooseFolder();
    void exportCsv();
    void exportSpreadsheet();
    // Asks with `choose` where to write the rows shown (the proposed name ending
    // in `suffix`) and writes them with `write`, which throws std::runtime_error
    // with the sentence that says why it could not; the status line says where
    // they went.
    void exportRows(const char* suffix, const Chooser& choose, const SpreadsheetWriter& write);
    void askForJobReport();
    void askForBeforeAfter();
    std::vector<const catalog::Row*> shownRowList() const;
    void openCurrent();
    void newAtSameWorkstation();
    void startReading();
    void showListing(quint64 generation, catalog::Listing& listing);
    void showProgress(quint64 generation, int done, int total);
    void watch();
    void updateButtons();
    int currentSourceRow() const;

    QString folder_;
    RecordTable* model_;
    RecordFilter* filter_;
    QTableView* table_;
    QLineEdit* folderLine_;
    QLineEdit* filterText_;
    QComboBox* levelFilter_;
    QCheckBox* grouped_;
    QProgressBar* progress_;
    QLabel* status_;
    QPushButton* openButton_;
    QPushButton* newButton_;
    QPushButton* exportButton_;
    QPushButton* spreadsheetButton_;
    QPushButton* jobReportButton_;
    QPushButton* beforeAfterButton_;
    QFileSystemWatcher* watcher_;
    QTimer* changeDelay_;
    QTimer* progressDelay_;
    QStringList folderErrors_;
    Chooser chooseFolder_;
    Chooser chooseExport_;
    Chooser chooseSpreadsheet_;
    SpreadsheetWriter writeSpreadsheet_;

    // The reading under way, if any; a newer one makes the earlier one stop.
    quint64 generation_ = 0;
    QThread* reading_ = nullptr;
    std::shared_ptr<std::atomic_bool> cancel_;
    std::vector<QThread*> threads_;  // every reading thread not yet finished
    bool readAgain_ = false;
};

}  // namespace kintora::overview
