// The assessment as a document: its identification, the answers the question
// windows hold, the file it was opened from or saved to, and whether it has
// changed since. Carries out the checklist's "Evaluación" menu, asks before
// unsaved changes are lost, and remembers the folder last used and the records
// last opened or saved in the user's settings.
#pragma once

#include <QObject>
#include <QString>
#include <QStringList>

#include <functional>
#include <memory>
#include <optional>

#include "core/scoring.h"
#include "record/record.h"

class QWidget;
class TFormDatos;
class TFormGraf;
class TFormPpal;

namespace kintora::app {

class Evaluation : public QObject {
    Q_OBJECT
public:
    // How many records "Evaluaciones recientes" lists.
    static constexpr int kRecentCount = 5;

    // Asks for a file: `suggested` is a full path; returns the chosen path, or an
    // empty one when the evaluator cancels.
    using FileChooser = std::function<QString(QWidget* parent, const QString& suggested)>;

    // Wires the checklist's menu, its close and the question windows' changes.
    Evaluation(TFormPpal* checklist, TFormGraf* results);
    ~Evaluation() override;

    const record::Identification& identification() const { return identification_; }
    // The identification and the answers the question windows hold now.
    record::Record current() const;
    // The file the record was opened from or last saved to; empty until then.
    const QString& filePath() const { return path_; }
    // There are changes a save would keep. A record with no answer and no
    // identification that has never been saved has none.
    bool isModified() const;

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

    // Puts `record` in place of the open one, as if opened from `path` (empty for
    // none); `modified` says whether it holds changes a save would keep.
    void setRecord(const record::Record& record, const QString& path, bool modified);

    // Asks "¿Guardar los cambios de la evaluación?" when the record is changed.
    // Returns whether to go on: true after saving or discarding, or with nothing
    // to save; false when the evaluator cancels or the save fails.
    bool maybeSave();

    // Where saving proposes to write the record, and the report.
    QString suggestedRecordPath() const;
    QString suggestedReportPath() const;

    // The records last opened or saved, latest first, as the settings keep them.
    static QStringList recentRecords();
    // The folder the last file dialog was left in; the documents folder before that.
    static QString lastFolder();

    // Replace Qt's file dialogs that ask which record to open and where to save one.
    void setOpenChooser(FileChooser chooser) { chooseOpen_ = std::move(chooser); }
    void setSaveChooser(FileChooser chooser) { chooseSave_ = std::move(chooser); }
    static QString chooseRecordToOpen(QWidget* parent, const QString& suggested);
    static QString chooseRecordToSave(QWidget* parent, const QString& suggested);

signals:
    // The record, its file or whether it is modified may have changed: an answer,
    // a box, the identification, a save, "Nueva", an open, the other side.
    void stateChanged();

private:
    bool write(const QString& path);
    void markChanged();
    void refresh();
    void fillRecentMenu();
    static void remember(const QString& path);
    static void forget(const QString& path);
    static void rememberFolder(const QString& path);
    QString baseName() const;

    TFormPpal* checklist_;
    // Made the first time the evaluator asks for it, not at start-up.
    std::unique_ptr<TFormDatos> identificationWindow_;
    record::Identification identification_;
    QString path_;
    // The name an unsaved record is proposed under, without its suffix; empty to
    // make one from the worker and the date.
    QString proposedName_;
    bool modified_ = false;
    FileChooser chooseOpen_ = &Evaluation::chooseRecordToOpen;
    FileChooser chooseSave_ = &Evaluation::chooseRecordToSave;
};

// The record for the other side of the same worker: the identification with the
// other side, the answers of group B (neck, trunk, legs), muscle use and force
// kept, those of group A (upper arm, lower arm, wrist) cleared. A record of no
// side is returned as it is.
record::Record forOtherSide(const record::Record& record);

}  // namespace kintora::app
