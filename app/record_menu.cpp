/*
 * Carries out the checklist's record commands on one record::Document and keeps the caption and
 * menu entries in step with it. Triggered actions run their handlers inside ui::guarded; commands
 * that replace the record pass maybeSave first, which may lead through save and the save guard to
 * write. In the other direction, the document's changed signal runs refresh and its undo stack's
 * signals run refreshUndo. The recent list gains a path only after a successful open or write.
 */
#include "app/record_menu.h"

#include <QAction>
#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QMenu>
#include <QUndoStack>

#include "app/checklist.h"
#include "app/identification_dialog.h"
#include "app/recent_records.h"
#include "record/document.h"
#include "record/record_file.h"
#include "results/report_output.h"
#include "widgets/error_report.h"
#include "widgets/three_way_question.h"

namespace kintora::app {

using record::Identification;
using record::Side;

// `output` may be null, in which case the print action gets no handler here. The default choosers
// set first stay in use until a setter replaces them.
RecordMenu::RecordMenu(TFormPpal* checklist, record::Document* document,
                       report::ReportOutput* output)
    : QObject(checklist), checklist_(checklist), document_(document), output_(output) {
    chooseOpen_ = [](QWidget* parent, const QString& folder) {
        return ui::chooseFile(parent, ui::FileKind::Record, ui::FileAction::Open, folder);
    };
    chooseSave_ = [](QWidget* parent, const QString& suggested) {
        return ui::chooseFile(parent, ui::FileKind::Record, ui::FileAction::Save, suggested);
    };
    // The window is made without a parent, so identificationWindow_ is its only owner. It is kept
    // and reused for later edits.
    editIdentification_ = [this](QWidget*, const Identification& identification) {
        if (!identificationWindow_) identificationWindow_ = std::make_unique<TFormDatos>();
        return identificationWindow_->edit(identification);
    };

    // Takes handlers that return void. save and saveAs return bool, so they are connected
    // separately below and their result is dropped there.
    auto wire = [this](QAction* action, void (RecordMenu::*handler)()) {
        connect(action, &QAction::triggered, this,
                [this, handler] { ui::guarded([this, handler] { (this->*handler)(); }); });
    };
    wire(checklist->Nueva1, &RecordMenu::newEvaluation);
    wire(checklist->Abrir1, &RecordMenu::open);
    wire(checklist->Datos1, &RecordMenu::editIdentification);
    wire(checklist->Otrolado1, &RecordMenu::evaluateOtherSide);
    connect(checklist->Guardar1, &QAction::triggered, this,
            [this] { ui::guarded([this] { save(); }); });
    connect(checklist->Guardarcomo1, &QAction::triggered, this,
            [this] { ui::guarded([this] { saveAs(); }); });
    // Refilled each time the menu is about to open, so the list is current and the settings are
    // not read at start-up.
    connect(checklist->Evaluacion1, &QMenu::aboutToShow, this, [this] { fillRecentMenu(); });
    checklist->setCloseGuard([this] { return maybeSave(); });
    connect(document_, &record::Document::changed, this, &RecordMenu::refresh);

    // "Deshacer" and "Rehacer" over the document's stack, named by what they undo
    // and redo, enabled while there is something to undo or redo.
    QUndoStack* stack = document_->undoStack();
    connect(checklist->Deshacer1, &QAction::triggered, this,
            [this] { ui::guarded([this] { document_->undoStack()->undo(); }); });
    connect(checklist->Rehacer1, &QAction::triggered, this,
            [this] { ui::guarded([this] { document_->undoStack()->redo(); }); });
    // Two loops, because the text signals carry a string and the others a bool, and one list
    // cannot hold both types. refreshUndo ignores the arguments and reads the stack itself.
    for (auto signal : {&QUndoStack::undoTextChanged, &QUndoStack::redoTextChanged})
        connect(stack, signal, this, &RecordMenu::refreshUndo);
    for (auto signal : {&QUndoStack::canUndoChanged, &QUndoStack::canRedoChanged})
        connect(stack, signal, this, &RecordMenu::refreshUndo);
    // The signals tell only of later changes, so the starting state is set by hand.
    refreshUndo();

    if (output_) {
        // Together with the saved connection below, this makes reports and records share one last
        // folder: saving either moves where the next dialog starts.
        output_->setFolder(&RecentRecords::lastFolder);
        // "Imprimir informe...", enabled while the answers make a report.
        QAction* print = checklist->Imprimir1;
        connect(print, &QAction::triggered, this,
                [this] { ui::guarded([this] { output_->print(checklist_); }); });
        auto enablePrint = [this, print] { print->setEnabled(output_->canMake()); };
        connect(document_, &record::Document::changed, print, enablePrint);
        connect(checklist->Evaluacion1, &QMenu::aboutToShow, print, enablePrint);
        enablePrint();
        connect(output_, &report::ReportOutput::saved, this, &RecentRecords::rememberFolder);
    }
    refresh();
}

// Defined here, where TFormDatos is a complete type: the unique_ptr needs that to delete it, and
// the header only declares the class.
RecordMenu::~RecordMenu() = default;

namespace {

// A text shown as it is in a caption, where "[*]" stands for the modified mark.
QString captionText(QString text) {
    return text.replace(QStringLiteral("[*]"), QStringLiteral("[[*]]"));
}

}  // namespace

// Blank parts are left out, so no stray comma appears: a worker of only spaces and a known side
// give the side's words alone.
QString RecordMenu::subject(const Identification& id) {
    QStringList words;
    if (const QString worker = id.worker.trimmed(); !worker.isEmpty()) words << worker;
    const record::SideWords& side = record::sideWords(id.side);
    if (const QString word = record::sideText(side.subjectWord.source, side.subjectWord.comment);
        !word.isEmpty())
        words << word;
    return words.join(QStringLiteral(", "));
}

// The caption names the record's file once it has one, then the worker and the
// side once the identification has them, with the modified mark after the first;
// with none of them it is the program's own, marked too while it holds a photo
// not yet saved (its points would be lost unseen). The other side can be
// assessed once the record says which side it is of.
void RecordMenu::refresh() {
    const Identification& id = document_->identification();
    QStringList parts;
    if (const QString& path = document_->filePath(); !path.isEmpty())
        parts << captionText(QFileInfo(path).fileName());
    if (const QString who = subject(id); !who.isEmpty()) parts << captionText(who);
    if (parts.isEmpty()) {
        const bool marked = document_->photoState().hasPhoto() && document_->isModified();
        // The title is set before the modified flag, because Qt warns when a window is marked
        // modified while its title has no "[*]". The title without it goes with a false flag.
        checklist_->setWindowTitle(marked ? QStringLiteral("KINTORA [*]")
                                          : QStringLiteral("KINTORA "));
        checklist_->setWindowModified(marked);
    } else {
        // For a file "a.x" and the subject "Ana" the title becomes "a.x[*] - Ana - KINTORA"; Qt
        // shows its mark at "[*]" while the window is modified.
        parts.first() += QStringLiteral("[*]");
        parts << QStringLiteral("KINTORA");
        checklist_->setWindowTitle(parts.join(QStringLiteral(" - ")));
        checklist_->setWindowModified(document_->isModified());
    }
    checklist_->Otrolado1->setEnabled(id.side != Side::Unspecified);
}

void RecordMenu::refreshUndo() {
    const QUndoStack* stack = document_->undoStack();
    QAction* undo = checklist_->Deshacer1;
    QAction* redo = checklist_->Rehacer1;
    undo->setEnabled(stack->canUndo());
    redo->setEnabled(stack->canRedo());
    // With nothing to undo, or a command without a text, the entry falls back to its plain label.
    const QString undoText = stack->canUndo() ? stack->undoText() : QString();
    const QString redoText = stack->canRedo() ? stack->redoText() : QString();
    undo->setText(undoText.isEmpty() ? tr("Des&hacer")
                                     : tr("Des&hacer: %1", "%1: what is undone").arg(undoText));
    redo->setText(redoText.isEmpty() ? tr("Rehac&er")
                                     : tr("Rehac&er: %1", "%1: what is redone").arg(redoText));
}

void RecordMenu::newEvaluation() {
    if (!maybeSave()) return;
    document_->startNew();
}

void RecordMenu::open() {
    if (!maybeSave()) return;
    // An unset chooser gives an empty path, which is handled like a cancelled dialog.
    const QString path =
        chooseOpen_ ? chooseOpen_(checklist_, RecentRecords::lastFolder()) : QString();
    if (path.isEmpty()) return;
    // Remembered before the record is read, so the folder is kept even when opening fails.
    RecentRecords::rememberFolder(path);
    openFile(path);
}

bool RecordMenu::openFile(const QString& path) {
    // The document returns an error text, empty on success. The path remembered below is read back
    // from the document, so the list holds it as the document does.
    if (const QString error = document_->open(path); !error.isEmpty()) {
        ui::showErrorReport(error);
        return false;
    }
    RecentRecords::remember(document_->filePath());
    return true;
}

bool RecordMenu::save() {
    // This must come before the guard: saveAs asks the guard itself, and the evaluator would
    // otherwise be asked twice.
    if (document_->filePath().isEmpty()) return saveAs();
    if (saveGuard_ && !saveGuard_()) return false;
    return write(document_->filePath());
}

// The guard asks before the file dialog, so that cancelling it stops the save
// before anything else is asked.
bool RecordMenu::saveAs() {
    if (saveGuard_ && !saveGuard_()) return false;
    const QString path = chooseSave_ ? chooseSave_(checklist_, suggestedRecordPath()) : QString();
    if (path.isEmpty()) return false;
    RecentRecords::rememberFolder(path);
    return write(path);
}

// The last step of save and saveAs. A false result travels back through maybeSave and stops the
// command that wanted to replace the record.
bool RecordMenu::write(const QString& path) {
    if (const QString error = document_->save(path); !error.isEmpty()) {
        ui::showErrorReport(error);
        return false;
    }
    RecentRecords::remember(document_->filePath());
    return true;
}

void RecordMenu::editIdentification() {
    if (!editIdentification_) return;
    // An empty result means the evaluator cancelled, and the document is left alone.
    if (const std::optional<Identification> edited =
            editIdentification_(checklist_, document_->identification()))
        document_->setIdentification(*edited);
}

void RecordMenu::evaluateOtherSide() {
    // The menu entry is disabled in this case, but the method can also be called directly.
    // Checking first avoids asking about changes when nothing would follow.
    if (document_->identification().side == Side::Unspecified) return;
    if (!maybeSave()) return;
    document_->startOtherSide();
}

bool RecordMenu::maybeSave() {
    if (!document_->isModified()) return true;
    const int answer = ui::askThreeWay(
        checklist_, QCoreApplication::applicationName(),
        tr("¿Guardar los cambios de la evaluación?"), QStringLiteral("SaveChangesQuestion"),
        {{{tr("&Guardar"), QMessageBox::AcceptRole, QStringLiteral("Guardar")},
          {tr("&Descartar"), QMessageBox::DestructiveRole, QStringLiteral("Descartar")},
          {tr("&Cancelar"), QMessageBox::RejectRole, QStringLiteral("Cancelar")}}});
    // The answer is the position in the button list above, so reordering the buttons changes its
    // meaning: 0 saves, 1 discards, and anything else stops. Choosing to save and then cancelling
    // the file dialog also gives false.
    if (answer == 0) return save();
    return answer == 1;
}

QString RecordMenu::suggestedRecordPath() const {
    return QDir(RecentRecords::lastFolder())
        .filePath(document_->proposedName() + QLatin1Char('.') +
                  QLatin1String(record::kFileSuffix));
}

void RecordMenu::fillRecentMenu() {
    QMenu* menu = checklist_->Recientes1;
    // Removes the entries of the previous opening, which would otherwise pile up.
    menu->clear();
    const QStringList list = RecentRecords::list();
    for (int i = 0; i < list.size(); ++i) {
        const QString path = list[i];
        // The first entry for "a.x" reads "&1 a.x", so the key 1 picks it. The name is filled in
        // last, so a "%2" inside it is not taken for a placeholder.
        QAction* action =
            menu->addAction(QStringLiteral("&%1 %2").arg(i + 1).arg(QFileInfo(path).fileName()));
        action->setObjectName(QStringLiteral("Reciente%1").arg(i + 1));
        action->setData(path);
        action->setToolTip(QDir::toNativeSeparators(path));
        action->setStatusTip(QDir::toNativeSeparators(path));
        // The path is captured by value because the list is gone when the entry is clicked.
        // Cancelling the question returns before openFile, so the entry is forgotten only after a
        // failed read.
        connect(action, &QAction::triggered, this, [this, path] {
            ui::guarded([this, path] {
                if (!maybeSave()) return;
                // A record that can no longer be read leaves the list.
                if (!openFile(path)) RecentRecords::forget(path);
            });
        });
    }
    // Greys out the submenu's own entry when there is nothing to list.
    menu->menuAction()->setEnabled(!list.isEmpty());
}

}  // namespace kintora::app
