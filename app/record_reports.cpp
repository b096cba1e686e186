/*
 * Reads chosen record files and turns them into a saved job report, a printout or a
 * before-and-after page. The menu's entries get paths from chooseRecords_ and pass them to the
 * methods that take a list, which read, compose and write inside reported(), so that a
 * std::exception or RecordError ends as an error report and false. The records are read and the
 * document composed before a save path is asked for. A finished file is announced by saved(),
 * which the constructor connects to RecentRecords::rememberFolder.
 */
#include "app/record_reports.h"

#include <QAction>
#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QMessageBox>
#include <QPushButton>

#include "app/recent_records.h"
#include "record/record_file.h"
#include "results/before_after.h"
#include "results/job_report.h"
#include "results/page_document.h"
#include "widgets/error_report.h"

namespace kintora::app {

namespace {

// Qt's dialog for several record files, with the object name the tests find it by.
QStringList chooseRecordFiles(QWidget* parent, const QString& folder) {
    QFileDialog dialog(
        parent, QCoreApplication::translate("kintora::app::RecordReports", "Elegir evaluaciones"));
    dialog.setObjectName(QStringLiteral("RecordsFileDialog"));
    dialog.setModal(true);
    dialog.setAcceptMode(QFileDialog::AcceptOpen);
    dialog.setFileMode(QFileDialog::ExistingFiles);
    dialog.setNameFilter(
        QCoreApplication::translate("kintora::ui::FileDialogs", "Evaluaciones RULA (*.rula)"));
    dialog.setDirectory(folder);
    // A cancelled dialog gives an empty list, which the menu's entries take as nothing to do.
    if (dialog.exec() != QDialog::Accepted) return {};
    return dialog.selectedFiles();
}

// Runs `write`, showing in the error report why a record could not be read or the
// report written; false then.
bool reported(const std::function<bool()>& write) {
    try {
        // A false from `write` is passed on with no error report, which keeps a cancelled dialog
        // silent. Exceptions of other types are not caught here.
        return write();
    } catch (const record::RecordError& e) {
        ui::showErrorReport(e.message());
    } catch (const std::exception& e) {
        ui::showErrorReport(QString::fromUtf8(e.what()));
    }
    return false;
}

}  // namespace

bool sameJob(const record::Record& a, const record::Record& b) {
    const auto same = [](const QString& x, const QString& y) {
        // " Corte 2" and "corte 2" are the same, and so are two blank fields; an accent still
        // makes a difference. Both company and workstation must match.
        return x.trimmed().compare(y.trimmed(), Qt::CaseInsensitive) == 0;
    };
    return same(a.identification.company, b.identification.company) &&
           same(a.identification.workstation, b.identification.workstation);
}

std::vector<record::ListedRecord> readRecords(const QStringList& paths) {
    std::vector<record::ListedRecord> records;
    // One unreadable file ends the whole read by its exception, so callers never work on part of
    // the list.
    for (const QString& path : paths) records.push_back({record::load(path), path});
    return records;
}

std::pair<record::ListedRecord, record::ListedRecord> inOrder(record::ListedRecord first,
                                                              record::ListedRecord second) {
    const QDate a = first.record.identification.date, b = second.record.identification.date;
    // The order changes only when both dates are valid and the second is strictly earlier: the
    // 20th followed by the 5th of one month comes back swapped. Equal dates, or one missing, keep
    // the order given.
    if (a.isValid() && b.isValid() && b < a) return {std::move(second), std::move(first)};
    return {std::move(first), std::move(second)};
}

RecordReports::RecordReports(QWidget* over, QAction* jobReport, QAction* beforeAfter,
                             QAction* printJobReport)
    : QObject(over), over_(over), chooseRecords_(&chooseRecordFiles) {
    chooseReport_ = [](QWidget* parent, const QString& suggested) {
        return ui::chooseFile(parent, ui::FileKind::Report, ui::FileAction::Save, suggested);
    };
    // In this constructor the parameters hide the methods of the same names, so the lambdas need
    // this-> to call the method and not name the action.
    if (jobReport)
        connect(jobReport, &QAction::triggered, this,
                [this] { ui::guarded([this] { this->jobReport(); }); });
    if (beforeAfter)
        connect(beforeAfter, &QAction::triggered, this,
                [this] { ui::guarded([this] { this->beforeAfter(); }); });
    if (printJobReport)
        connect(printJobReport, &QAction::triggered, this,
                [this] { ui::guarded([this] { this->printJobReport(); }); });
    // Only the two saving methods emit saved(); printing leaves the remembered folder as it was.
    connect(this, &RecordReports::saved, this, &RecentRecords::rememberFolder);
}

void RecordReports::jobReport() {
    const QStringList paths = chooseRecords_(over_, RecentRecords::lastFolder());
    if (!paths.isEmpty()) saveJobReport(paths);
}

void RecordReports::printJobReport() {
    const QStringList paths = chooseRecords_(over_, RecentRecords::lastFolder());
    if (!paths.isEmpty()) printJobReport(paths);
}

void RecordReports::beforeAfter() {
    const QStringList paths = chooseRecords_(over_, RecentRecords::lastFolder());
    if (!paths.isEmpty()) saveBeforeAfter(paths);
}

QString RecordReports::reportPath(const QString& proposedName) {
    // The extension is added here, so callers propose a bare name: "informe-puesto" is suggested
    // as informe-puesto.pdf in the last folder. An empty result means that no path was chosen.
    const QString folder = RecentRecords::lastFolder();
    return chooseReport_(over_, QDir(folder).filePath(proposedName + QStringLiteral(".pdf")));
}

bool RecordReports::saveJobReport(const QStringList& paths) {
    return reported([&] {
        // Reading comes before the question of where to save, so an unreadable record is reported
        // without the evaluator having picked a name for nothing.
        const std::vector<record::ListedRecord> records = readRecords(paths);
        const report::JobReport made = report::jobReportOf(records, QDateTime::currentDateTime());
        const QString path = reportPath(tr("informe-puesto"));
        if (path.isEmpty()) return false;
        report::saveJobReport(path, made);
        // Reached only when the write has not thrown, so listeners never hear of a report that
        // failed.
        emit saved(path);
        return true;
    });
}

bool RecordReports::printJobReport(const QStringList& paths) {
    return reported([&] {
        const std::vector<record::ListedRecord> records = readRecords(paths);
        const report::JobReport made = report::jobReportOf(records, QDateTime::currentDateTime());
        // This path is put together without asking: printing skips reportPath() and hands the name
        // to printDocument() with the dialog setting.
        const QString pdf = QDir(RecentRecords::lastFolder())
                                .filePath(tr("informe-puesto") + QStringLiteral(".pdf"));
        return report::printDocument(over_, report::documentOf(made), pdf, printDialog_);
    });
}

bool RecordReports::compareOtherJobs(const record::ListedRecord& before,
                                     const record::ListedRecord& after) {
    const auto job = [](const record::ListedRecord& r) {
        // Trimmed as in sameJob(), so a field of blanks counts as empty and is shown as "sin
        // empresa" or "sin puesto".
        const QString company = r.record.identification.company.trimmed(),
                      workstation = r.record.identification.workstation.trimmed();
        // The three values go in by one arg() call, which fills all the places at once; with
        // chained calls, a "%2" inside a file name would be taken for a place to fill.
        return tr("«%1» (%2, %3)")
            .arg(QFileInfo(r.path).fileName(), company.isEmpty() ? tr("sin empresa") : company,
                 workstation.isEmpty() ? tr("sin puesto") : workstation);
    };
    QMessageBox box(QMessageBox::Warning, tr("Antes y después"),
                    tr("Las dos evaluaciones no son del mismo puesto: %1 y %2. Una comparación "
                       "de antes y después es de un mismo puesto de trabajo.")
                        .arg(job(before), job(after)),
                    QMessageBox::NoButton, over_);
    box.setObjectName(QStringLiteral("OtherJobQuestion"));
    QPushButton* compare = box.addButton(tr("Comparar igualmente"), QMessageBox::AcceptRole);
    compare->setObjectName(QStringLiteral("Compare"));
    QPushButton* cancel = box.addButton(tr("Cancelar"), QMessageBox::RejectRole);
    cancel->setObjectName(QStringLiteral("Cancel"));
    // Enter and Escape both land on Cancelar, and so does closing the box, so the comparison goes
    // ahead only on an explicit click.
    box.setDefaultButton(cancel);
    box.setEscapeButton(cancel);
    box.exec();
    return box.clickedButton() == compare;
}

bool RecordReports::saveBeforeAfter(const QStringList& paths) {
    // Checked before any file is read; it is also what makes records[0] and records[1] valid
    // below.
    if (paths.size() != 2) {
        ui::showErrorReport(
            tr("Elija dos evaluaciones del mismo puesto: la de antes y la de "
               "después del cambio."));
        return false;
    }
    return reported([&] {
        std::vector<record::ListedRecord> records = readRecords(paths);
        auto [before, after] = inOrder(std::move(records[0]), std::move(records[1]));
        // The question is asked after ordering, so it names the earlier record first. Declining
        // returns false before any page is composed or path asked for.
        if (!sameJob(before.record, after.record) && !compareOtherJobs(before, after)) return false;
        const report::BeforeAfterPage page =
            report::beforeAfterOf(before, after, QDateTime::currentDateTime());
        const QString path = reportPath(tr("antes-y-despues"));
        if (path.isEmpty()) return false;
        report::saveBeforeAfter(path, page);
        emit saved(path);
        return true;
    });
}

}  // namespace kintora::app
