/*
 * Lists the records of a folder in a table that can be sorted and filtered, and offers to open,
 * export or report on them. Each reading runs in its own thread and posts progress and result back
 * to the window, where a generation number discards what an outdated reading still sends.
 * showListing fills the model, restores the current row and renews the file watches, whose changes
 * start another reading after a short delay. Opening, creating and reporting are only requested
 * through signals, while exports are written from here through exportRows.
 */
#include "overview/overview_window.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QFileSystemWatcher>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QSet>
#include <QSettings>
#include <QStandardPaths>
#include <QTableView>
#include <QThread>
#include <QTimer>
#include <QVBoxLayout>
#include <algorithm>
#include <stdexcept>

#include "catalog/csv.h"
#include "catalog/record_list.h"
#include "core/score_tables.h"
#include "overview/record_table.h"
#include "widgets/error_report.h"
#include "widgets/level_colours.h"

namespace kintora::overview {

namespace {

// Made anew for each use; QSettings cannot be copied, but returning the temporary directly needs
// no copy.
QSettings userSettings() { return QSettings(QStringLiteral("kintora"), QStringLiteral("kintora")); }
const QString kFolderKey = QStringLiteral("overview/folder");
const QString kSizeKey = QStringLiteral("overview/size");

// The most files watched for changes besides the folders (each takes a watch of
// the system's).
constexpr int kMostWatchedFiles = 4000;
// A reading that takes longer shows its progress.
constexpr int kProgressDelayMs = 400;
// Changes that come together are read once, this long after the last.
constexpr int kChangeDelayMs = 300;

}  // namespace

// Builds the widgets, then connects them, then restores the saved size and folder. The folder is
// only shown here; nothing is read until start, setFolder or refresh is called.
OverviewWindow::OverviewWindow(QWidget* parent) : QWidget(parent, Qt::Window) {
    setObjectName(QStringLiteral("OverviewWindow"));
    setWindowTitle(tr("Evaluaciones de una carpeta"));
    setAccessibleName(tr("Evaluaciones de una carpeta"));

    model_ = new RecordTable(this);
    filter_ = new RecordFilter(this);
    filter_->setSourceModel(model_);
    // Sorting uses the values the model gives for kSortRole instead of the displayed text.
    filter_->setSortRole(kSortRole);

    auto* folderLabel = new QLabel(tr("&Carpeta:"), this);
    folderLine_ = new QLineEdit(this);
    folderLine_->setObjectName(QStringLiteral("Folder"));
    folderLine_->setReadOnly(true);
    folderLine_->setAccessibleName(tr("Carpeta"));
    folderLabel->setBuddy(folderLine_);
    auto* chooseButton = new QPushButton(tr("&Elegir carpeta..."), this);
    chooseButton->setObjectName(QStringLiteral("ChooseFolder"));
    auto* refreshButton = new QPushButton(tr("&Actualizar"), this);
    refreshButton->setObjectName(QStringLiteral("Refresh"));
    refreshButton->setShortcut(QKeySequence::Refresh);

    auto* filterLabel = new QLabel(tr("&Filtrar:"), this);
    filterText_ = new QLineEdit(this);
    filterText_->setObjectName(QStringLiteral("FilterText"));
    filterText_->setAccessibleName(tr("Filtrar por texto"));
    filterText_->setClearButtonEnabled(true);
    filterLabel->setBuddy(filterText_);
    auto* levelLabel = new QLabel(tr("Ni&vel:"), this);
    levelFilter_ = new QComboBox(this);
    levelFilter_->setObjectName(QStringLiteral("LevelFilter"));
    levelFilter_->setAccessibleName(tr("Filtrar por nivel de actuación"));
    // Each entry carries its level, or one of the filter's special values, as item data. The
    // filter is given that data and not the entry's position, so entries can be reordered freely.
    levelFilter_->addItem(tr("Todos los niveles"), RecordFilter::kAllLevels);
    for (const ui::LevelLook& look : ui::kLevelLooks)
        levelFilter_->addItem(tr("Nivel %1").arg(look.level), look.level);
    levelFilter_->addItem(tr("Sin puntuación"), RecordFilter::kNoLevel);
    levelLabel->setBuddy(levelFilter_);
    grouped_ = new QCheckBox(tr("A&grupar por empresa y puesto"), this);
    grouped_->setObjectName(QStringLiteral("Grouped"));

    table_ = new QTableView(this);
    table_->setObjectName(QStringLiteral("Records"));
    table_->setAccessibleName(tr("Evaluaciones"));
    table_->setModel(filter_);
    table_->setSortingEnabled(true);
    table_->sortByColumn(int(Column::Company), Qt::AscendingOrder);
    table_->setSelectionBehavior(QAbstractItemView::SelectRows);
    // Several rows can be selected because the reports work on a selection: one or more records
    // for a workstation report, exactly two for a before and after.
    table_->setSelectionMode(QAbstractItemView::ExtendedSelection);
    table_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    // Tab moves on to the next control instead of the next cell, so the keyboard can leave the
    // table.
    table_->setTabKeyNavigation(false);
    table_->setAlternatingRowColors(true);
    table_->verticalHeader()->hide();
    table_->horizontalHeader()->setSectionsMovable(true);
    table_->horizontalHeader()->setStretchLastSection(true);

    progress_ = new QProgressBar(this);
    progress_->setObjectName(QStringLiteral("Progress"));
    progress_->setAccessibleName(tr("Lectura de la carpeta"));
    progress_->hide();
    status_ = new QLabel(this);
    status_->setObjectName(QStringLiteral("Status"));
    status_->setWordWrap(true);
    status_->setTextInteractionFlags(Qt::TextSelectableByMouse);

    openButton_ = new QPushButton(tr("A&brir"), this);
    openButton_->setObjectName(QStringLiteral("OpenRecord"));
    newButton_ = new QPushButton(tr("&Nueva en el mismo puesto"), this);
    newButton_->setObjectName(QStringLiteral("NewAtSameWorkstation"));
    exportButton_ = new QPushButton(tr("E&xportar CSV..."), this);
    exportButton_->setObjectName(QStringLiteral("ExportCsv"));
    spreadsheetButton_ = new QPushButton(tr("Exportar &hoja de cálculo..."), this);
    spreadsheetButton_->setObjectName(QStringLiteral("ExportSpreadsheet"));
    jobReportButton_ = new QPushButton(tr("&Informe del puesto..."), this);
    jobReportButton_->setObjectName(QStringLiteral("JobReport"));
    beforeAfterButton_ = new QPushButton(tr("Antes y &después..."), this);
    beforeAfterButton_->setObjectName(QStringLiteral("BeforeAfter"));
    auto* closeButton = new QPushButton(tr("Ce&rrar"), this);
    closeButton->setObjectName(QStringLiteral("CloseOverview"));

    auto* top = new QHBoxLayout;
    top->addWidget(folderLabel);
    top->addWidget(folderLine_, 1);
    top->addWidget(chooseButton);
    top->addWidget(refreshButton);
    auto* filters = new QHBoxLayout;
    filters->addWidget(filterLabel);
    filters->addWidget(filterText_, 1);
    filters->addWidget(levelLabel);
    filters->addWidget(levelFilter_);
    filters->addWidget(grouped_);
    auto* reports = new QHBoxLayout;
    reports->addStretch(1);
    reports->addWidget(spreadsheetButton_);
    reports->addWidget(jobReportButton_);
    reports->addWidget(beforeAfterButton_);
    auto* bottom = new QHBoxLayout;
    bottom->addWidget(progress_);
    bottom->addWidget(status_, 1);
    bottom->addWidget(openButton_);
    bottom->addWidget(newButton_);
    bottom->addWidget(exportButton_);
    bottom->addWidget(closeButton);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addLayout(filters);
    layout->addWidget(table_, 1);
    layout->addLayout(reports);
    layout->addLayout(bottom);

    watcher_ = new QFileSystemWatcher(this);
    changeDelay_ = new QTimer(this);
    // Single-shot, and started again by each change, so the wait counts from the last one: changes
    // at 0, 200 and 400 ms lead to one reading at 700 ms.
    changeDelay_->setSingleShot(true);
    changeDelay_->setInterval(kChangeDelayMs);
    progressDelay_ = new QTimer(this);
    progressDelay_->setSingleShot(true);
    progressDelay_->setInterval(kProgressDelayMs);

    // Wraps a handler without arguments so that it runs inside ui::guarded. The resulting lambda
    // takes no arguments either, so it fits signals that carry some, such as clicked and
    // activated.
    const auto guard = [this](void (OverviewWindow::*handler)()) {
        return [this, handler] { ui::guarded([this, handler] { (this->*handler)(); }); };
    };
    connect(chooseButton, &QPushButton::clicked, this, guard(&OverviewWindow::chooseFolder));
    connect(refreshButton, &QPushButton::clicked, this, guard(&OverviewWindow::refresh));
    connect(openButton_, &QPushButton::clicked, this, guard(&OverviewWindow::openCurrent));
    connect(newButton_, &QPushButton::clicked, this, guard(&OverviewWindow::newAtSameWorkstation));
    connect(exportButton_, &QPushButton::clicked, this, guard(&OverviewWindow::exportCsv));
    connect(spreadsheetButton_, &QPushButton::clicked, this,
            guard(&OverviewWindow::exportSpreadsheet));
    connect(jobReportButton_, &QPushButton::clicked, this, guard(&OverviewWindow::askForJobReport));
    connect(beforeAfterButton_, &QPushButton::clicked, this,
            guard(&OverviewWindow::askForBeforeAfter));
    connect(closeButton, &QPushButton::clicked, this, &QWidget::close);
    connect(table_, &QAbstractItemView::activated, this, guard(&OverviewWindow::openCurrent));
    connect(filterText_, &QLineEdit::textChanged, filter_, &RecordFilter::setText);
    connect(levelFilter_, &QComboBox::currentIndexChanged, this,
            [this] { filter_->setLevel(levelFilter_->currentData().toInt()); });
    connect(grouped_, &QCheckBox::toggled, filter_, &RecordFilter::setGrouped);
    // Filtering, sorting and new listings all change which rows are shown, and with them whether
    // there is anything to export.
    connect(filter_, &QAbstractItemModel::modelReset, this, &OverviewWindow::updateButtons);
    connect(filter_, &QAbstractItemModel::layoutChanged, this, &OverviewWindow::updateButtons);
    connect(filter_, &QAbstractItemModel::rowsInserted, this, &OverviewWindow::updateButtons);
    connect(filter_, &QAbstractItemModel::rowsRemoved, this, &OverviewWindow::updateButtons);
    // The current row and the selection are followed separately: the first decides opening and
    // creating, the second the reports.
    connect(table_->selectionModel(), &QItemSelectionModel::currentChanged, this,
            &OverviewWindow::updateButtons);
    connect(table_->selectionModel(), &QItemSelectionModel::selectionChanged, this,
            &OverviewWindow::updateButtons);
    connect(watcher_, &QFileSystemWatcher::directoryChanged, changeDelay_,
            qOverload<>(&QTimer::start));
    connect(watcher_, &QFileSystemWatcher::fileChanged, changeDelay_, qOverload<>(&QTimer::start));
    connect(changeDelay_, &QTimer::timeout, this, guard(&OverviewWindow::refresh));
    connect(progressDelay_, &QTimer::timeout, progress_, &QWidget::show);

    // The dialogs are held as replaceable functions, and the code that calls them takes an empty
    // path as a cancelled choice.
    chooseFolder_ = [](QWidget* parent, const QString& current) {
        return QFileDialog::getExistingDirectory(parent, tr("Carpeta de las evaluaciones"),
                                                 current);
    };
    chooseExport_ = [](QWidget* parent, const QString& suggested) {
        return QFileDialog::getSaveFileName(parent, tr("Exportar CSV"), suggested,
                                            tr("Tablas CSV (*.csv)"));
    };
    chooseSpreadsheet_ = [](QWidget* parent, const QString& suggested) {
        return QFileDialog::getSaveFileName(parent, tr("Exportar hoja de cálculo"), suggested,
                                            tr("Hojas de cálculo (*.xlsx)"));
    };

    resize(userSettings().value(kSizeKey, QSize(1000, 560)).toSize());
    folder_ = userSettings().value(kFolderKey).toString();
    folderLine_->setText(QDir::toNativeSeparators(folder_));
    updateButtons();
}

// The threads use this window, so each must have ended before it goes. Only the latest flag needs
// setting, because startReading has already set those of earlier readings; wait then blocks until
// each thread notices.
OverviewWindow::~OverviewWindow() {
    if (cancel_) cancel_->store(true);
    for (QThread* thread : threads_) {
        thread->wait();
        delete thread;
    }
}

void OverviewWindow::setFolder(const QString& folder) {
    // Made absolute because watch compares it with the start of absolute folder paths. An empty
    // folder stays empty, which refresh takes as nothing to read.
    folder_ = folder.isEmpty() ? QString() : QFileInfo(folder).absoluteFilePath();
    folderLine_->setText(QDir::toNativeSeparators(folder_));
    userSettings().setValue(kFolderKey, folder_);
    refresh();
}

void OverviewWindow::refresh() {
    if (folder_.isEmpty()) return;
    startReading();
}

// A remembered folder that no longer exists leads to the chooser, just as having none does.
void OverviewWindow::start() {
    if (folder_.isEmpty() || !QFileInfo(folder_).isDir())
        chooseFolder();
    else
        refresh();
}

// Starts a reading without waiting for the one before it. That one is told to stop and may still
// be running for a while, so several threads can be in threads_ at once.
void OverviewWindow::startReading() {
    if (cancel_) cancel_->store(true);  // an earlier reading stops
    // Each reading has its own flag, shared with its thread: replacing cancel_ neither revives an
    // earlier reading nor destroys the flag it is still looking at.
    auto cancel = std::make_shared<std::atomic_bool>(false);
    cancel_ = cancel;
    // The thread carries its number by value, and the comparison with generation_ is made later in
    // the window's thread, so generation_ itself is not read from two threads.
    const quint64 generation = ++generation_;
    // A copy: the program may read its tables again while this thread scores.
    const ScoreTables tables = scoreTables();
    const QString folder = folder_;
    QThread* thread = QThread::create([this, folder, tables, cancel, generation] {
        // Called in the reading thread, where widgets must not be touched; the queued call hands
        // the numbers to the window's own thread.
        const auto progress = [this, generation](int done, int total) {
            QMetaObject::invokeMethod(
                this, [this, generation, done, total] { showProgress(generation, done, total); },
                Qt::QueuedConnection);
        };
        // Held by a shared pointer so that the queued call can carry the listing across threads
        // without copying its rows.
        auto listing = std::make_shared<catalog::Listing>(
            catalog::listFolder(folder, tables, 0, progress, cancel.get()));
        QMetaObject::invokeMethod(
            this, [this, generation, listing] { showListing(generation, *listing); },
            Qt::QueuedConnection);
    });
    thread->setObjectName(QStringLiteral("OverviewReading"));
    threads_.push_back(thread);
    // Runs in the window's thread. The thread leaves threads_ before its deletion is scheduled, so
    // the destructor does not wait for it or delete it a second time.
    connect(thread, &QThread::finished, this, [this, thread] {
        std::erase(threads_, thread);
        if (reading_ == thread) reading_ = nullptr;
        thread->deleteLater();
    });
    reading_ = thread;
    status_->setText(tr("Leyendo la carpeta..."));
    // A range of 0 to 0 makes the bar a busy indicator until the first progress report brings a
    // total.
    progress_->setRange(0, 0);
    // The bar appears only if this timer runs out; showListing stops it, so a quick reading never
    // makes the bar flash.
    progressDelay_->start();
    thread->start(QThread::LowPriority);
}

void OverviewWindow::showProgress(quint64 generation, int done, int total) {
    // A report may have been queued before its reading was replaced. With reading 3 under way, one
    // from reading 2 is dropped here.
    if (generation != generation_) return;
    progress_->setRange(0, total);
    progress_->setValue(done);
    status_->setText(tr("Leyendo %1 de %2 evaluaciones...").arg(done).arg(total));
}

// Takes the rows out of the listing by moving them, so the listing is used up afterwards.
void OverviewWindow::showListing(quint64 generation, catalog::Listing& listing) {
    if (generation != generation_) return;
    progressDelay_->stop();
    progress_->hide();
    // The row chosen stays chosen, when it is still listed.
    const QString chosen =
        currentSourceRow() >= 0 ? model_->row(currentSourceRow()).path : QString();
    folderErrors_ = listing.folderErrors;
    model_->setRows(std::move(listing.rows));
    int damaged = 0;
    for (const catalog::Row& row : model_->rows())
        if (!row.ok()) ++damaged;
    QStringList lines;
    lines << tr("Evaluaciones: %1").arg(model_->rows().size());
    if (damaged) lines.last() += tr("; no se pueden leer: %1").arg(damaged);
    lines << folderErrors_;
    status_->setText(lines.join(u'\n'));
    // Searches the rows as shown, so a record that the filter hides is not found. If no row is
    // current after that, the first one shown is taken.
    for (int i = 0; i < filter_->rowCount(); ++i)
        if (pathAt(i) == chosen) {
            table_->setCurrentIndex(filter_->index(i, 0));
            break;
        }
    if (!table_->currentIndex().isValid() && filter_->rowCount() > 0)
        table_->setCurrentIndex(filter_->index(0, 0));
    watch();
    updateButtons();
    emit listed();
}

// The folder, its subfolders and the records in them, so that a record added,
// removed or changed is listed afresh.
void OverviewWindow::watch() {
    // The watches are rebuilt from nothing after each listing, which also takes up again files the
    // watcher dropped when they were removed or replaced. The test for an empty list avoids the
    // warning Qt prints for one.
    if (const QStringList watched = watcher_->files() + watcher_->directories(); !watched.isEmpty())
        watcher_->removePaths(watched);
    QSet<QString> folders{folder_};
    QStringList files;
    for (const catalog::Row& row : model_->rows()) {
        const QFileInfo info(row.path);
        // Climbs from the record's folder towards folder_ and stops at the first folder already
        // noted, as those above it were noted with it. A record in a/b/c under a adds a/b/c and
        // a/b; a second one there adds nothing.
        for (QDir dir = info.dir();
             dir.absolutePath().startsWith(folder_) && !folders.contains(dir.absolutePath());
             dir.cdUp())
            folders.insert(dir.absolutePath());
        // Records past the limit are covered only by the watch on their folder: of 5000 records,
        // 4000 have a watch of their own.
        if (files.size() < kMostWatchedFiles) files << row.path;
    }
    // The folder may have been removed since the reading began, and then there is nothing to
    // watch.
    if (QFileInfo(folder_).isDir()) watcher_->addPaths(QStringList(folders.begin(), folders.end()));
    if (!files.isEmpty()) watcher_->addPaths(files);
}

// Takes a row as shown and maps it through the filter, because sorting and filtering make shown
// rows differ from the model's.
QString OverviewWindow::pathAt(int shownRow) const {
    const QModelIndex source = filter_->mapToSource(filter_->index(shownRow, 0));
    return source.isValid() ? model_->row(source.row()).path : QString();
}

// Gives the current row's number in the model, or -1 when no row is current; callers test for that
// before they use it.
int OverviewWindow::currentSourceRow() const {
    const QModelIndex current = table_->currentIndex();
    if (!current.isValid()) return -1;
    return filter_->mapToSource(current).row();
}

// Opening needs only a current row, even one that could not be read, whereas a new record needs a
// readable row to copy from. The spreadsheet button also stays disabled until a writer has been
// set.
void OverviewWindow::updateButtons() {
    const int row = currentSourceRow();
    openButton_->setEnabled(row >= 0);
    newButton_->setEnabled(row >= 0 && model_->row(row).ok());
    exportButton_->setEnabled(filter_->rowCount() > 0);
    spreadsheetButton_->setEnabled(writeSpreadsheet_ && filter_->rowCount() > 0);
    // Counts readable records only: three selected rows of which one is damaged make two, which
    // enables the before and after button.
    const qsizetype chosen = chosenPaths().size();
    jobReportButton_->setEnabled(chosen > 0);
    beforeAfterButton_->setEnabled(chosen == 2);
}

void OverviewWindow::setSpreadsheetWriter(SpreadsheetWriter writer) {
    writeSpreadsheet_ = std::move(writer);
    updateButtons();
}

// The selection comes in no useful order, so it is sorted by shown row. For a before and after,
// the record higher in the table is therefore the first path.
QStringList OverviewWindow::chosenPaths() const {
    QModelIndexList chosen = table_->selectionModel()->selectedRows();
    std::sort(chosen.begin(), chosen.end(),
              [](const QModelIndex& a, const QModelIndex& b) { return a.row() < b.row(); });
    QStringList paths;
    for (const QModelIndex& index : chosen) {
        const QModelIndex source = filter_->mapToSource(index);
        if (source.isValid() && model_->row(source.row()).ok())
            paths << model_->row(source.row()).path;
    }
    return paths;
}

// Goes through the filter row by row, so exports contain what the table shows, in the order it
// shows it.
std::vector<const catalog::Row*> OverviewWindow::shownRowList() const {
    std::vector<const catalog::Row*> rows;
    for (int i = 0; i < filter_->rowCount(); ++i)
        rows.push_back(&model_->row(filter_->mapToSource(filter_->index(i, 0)).row()));
    return rows;
}

void OverviewWindow::chooseFolder() {
    const QString chosen = chooseFolder_ ? chooseFolder_(this, folder_) : QString();
    if (!chosen.isEmpty()) setFolder(chosen);
}

void OverviewWindow::openCurrent() {
    if (const int row = currentSourceRow(); row >= 0) emit openRequested(model_->row(row).path);
}

void OverviewWindow::newAtSameWorkstation() {
    const int row = currentSourceRow();
    if (row < 0 || !model_->row(row).ok()) return;
    const record::Identification& shown = model_->row(row).record.identification;
    // Begins with an empty identification and takes over four fields; whatever else the shown
    // record's identification holds is left behind.
    record::Identification kept;
    kept.company = shown.company;
    kept.workstation = shown.workstation;
    kept.task = shown.task;
    kept.evaluator = shown.evaluator;
    emit newRecordRequested(kept);
}

void OverviewWindow::exportCsv() {
    // writeCsv reports failure as a text, while exportRows expects a writer to throw, so the text
    // is turned into an exception here.
    exportRows(".csv", chooseExport_, [](const QString& path, const Rows& rows) {
        if (const QString error = catalog::writeCsv(path, rows); !error.isEmpty())
            throw std::runtime_error(error.toStdString());
    });
}

void OverviewWindow::exportSpreadsheet() {
    if (writeSpreadsheet_) exportRows(".xlsx", chooseSpreadsheet_, writeSpreadsheet_);
}

// The common path of both exports: propose a name in the current folder, or in the home folder
// when none is set, ask for the path, write and report the outcome. Cancelling leaves the status
// line as it was.
void OverviewWindow::exportRows(const char* suffix, const Chooser& choose,
                                const SpreadsheetWriter& write) {
    const Rows rows = shownRowList();
    const QString suggested =
        QDir(folder_.isEmpty() ? QDir::homePath() : folder_)
            .filePath(tr("evaluaciones", "the proposed name of an exported table") +
                      QLatin1String(suffix));
    const QString path = choose ? choose(this, suggested) : QString();
    if (path.isEmpty()) return;
    try {
        write(path, rows);
    } catch (const std::runtime_error& e) {
        ui::showErrorReport(QString::fromUtf8(e.what()));
        return;
    }
    // The message counts readable rows only: with 10 shown and 2 of them damaged, it says 8.
    const auto written =
        std::count_if(rows.begin(), rows.end(), [](const catalog::Row* r) { return r->ok(); });
    status_->setText(tr("Exportadas a «%1» (evaluaciones: %2).")
                         .arg(QDir::toNativeSeparators(path))
                         .arg(written));
}

void OverviewWindow::askForJobReport() {
    if (const QStringList paths = chosenPaths(); !paths.isEmpty()) emit jobReportRequested(paths);
}

// Checks the number again, so the signal carries exactly two paths even if this is reached by
// another way than the enabled button.
void OverviewWindow::askForBeforeAfter() {
    if (const QStringList paths = chosenPaths(); paths.size() == 2)
        emit beforeAfterRequested(paths);
}

// The size is saved at closing, and the constructor restores it for the next window.
void OverviewWindow::closeEvent(QCloseEvent* event) {
    userSettings().setValue(kSizeKey, size());
    QWidget::closeEvent(event);
}

}  // namespace kintora::overview
