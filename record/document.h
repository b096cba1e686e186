// The assessment as a document: the one owner of the record (identification and
// answers) while the program runs, with the file it was opened from or saved to,
// whether it holds changes a save would keep, and the names a save proposes.
// Plain Qt Core, no widgets: the question windows and the identification window
// are views that write their changes into it, and the menu, the recovery copy,
// the results and the report read it.
#pragma once

#include <QObject>
#include <QString>
#include <optional>

#include "core/answer_fields.h"
#include "core/scoring.h"
#include "record/record.h"

namespace kintora::record {

class Document : public QObject {
    Q_OBJECT
public:
    // A fresh document: no answers, no identification but today's date.
    explicit Document(QObject* parent = nullptr);

    const Record& record() const { return record_; }
    const Identification& identification() const { return record_.identification; }
    const AssessmentAnswers& answers() const { return record_.answers; }
    const std::optional<Photo>& photo() const { return record_.photo; }
    // The file the record was opened from or last saved to; empty until then.
    const QString& filePath() const { return path_; }
    // There are changes a save would keep. A record with no answer and no
    // identification that has never been saved has none.
    bool isModified() const;
    // The evaluator has said whether to blur the face on the record's photo (in
    // the photo window, or asked before the first save). True for a record with
    // a photo opened from its file unchanged (asked before it was written) or
    // just saved, and, with the photo, for the other side of such a record; false
    // without a photo, and for a recovered copy (it may hold a photo placed
    // after the last save). Not kept in the file and no change a save would keep.
    bool faceBlurChosen() const { return faceBlurChosen_; }

    // -- Changes, each followed by changed() when it changes anything -------
    // The identification, as the identification window hands it back.
    void setIdentification(const Identification& identification);
    // One answer, as a question window sets it: an option number, or 0 and 1 for a box.
    void setAnswer(const AnswerField& field, int value);
    // Every answer at once.
    void setAnswers(const AssessmentAnswers& answers);
    // The photo of the posture, put in place of any earlier one (a photo opened,
    // its face blurred): its bytes are kept as they are (record::photoFromImage()
    // makes them once); its points as onPhoto() keeps them, a face ellipse that
    // is not isFaceEllipseOf() the photo dropped, so that the saved record opens.
    void setPhoto(const Photo& photo);
    // The record keeps no photo.
    void clearPhoto();
    // The evaluator has (or has not yet) said whether to blur the face on the
    // photo; ignored without a photo. Emits nothing.
    void setFaceBlurChosen(bool chosen);
    // The view, the points and the vertical reference on the photo, in the kept
    // image's pixels, kept as onPhoto() keeps them. Does nothing without a photo.
    void setPosture(const posture::Posture& posture);

    // -- The whole record replaced, followed by replaced() and changed() -----
    // Puts `record` in place of the open one, as if opened from `path` (empty for
    // none); `modified` says whether it holds changes a save would keep.
    void setRecord(const Record& record, const QString& path, bool modified);
    // "Nueva": a fresh record, today's date, the same evaluator.
    void startNew();
    // The other side of the same worker (otherSide()), not yet saved, proposed
    // under the open record's name with the new side's word at its end; the
    // face's blur stays chosen with the photo it was chosen for. Does nothing for
    // a record of no side.
    void startOtherSide();
    // The record has been written to `path`.
    void markSaved(const QString& path);

    // The scores of the answers with the program's tables: none while a posture
    // score is 0 or less. Throws kintora::Error when the tables cannot score them.
    std::optional<ScoreReport> scores() const;
    // The same, none as well when the tables cannot score them.
    std::optional<ScoreReport> scoresIfAny() const;

    // The name a save proposes for the record, without folder or suffix: the
    // file's own once it has one, else the other side's name, else the worker's
    // and the date, with the side's word at the end for a record of a side.
    QString proposedName() const;
    // The file name a saved or printed report is proposed under, with its ".pdf":
    // the record's proposed name (defaultReportName() while it has neither a file
    // nor the other side's name), with the side's word at the end for a record of
    // a side.
    QString proposedReportName() const;

signals:
    // Anything in the record, its file or its modified state may have changed.
    void changed();
    // The whole record was put in place (an open, "Nueva", the other side, a
    // recovered copy): the views show it afresh.
    void replaced();

private:
    void touch();
    void replace(const Record& record, const QString& path, bool modified, bool faceBlurChosen);

    Record record_;
    QString path_;
    // The name an unsaved record is proposed under, without its suffix; empty to
    // make one from the worker and the date.
    QString proposedName_;
    bool modified_ = false;
    bool faceBlurChosen_ = false;
};

// The record for the other side of the same worker: the identification with the
// other side, the answers of group B, muscle use and force kept, those of group
// A cleared, and the photo of the same worker kept with its view, its vertical
// reference and its face's blur, without the points placed on it (they were of
// the side assessed). A record of no side is returned as it is.
Record otherSide(const Record& record);

// "informe-rula-YYYY-MM-DD.pdf", the report's name while the record has none.
QString defaultReportName(const QDate& date);

}  // namespace kintora::record
