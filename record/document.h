// The assessment as a document: the one owner of the record (identification and
// answers) while the program runs, with the file it was opened from or saved to,
// whether it holds changes a save would keep, and the names a save proposes.
// Every change is a command on the document's undo stack, so that undo and redo
// reach the whole assessment. Qt Core and Gui (the undo stack), no widgets: the
// question windows and the identification window are views that write their
// changes into it, and the menu, the recovery copy, the results and the report
// read it.
#pragma once

#include <QObject>
#include <QString>
#include <QUndoStack>
#include <memory>
#include <optional>

#include "core/answer_fields.h"
#include "core/scoring.h"
#include "record/photo_state.h"
#include "record/record.h"

namespace kintora::record {

class Document : public QObject {
    Q_OBJECT
public:
    // A fresh document: no answers, no identification but today's date.
    explicit Document(QObject* parent = nullptr);
    ~Document() override;

    // The record as a save writes it, its photo made from photoState().
    const Record& record() const;
    const Identification& identification() const { return record_.identification; }
    const AssessmentAnswers& answers() const { return record_.answers; }
    // The photo as the record keeps it, made from photoState() when first asked
    // for: its pixels encoded once for each photo and blur, not for each point
    // moved. None without a photo.
    const std::optional<Photo>& photo() const;
    // The photo as the evaluator edits it.
    const PhotoState& photoState() const { return photo_.state; }
    // The file the record was opened from or last saved to; empty until then.
    const QString& filePath() const { return path_; }
    // There are changes a save would keep: the undo stack is away from where the
    // record was opened or last saved (a recovered copy or the other side, never
    // saved, is away from it until saved). A record with no answer, no
    // identification and no photo that has never been saved has none.
    bool isModified() const;
    // Counts every change of the record or its file, undone and redone ones too:
    // the same revision is the same record in the same file.
    quint64 revision() const { return revision_; }
    // The changes made since the record was put in place, each undone and redone
    // here, each command's text naming what it changes ("mover el codo").
    QUndoStack* undoStack() { return &undo_; }
    const QUndoStack* undoStack() const { return &undo_; }
    // -- Changes, each a command on the undo stack when it changes anything,
    // followed (as its undo and its redo are) by its part's signal and changed().
    // The identification, as the identification window hands it back.
    void setIdentification(const Identification& identification);
    // One answer, as a question window sets it: an option number, or 0 and 1 for a box.
    void setAnswer(const AnswerField& field, int value);
    // Every answer at once. An answer it changes is no longer one accepted
    // from the photo.
    void setAnswers(const AssessmentAnswers& answers);
    // Answers accepted from the photo's proposals, as one command: `answers`
    // in place of the answers there, each question of `accepted` marked as
    // accepted from the photo at its angle (the others' marks as setAnswers()
    // leaves them); an angle that is no number from -180 to 180 marks nothing.
    void setAnswersFromPhoto(const AssessmentAnswers& answers, const FromPhoto& accepted);
    // The answers accepted from the photo and not changed since.
    const FromPhoto& fromPhoto() const { return record_.fromPhoto; }
    // Set while the record is a draft made from its photo, never saved by the
    // evaluator since (a save writes it as a record) and its photo not replaced.
    const std::optional<Draft>& draft() const { return record_.draft; }
    // The photo of the posture as a record keeps it, put in place of any earlier
    // one: its bytes are kept as they are (record::keptPhoto() makes them once);
    // its points as onPhoto() keeps them, a face ellipse that is not
    // isFaceEllipseOf() the photo dropped, so that the saved record opens. Its
    // face blurred as the photo says; else declined when the evaluator declined
    // it for the same pixels, and not asked for other ones.
    void setPhoto(const Photo& photo);
    // The photo as the photo window edits it, put in place of the one there (a
    // photo opened, pasted or dropped); named by what changed.
    // Another photo in place of a video's frame leaves no video's summary.
    void setPhotoState(const PhotoState& state);
    // The record keeps no photo, nor a video's summary.
    void clearPhoto();
    // The frame chosen from a video as the photo, as the photo window edits it,
    // and the video's summary, in place of the photo and any video there, as one
    // command ("usar el fotograma del vídeo"). Returns why a record file cannot
    // keep the summary (videoProblem()), changing nothing; empty when it is set
    // (or was there already). Does nothing with a `frame` without a photo.
    QString setVideoFrame(const PhotoState& frame, const VideoSummary& video);
    // The record keeps no video's summary; its photo stays.
    void clearVideo();
    // The summary of the video the photo is a frame of; none without one.
    const std::optional<VideoSummary>& video() const { return record_.video; }
    // The view, the points and the vertical reference on the photo, in
    // photoState()'s pixels (a point placed, moved or taken away, the vertical,
    // the view, a proposal's points at once), kept as onPhoto() keeps them on
    // the photo. Does nothing without a photo.
    void setPosture(const posture::Posture& posture);
    // Whether the face is blurred, and over which ellipse (none keeps the one
    // there; one given stays where it is given). Does nothing without a photo.
    //
    // Every change of the photo places an ellipse that is the program's
    // (PhotoState::blurByProgram) where suggestedBlur() puts it for the points,
    // when they suggest one: in the same command, so that undo takes both back.
    void setFaceBlur(FaceBlur faceBlur, std::optional<QRectF> ellipse = std::nullopt);

    // -- The whole record replaced, followed by replaced() and changed(); the
    // undo stack starts afresh ----------------------------------------------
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

    // -- The record file -----------------------------------------------------
    // Opens the record file at `path` in place of the open record (setRecord(),
    // unchanged, under its absolute path). Returns why it cannot be read, the
    // record file's error text, leaving the open record as it was; empty when
    // it opened.
    QString open(const QString& path);
    // Writes the record to `path`, with its scores when the tables score it, and
    // marks it saved there. Returns why it cannot be written, the file left as it
    // was; empty when it was written.
    QString save(const QString& path);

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
    // the record's proposed name, or while it has neither a file nor the other
    // side's name "informe-rula-", the worker's name when given and the date (as
    // defaultReportName() with the worker); with the side's word at the end for
    // a record of a side, unless the name ends with it already in either of the
    // program's languages.
    QString proposedReportName() const;

signals:
    // The answers, the identification or the photo (its points and its video's
    // summary too) changed, by
    // a change, its undo or its redo; each followed by changed().
    void answersChanged();
    void identificationChanged();
    void photoChanged();
    // The record's file, its modified state or what names it may have changed:
    // after every change, undo, redo, save and replacement.
    void changed();
    // The whole record was put in place (an open, "Nueva", the other side, a
    // recovered copy): the views show it afresh.
    void replaced();

private:
    // The pixels a record keeps of one photo and blur, encoded once.
    struct Kept;
    // The photo as edited, with the pixels kept of it once they are made (shared
    // by the commands that hold the entry, so that they are made once): what a
    // photo's command puts back.
    struct PhotoEntry {
        struct Cell {
            std::shared_ptr<const Kept> pixels;
        };
        PhotoState state;
        std::shared_ptr<Cell> kept = std::make_shared<Cell>();
    };
    enum Part : unsigned { AnswersPart = 1, IdentificationPart = 2, PhotoPart = 4 };
    template <class Value>
    class Change;

    // The answers with the marks of those accepted from the photo.
    struct Answers {
        AssessmentAnswers answers;
        FromPhoto fromPhoto;
        bool operator==(const Answers&) const = default;
    };
    void put(const Answers& answers);
    void pushAnswers(const Answers& after);
    void put(const Identification& identification);
    void put(const PhotoEntry& entry);
    // The photo with the summary of the video it is a frame of.
    struct PhotoAndVideo {
        PhotoEntry photo;
        std::optional<VideoSummary> video;
    };
    void put(const PhotoAndVideo& value);
    // `state` kept as the record file can hold it, with the program's ellipse
    // where the points suggest it; none when it is the photo there.
    std::optional<PhotoEntry> photoEntryFor(PhotoState state) const;
    // `state` in place of the photo there as one command named `text`; its kept
    // pixels shared with the photo there when they are the same.
    void pushPhoto(PhotoState state, const QString& text);
    // The entry of a record's photo, its bytes kept as they are.
    static PhotoEntry entryOf(const std::optional<Photo>& photo, bool asked);
    // The record's photo made from photo_ if it is out of date.
    void derivePhoto() const;
    // The signals of the parts changed since they were last sent, once the undo
    // stack stands where the change left it.
    void announce();
    void replace(const Record& record, const QString& path, bool modified, PhotoEntry photo);

    // The identification and answers; its photo made from photo_ (derivePhoto()).
    mutable Record record_;
    mutable bool photoDerived_ = true;
    PhotoEntry photo_;
    QString path_;
    // The name an unsaved record is proposed under, without its suffix; empty to
    // make one from the worker and the date.
    QString proposedName_;
    QUndoStack undo_;
    unsigned changedParts_ = 0;
    quint64 revision_ = 0;
};

// The record for the other side of the same worker: the identification with the
// other side, the answers of group B, muscle use and force kept, those of group
// A cleared, and the photo of the same worker kept with its view, its vertical
// reference and its face's blur, without the points placed on it (they were of
// the side assessed). A record of no side is returned as it is.
Record otherSide(const Record& record);

// "informe-rula-YYYY-MM-DD.pdf", the report's name while the record has none
// and no worker.
QString defaultReportName(const QDate& date);

}  // namespace kintora::record
