// "Nuevas evaluaciones desde fotos..." in the "Evaluación" menu: the evaluator
// chooses photos (several at once), optionally the CSV file of their
// identification, then the folder; one draft a photo is written there
// (catalog/drafts.h) on a worker thread, under a progress dialog whose
// "Detener" stops the batch, and a summary says what was written and what
// failed, naming each file and the reason. The open record is left as it was.
#pragma once

#include <QObject>
#include <QString>
#include <QStringList>
#include <functional>

#include "catalog/drafts.h"
#include "widgets/file_dialogs.h"

class TFormPpal;
class QWidget;

namespace kintora::app {

class DraftBatchCommand : public QObject {
    Q_OBJECT
public:
    // Wires the checklist's "Nuevas evaluaciones desde fotos...".
    explicit DraftBatchCommand(TFormPpal* checklist);

    // What asks for the photos (empty when cancelled); tests answer in place of
    // the dialogs.
    using PhotosChooser = std::function<QStringList(QWidget* parent, const QString& folder)>;
    void setPhotosChooser(PhotosChooser chooser) { choosePhotos_ = std::move(chooser); }
    // The identification file: empty for none.
    void setIdentificationChooser(ui::FileChooser chooser) { chooseCsv_ = std::move(chooser); }
    // The folder the drafts go to: empty when cancelled.
    void setFolderChooser(ui::FileChooser chooser) { chooseFolder_ = std::move(chooser); }
    // How the drafts are made (tests give a model of their own).
    void setOptions(catalog::DraftOptions options) { options_ = std::move(options); }

    // Asks, writes the drafts and says what came of it.
    void run();

private:
    TFormPpal* checklist_;
    PhotosChooser choosePhotos_;
    ui::FileChooser chooseCsv_, chooseFolder_;
    catalog::DraftOptions options_;
};

// What the summary says of a batch: the drafts written out of the photos, into
// `folder`, whether it was stopped, and each failure and bad row of the CSV.
QString draftSummary(const catalog::DraftBatch& batch, int photos, const QString& folder);

}  // namespace kintora::app
