/*
 * Keeps one assessment as a document and ties it to the checklist's menu. The answers live in the
 * question windows and are collected by current() when needed, while the identification, path,
 * proposed name and modified mark are held here. Actions that replace the record go through
 * maybeSave() first, then setRecord(), which refills the windows and ends in refresh(), where the
 * caption is updated and stateChanged is emitted. Saving passes through write(), and the last
 * folder and recent records are kept in the user's settings.
 */
#include "app/evaluation.h"

#include <QAction>
#include <QCoreApplication>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QMenu>
#include <QMessageBox>
#include <QPushButton>
#include <QSettings>

#include "app/checklist.h"
#include "app/forms.h"
#include "app/identification_dialog.h"
#include "app/steps.h"
#include "core/score_tables.h"
#include "questions/question_window.h"
#include "record/record_file.h"
#include "results/report.h"
#include "results/results_window.h"
#include "widgets/error_report.h"

namespace kintora::app {

using record::Identification;
using record::Record;
using record::Side;

namespace {

// The user's own settings file ($XDG_CONFIG_HOME/kintora/kintora.conf). Read
// only when a file dialog or the recent records are wanted, never at start-up.
QSettings userSettings() { return QSettings(QStringLiteral("kintora"), QStringLiteral("kintora")); }

// These keys name values already stored in users' settings; under a changed key the earlier list
// or folder would no longer be found.
const QString kRecentKey = QStringLiteral("records/recent");
const QString kFolderKey = QStringLiteral("files/lastFolder");

// How a side is written at the end of a record's proposed name.
QString sideWord(Side side) {
    switch (side) {
        case Side::Right: return Evaluation::tr("derecho", "the end of a file name: the right side");
        case Side::Left: return Evaluation::tr("izquierdo", "the end of a file name: the left side");
        case Side::Unspecified: break;
    }
    // Reached for an unspecified side, which has no word; evaluateOtherSide() returns before it
    // could ask for one.
    return {};
}

// A typed text made fit to be part of a file name: no folder separators, no
// characters the desktop's file systems refuse, no leading dot.
QString fileNamePart(const QString& text) {
    // Leading dots are removed after the replacements: " ..A/B " is trimmed, becomes "..A_B" and
    // ends as "A_B". A text made only of dots comes out empty, and baseName() then uses its
    // fallback word.
    QString out;
    for (const QChar c : text.trimmed()) {
        if (c.category() == QChar::Other_Control || QStringLiteral("/\\:*?\"<>|").contains(c))
            out += QLatin1Char('_');
        else
            out += c;
    }
    while (out.startsWith(QLatin1Char('.'))) out.remove(0, 1);
    return out;
}

}  // namespace

Record forOtherSide(const Record& from) {
    Record r = from;
    switch (from.identification.side) {
        case Side::Right: r.identification.side = Side::Left; break;
        case Side::Left: r.identification.side = Side::Right; break;
        // With no side to switch to, the copy goes back with its answers untouched.
        case Side::Unspecified: return r;
    }
    // Since r starts as a full copy, whatever is not reset here carries over to the other side. An
    // answer added later about the arm or wrist must be cleared here too, or the new side would
    // inherit it.
    AssessmentAnswers& a = r.answers;
    a.upperArm = 0;
    a.upperArmRotated = a.upperArmAbducted = a.armSupported = false;
    a.lowerArm = 0;
    a.lowerArmAcrossOrOut = false;
    a.wrist = 0;
    a.wristDeviated = false;
    a.wristTwist = 0;
    return r;
}

// results may be null, in which case the print entry is left unwired. The final refresh() sets the
// caption and the other-side entry for the empty starting record.
Evaluation::Evaluation(TFormPpal* checklist, TFormGraf* results)
    : QObject(checklist), checklist_(checklist) {
    identification_.date = QDate::currentDate();
    auto wire = [this](QAction* action, void (Evaluation::*handler)()) {
        connect(action, &QAction::triggered, this,
                [this, handler] { ui::guarded([this, handler] { (this->*handler)(); }); });
    };
    wire(checklist->Nueva1, &Evaluation::newEvaluation);
    wire(checklist->Abrir1, &Evaluation::open);
    wire(checklist->Datos1, &Evaluation::editIdentification);
    wire(checklist->Otrolado1, &Evaluation::evaluateOtherSide);
    // save() and saveAs() return bool, so they do not fit the void member pointer that wire()
    // takes; their result is dropped here.
    connect(checklist->Guardar1, &QAction::triggered, this, [this] { ui::guarded([this] { save(); }); });
    connect(checklist->Guardarcomo1, &QAction::triggered, this,
            [this] { ui::guarded([this] { saveAs(); }); });
    // The recent list is rebuilt each time the menu is about to open, so it follows what the
    // settings hold at that moment.
    connect(checklist->Evaluacion1, &QMenu::aboutToShow, this, [this] { fillRecentMenu(); });
    checklist->setCloseGuard([this] { return maybeSave(); });

    for (const Step& step : kSteps)
        if (QuestionWindow* w = step.window())
            connect(w, &QuestionWindow::changed, this, &Evaluation::markChanged);

    if (results) {
        results->setSuggestion([this] { return suggestedReportPath(); });
        results->setRecordSource([this] { return std::pair(identification_, path_); });
        // "Imprimir informe...", enabled while the answers make a report.
        QAction* print = checklist->Imprimir1;
        connect(print, &QAction::triggered, this, [this, results] {
            ui::guarded([this, results] { results->printReport(checklist_); });
        });
        // Run on every state change, again as the menu opens, and once directly below so that the
        // entry starts in the right state.
        auto enablePrint = [print, results] { print->setEnabled(results->canMakeReport()); };
        connect(this, &Evaluation::stateChanged, print, enablePrint);
        connect(checklist->Evaluacion1, &QMenu::aboutToShow, print, enablePrint);
        enablePrint();
        connect(results, &TFormGraf::reportSaved, this, [](const QString& path) { rememberFolder(path); });
    }
    refresh();
}

Evaluation::~Evaluation() {
    // The body runs before the member that owns the window is destroyed, so the shared reference
    // is cleared while the window still exists. The comparison leaves a reference to some other
    // window alone.
    if (forms().FormDatos == identificationWindow_.get()) forms().FormDatos = nullptr;
}

Record Evaluation::current() const { return Record{identification_, currentAnswers()}; }

bool Evaluation::isModified() const {
    if (!modified_) return false;
    // An unsaved record whose identification is empty and whose answers equal the defaults has
    // nothing to lose, so no question is asked even though modified_ is set.
    return !(path_.isEmpty() && identification_.isEmpty() && currentAnswers() == AssessmentAnswers{});
}

void Evaluation::markChanged() {
    modified_ = true;
    refresh();
}

// The caption names the record once it has a file, with the modified mark; the
// other side can be assessed once the record says which side it is of.
void Evaluation::refresh() {
    if (path_.isEmpty()) {
        checklist_->setWindowTitle(QStringLiteral("KINTORA "));
        checklist_->setWindowModified(false);
    } else {
        // Qt shows its modified mark where "[*]" stands in the title, so the title is set before
        // the flag.
        checklist_->setWindowTitle(QFileInfo(path_).fileName() + QStringLiteral("[*] - KINTORA"));
        checklist_->setWindowModified(isModified());
    }
    checklist_->Otrolado1->setEnabled(identification_.side != Side::Unspecified);
    emit stateChanged();
}

// modified_ is assigned after the answers are restored, so a change signalled while the windows
// are being refilled cannot leave the mark set. proposedName_ is not touched here: callers settle
// it beforehand, because refresh() emits stateChanged at once.
void Evaluation::setRecord(const Record& record, const QString& path, bool modified) {
    restoreAnswers(record.answers);
    identification_ = record.identification;
    path_ = path;
    modified_ = modified;
    refresh();
}

void Evaluation::newEvaluation() {
    if (!maybeSave()) return;
    Record fresh;
    fresh.identification.date = QDate::currentDate();
    // The same evaluator usually goes on to the next worker.
    fresh.identification.evaluator = identification_.evaluator;
    proposedName_.clear();
    setRecord(fresh, QString(), false);
}

void Evaluation::open() {
    if (!maybeSave()) return;
    const QString path = chooseOpen_ ? chooseOpen_(checklist_, lastFolder()) : QString();
    if (path.isEmpty()) return;
    // The folder is remembered before the file is read, so the next dialog starts there even when
    // the record fails to load.
    rememberFolder(path);
    openFile(path);
}

bool Evaluation::openFile(const QString& path) {
    Record record;
    try {
        // Loading into a local first means a failure returns before the open record, its path or
        // the windows have been touched.
        record = record::load(path);
    } catch (const record::RecordError& e) {
        ui::showErrorReport(e.message());
        return false;
    }
    proposedName_.clear();
    const QString absolute = QFileInfo(path).absoluteFilePath();
    setRecord(record, absolute, false);
    remember(absolute);
    return true;
}

bool Evaluation::save() {
    // A record without a file has nowhere to go yet, so a plain save becomes a "save as" and can
    // be cancelled like one.
    if (path_.isEmpty()) return saveAs();
    return write(path_);
}

bool Evaluation::saveAs() {
    const QString path = chooseSave_ ? chooseSave_(checklist_, suggestedRecordPath()) : QString();
    if (path.isEmpty()) return false;
    rememberFolder(path);
    return write(path);
}

bool Evaluation::write(const QString& path) {
    const Record record = current();
    std::optional<ScoreReport> scores;
    try {
        scores = computeScores(record.answers, scoreTables());
    } catch (...) {
        // Scores are kept for information only: a record the tables cannot score
        // is saved without them.
    }
    try {
        record::save(path, record, scores);
    } catch (const record::RecordError& e) {
        ui::showErrorReport(e.message());
        return false;
    }
    // Only a successful save gets this far; after a failure the path, the proposed name and the
    // modified mark stay as they were, so the changes still count as unsaved. Once there is a
    // path, baseName() takes the name from it and the proposal is no longer needed.
    path_ = QFileInfo(path).absoluteFilePath();
    proposedName_.clear();
    modified_ = false;
    remember(path_);
    refresh();
    return true;
}

void Evaluation::editIdentification() {
    if (!identificationWindow_) {
        identificationWindow_ = std::make_unique<TFormDatos>();
        forms().FormDatos = identificationWindow_.get();
    }
    const std::optional<Identification> edited = identificationWindow_->edit(identification_);
    // Accepting without changing anything does not mark the record. An invalid date is shown by
    // the dialog as today's, so accepting that does count as a change.
    if (!edited || *edited == identification_) return;
    identification_ = *edited;
    markChanged();
}

void Evaluation::evaluateOtherSide() {
    if (identification_.side == Side::Unspecified) return;
    if (!maybeSave()) return;
    const Record other = forOtherSide(current());
    // Read after maybeSave(), since a save made there may have given the record a file and so a
    // new base name.
    QString name = baseName();
    // Dropping an earlier side word keeps names from growing at each switch: with the Spanish
    // words, "ana-derecho" is cut to "ana" and then proposed as "ana-izquierdo".
    for (Side side : {Side::Right, Side::Left}) {
        const QString suffix = QLatin1Char('-') + sideWord(side);
        if (name.endsWith(suffix)) name.chop(suffix.size());
    }
    proposedName_ = name + QLatin1Char('-') + sideWord(other.identification.side);
    // A new record, not yet saved: its answers are changes a save would keep.
    setRecord(other, QString(), true);
}

bool Evaluation::maybeSave() {
    if (!isModified()) return true;
    QMessageBox box(QMessageBox::Question, QCoreApplication::applicationName(),
                    tr("¿Guardar los cambios de la evaluación?"), QMessageBox::NoButton, checklist_);
    box.setObjectName(QStringLiteral("SaveChangesQuestion"));
    QPushButton* saveButton = box.addButton(tr("&Guardar"), QMessageBox::AcceptRole);
    QPushButton* discardButton = box.addButton(tr("&Descartar"), QMessageBox::DestructiveRole);
    QPushButton* cancelButton = box.addButton(tr("&Cancelar"), QMessageBox::RejectRole);
    saveButton->setObjectName(QStringLiteral("Guardar"));
    discardButton->setObjectName(QStringLiteral("Descartar"));
    cancelButton->setObjectName(QStringLiteral("Cancelar"));
    box.setDefaultButton(saveButton);
    // Escape, or closing the box, counts as cancelling, so the final comparison is false and the
    // caller stops.
    box.setEscapeButton(cancelButton);
    box.exec();
    // The result of save() is passed on: if the evaluator cancels the file dialog or the write
    // fails, the action that would drop the record does not go ahead.
    if (box.clickedButton() == saveButton) return save();
    return box.clickedButton() == discardButton;
}

QString Evaluation::baseName() const {
    // Only the last suffix is dropped, so "ana.v2.rula" gives "ana.v2". The order matters: the
    // file's name wins over a proposed name, and that over one built from the worker and the date.
    if (!path_.isEmpty()) return QFileInfo(path_).completeBaseName();
    if (!proposedName_.isEmpty()) return proposedName_;
    QString worker = fileNamePart(identification_.worker);
    if (worker.isEmpty()) worker = tr("evaluacion-rula", "a file name");
    const QDate date = identification_.date.isValid() ? identification_.date : QDate::currentDate();
    return worker + QLatin1Char('-') + date.toString(QStringLiteral("yyyy-MM-dd"));
}

QString Evaluation::suggestedRecordPath() const {
    return QDir(lastFolder()).filePath(baseName() + QStringLiteral(".rula"));
}

QString Evaluation::suggestedReportPath() const {
    // A record with neither a file nor a proposed name gets the report's default name for today.
    // Otherwise the report shares the record's base name, so "ana.rula" suggests "ana.pdf", in the
    // last used folder rather than necessarily beside the record.
    const QString name = path_.isEmpty() && proposedName_.isEmpty()
                             ? report::defaultFileName(QDate::currentDate())
                             : baseName() + QStringLiteral(".pdf");
    return QDir(lastFolder()).filePath(name);
}

// -- Settings ---------------------------------------------------------------

QStringList Evaluation::recentRecords() {
    QStringList list = userSettings().value(kRecentKey).toStringList();
    list.removeAll(QString());
    if (list.size() > kRecentCount) list.resize(kRecentCount);
    return list;
}

QString Evaluation::lastFolder() {
    const QString folder = userSettings().value(kFolderKey).toString();
    // A remembered folder that has since been removed, or is not a directory, is passed over for
    // the default one.
    if (!folder.isEmpty() && QFileInfo(folder).isDir()) return folder;
    return report::defaultFolder();
}

void Evaluation::rememberFolder(const QString& path) {
    userSettings().setValue(kFolderKey, QFileInfo(path).absolutePath());
}

void Evaluation::remember(const QString& path) {
    QStringList list = recentRecords();
    // Removing before prepending keeps a path from appearing twice. With a, b, c, d, e stored,
    // remembering c gives c, a, b, d, e, while remembering f gives f, a, b, c, d and drops e.
    list.removeAll(path);
    list.prepend(path);
    if (list.size() > kRecentCount) list.resize(kRecentCount);
    userSettings().setValue(kRecentKey, list);
}

void Evaluation::forget(const QString& path) {
    QStringList list = recentRecords();
    list.removeAll(path);
    userSettings().setValue(kRecentKey, list);
}

void Evaluation::fillRecentMenu() {
    QMenu* menu = checklist_->Recientes1;
    // Clearing also deletes the actions this menu owns, and their connections with them, so
    // refilling does not pile up handlers.
    menu->clear();
    const QStringList list = recentRecords();
    for (int i = 0; i < list.size(); ++i) {
        // The handler runs long after this loop has ended, so it holds its own copy of the path.
        const QString path = list[i];
        QAction* action = menu->addAction(
            QStringLiteral("&%1 %2").arg(i + 1).arg(QFileInfo(path).fileName()));
        action->setObjectName(QStringLiteral("Reciente%1").arg(i + 1));
        action->setData(path);
        action->setToolTip(QDir::toNativeSeparators(path));
        action->setStatusTip(QDir::toNativeSeparators(path));
        connect(action, &QAction::triggered, this, [this, path] {
            ui::guarded([this, path] {
                if (!maybeSave()) return;
                // A record that can no longer be read leaves the list.
                if (!openFile(path)) forget(path);
            });
        });
    }
    // With no records, the submenu's own entry is disabled instead of opening an empty list.
    menu->menuAction()->setEnabled(!list.isEmpty());
}

// -- File dialogs -----------------------------------------------------------

namespace {

QString chooseRecord(QWidget* parent, const QString& suggested, bool saving) {
    QFileDialog dialog(parent, saving ? Evaluation::tr("Guardar evaluación") : Evaluation::tr("Abrir evaluación"));
    dialog.setObjectName(QStringLiteral("RecordFileDialog"));
    dialog.setModal(true);
    dialog.setAcceptMode(saving ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
    // Saving must accept a name that does not exist yet; opening must not.
    dialog.setFileMode(saving ? QFileDialog::AnyFile : QFileDialog::ExistingFile);
    dialog.setNameFilter(Evaluation::tr("Evaluaciones RULA (*.rula)"));
    dialog.setDefaultSuffix(QString::fromLatin1(record::kFileSuffix));
    const QFileInfo file(suggested);
    // The two callers pass different things: a full file path when saving, a folder when opening.
    // Taking absolutePath() of a folder would start the dialog one level too high, "/home" for
    // "/home/docs", so the folder is used whole.
    if (saving) {
        dialog.setDirectory(file.absolutePath());
        dialog.selectFile(file.fileName());
    } else {
        dialog.setDirectory(suggested);
    }
    if (dialog.exec() != QDialog::Accepted) return {};
    const QStringList chosen = dialog.selectedFiles();
    return chosen.isEmpty() ? QString() : chosen.constFirst();
}

}  // namespace

QString Evaluation::chooseRecordToOpen(QWidget* parent, const QString& suggested) {
    return chooseRecord(parent, suggested, false);
}

QString Evaluation::chooseRecordToSave(QWidget* parent, const QString& suggested) {
    return chooseRecord(parent, suggested, true);
}

}  // namespace kintora::app
