// The controller of the checklist's "Evaluación" menu over the open document:
// "Nueva", "Abrir...", the recent records, "Guardar", "Guardar como...",
// "Imprimir informe...", "Deshacer" and "Rehacer", "Datos de la evaluación...",
// "Evaluar el otro lado"; the question before unsaved changes are lost; the file
// dialogs of records and reports; and the checklist's caption. The record, its
// reading and writing and its undo stack are the document's (record::Document).
#pragma once

#include <QObject>
#include <QString>
#include <memory>
#include <optional>

#include "record/record.h"
#include "widgets/file_dialogs.h"

class TFormDatos;
class TFormPpal;
class QWidget;

namespace kintora::record {
class Document;
}
namespace kintora::report {
class ReportOutput;
}

namespace kintora::app {

class RecordMenu : public QObject {
    Q_OBJECT
public:
    // Asks for the identification: shows a copy of it and hands back the edited
    // one, or none when the evaluator cancels.
    using IdentificationEditor = std::function<std::optional<record::Identification>(
        QWidget* parent, const record::Identification& identification)>;

    // Wires the checklist's menu and its close over `document`; `output` saves and
    // prints the document's report (the results window's requests end there too).
    RecordMenu(TFormPpal* checklist, record::Document* document, report::ReportOutput* output);
    ~RecordMenu() override;

    record::Document* document() const { return document_; }
    report::ReportOutput* reportOutput() const { return output_; }

    // The menu's entries. Each asks first about unsaved changes where it would
    // drop them.
    void newEvaluation();
    void open();
    bool save();
    bool saveAs();
    void editIdentification();
    void evaluateOtherSide();
    // Opens the record at `path` without asking about unsaved changes. On failure
    // reports why and leaves the open record as it was.
    bool openFile(const QString& path);

    // Asks "¿Guardar los cambios de la evaluación?" when the record is changed.
    // Returns whether to go on: true after saving or discarding, or with nothing
    // to save; false when the evaluator cancels or the save fails.
    bool maybeSave();

    // Whom and which side a record assesses, as the caption says it: "Íñigo
    // Martínez, lado izquierdo", the worker or the side alone when the other is
    // missing; empty with neither.
    static QString subject(const record::Identification& identification);

    // Where saving proposes to write the record.
    QString suggestedRecordPath() const;

    // Replace Qt's file dialogs that ask which record to open and where to save
    // one, and the identification window.
    void setOpenChooser(ui::FileChooser chooser) { chooseOpen_ = std::move(chooser); }
    void setSaveChooser(ui::FileChooser chooser) { chooseSave_ = std::move(chooser); }
    void setIdentificationEditor(IdentificationEditor editor) {
        editIdentification_ = std::move(editor);
    }
    // Asked before a record is saved, before the file dialog of "Guardar
    // como..."; returning false stops the save.
    void setSaveGuard(std::function<bool()> guard) { saveGuard_ = std::move(guard); }

private:
    bool write(const QString& path);
    void refresh();
    void refreshUndo();
    void fillRecentMenu();

    TFormPpal* checklist_;
    record::Document* document_;
    report::ReportOutput* output_;
    // Made the first time the evaluator asks for it, not at start-up.
    std::unique_ptr<TFormDatos> identificationWindow_;
    ui::FileChooser chooseOpen_;
    ui::FileChooser chooseSave_;
    IdentificationEditor editIdentification_;
    std::function<bool()> saveGuard_;
};

}  // namespace kintora::app
