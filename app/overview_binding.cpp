/*
 * Connects the folder overview window to the open document and the report maker. The checklist's
 * menu action leads to showWindow, which makes the window on first use and connects its signals
 * once, and those signals come back here as requests. Requests that replace the open record pass
 * RecordMenu::maybeSave first, so a refusal leaves the document untouched. Handlers run inside
 * ui::guarded.
 */
#include "app/overview_binding.h"

#include <QAction>
#include <QDate>

#include "app/checklist.h"
#include "app/record_menu.h"
#include "app/record_reports.h"
#include "overview/overview_window.h"
#include "record/document.h"
#include "results/records_spreadsheet.h"
#include "widgets/error_report.h"

namespace kintora::app {

OverviewBinding::OverviewBinding(TFormPpal* checklist, RecordMenu* menu, RecordReports* reports)
    : QObject(menu), checklist_(checklist), menu_(menu), reports_(reports) {
    connect(checklist->Carpeta1, &QAction::triggered, this,
            [this] { ui::guarded([this] { showWindow(); }); });
}

OverviewBinding::~OverviewBinding() = default;

overview::OverviewWindow* OverviewBinding::window() const { return window_.data(); }

void OverviewBinding::showWindow() {
    // Noted before the window is made, because window_ is no longer null afterwards. QPointer
    // turns null if the window is destroyed, so the next request makes and connects a new one.
    const bool made = !window_;
    if (made) {
        window_ = new overview::OverviewWindow(checklist_);
        connect(window_, &overview::OverviewWindow::openRequested, this,
                [this](const QString& path) { ui::guarded([this, path] { open(path); }); });
        connect(window_, &overview::OverviewWindow::newRecordRequested, this,
                [this](const record::Identification& kept) {
                    ui::guarded([this, kept] { startAtSameWorkstation(kept); });
                });
        window_->setSpreadsheetWriter(&report::saveSpreadsheet);
        connect(window_, &overview::OverviewWindow::jobReportRequested, this,
                [this](const QStringList& paths) {
                    ui::guarded([this, paths] { reports_->saveJobReport(paths); });
                });
        connect(window_, &overview::OverviewWindow::beforeAfterRequested, this,
                [this](const QStringList& paths) {
                    ui::guarded([this, paths] { reports_->saveBeforeAfter(paths); });
                });
    }
    window_->show();
    window_->raise();
    window_->activateWindow();
    if (made) window_->start();
}

void OverviewBinding::open(const QString& path) {
    if (!menu_->maybeSave()) return;
    // openFile does not ask about unsaved changes, which is why maybeSave comes first. On failure
    // it has already reported the error, and the checklist is not brought forward.
    if (menu_->openFile(path)) {
        checklist_->raise();
        checklist_->activateWindow();
    }
}

void OverviewBinding::startAtSameWorkstation(const record::Identification& kept) {
    if (!menu_->maybeSave()) return;
    // Only the four copied fields and today's date are filled in; the worker, the side and the
    // rest keep the defaults of a new Record.
    record::Record fresh;
    fresh.identification.company = kept.company;
    fresh.identification.workstation = kept.workstation;
    fresh.identification.task = kept.task;
    fresh.identification.evaluator = kept.evaluator;
    fresh.identification.date = QDate::currentDate();
    record::Document* document = menu_->document();
    document->startNew();  // a new record: its proposed name and photo go
    document->setRecord(fresh, QString(), false);
    checklist_->raise();
    checklist_->activateWindow();
}

}  // namespace kintora::app
