// The photo window, "Foto de la postura": the evaluator opens a photo of the
// worker, says what the camera sees, places the joints on it and reads the
// angles; from them it proposes answers, which the evaluator accepts or not; and
// it blurs the face. An ordinary window beside the checklist, not modal.
//
// It is a view of a document's photo (record::Document::photoState()): it shows
// it whenever it changes, and every edit the evaluator makes here is a command
// on the document's undo stack, which its Undo button and keys undo and redo
// with the rest of the assessment. The answers the evaluator accepts from its
// proposals are set in the document as one change; the side whose joints are
// placed is the document's.
//
// "Proponer puntos" is a session of its own (measurement/proposal_session.h): the
// window shows what it says and hands it the clicks and keys meant for it, and
// places the joints it proposes as one command, each of origin Proposed (not
// yet checked) until the evaluator confirms it (a command) or moves it; the
// window lists the unchecked points and proposes no trunk or neck answer while
// the hip or the shoulder is one. Joints the model hardly sees, or that the
// body's proportions make doubtful, are flagged besides; the flags live in the
// session and hold while the proposal's photo is shown and the point stays
// unchecked where the model put it.
#pragma once

#include <QList>
#include <QWidget>
#include <bitset>
#include <vector>

#include "core/posture_geometry.h"
#include "core/posture_lists.h"
#include "core/scoring.h"
#include "measurement/photo_measurement.h"
#include "record/photo_state.h"

class QAbstractButton;
class QAction;
class QComboBox;
class QLabel;
class QListWidget;
class QPushButton;
class QTreeWidget;

namespace kintora::record {
class Document;
}  // namespace kintora::record

namespace kintora {

class PhotoCanvas;
class PhotoLoader;
class PointProposal;
class ProposalSession;
class VideoPanel;

class PhotoWindow : public QWidget {
    Q_OBJECT
public:
    // The side the record assesses: the joints are that side's.
    using Side = kintora::Side;

    // A window of its own (with `parent`, it stays above it) over `document`,
    // which must outlive it; over a document of its own when given none.
    explicit PhotoWindow(record::Document* document, QWidget* parent = nullptr);
    explicit PhotoWindow(QWidget* parent = nullptr) : PhotoWindow(nullptr, parent) {}
    ~PhotoWindow() override;

    // The side shown, until the document's identification changes. When the photo
    // then shows the other side (a lateral view of it, or points placed for it on
    // a frontal one), the window says so and proposes no answers from it until
    // points are placed or proposed again, the view is that of the side assessed
    // or another photo is opened.
    void setSide(Side side);
    Side side() const { return side_; }

    // The document whose photo the window shows and edits.
    record::Document* document() const { return document_; }
    // The photo shown: the document's.
    const record::PhotoState& measurement() const;

    // Before the first save of a record with a photo whose face the evaluator was
    // never asked about: asks whether to blur it, and sets the choice in the
    // document. Returns false when the evaluator cancels (the save should not
    // go on); true otherwise, also when nothing was asked.
    bool offerFaceBlur();
    // What the evaluator makes of the blurred face shown before a save.
    enum class BlurCheck { Save, Adjust, Cancel };
    // Shows the photo as a save keeps it, its face blurred, scaled to a dialog,
    // and asks whether to save it so: "Guardar" saves; "Ajustar el difuminado"
    // shows this window with the ellipse selected, to be moved or resized; Cancel
    // (or Escape) cancels. Save without a blurred face to show.
    BlurCheck checkBlur();
    // Shows the window, brought forward, with the face's ellipse selected.
    void showBlur();

    // Opens the photo at `path` at once, on this thread; a file that cannot be
    // read is reported and changes nothing. Returns whether it was opened.
    bool openPhoto(const QString& path);
    // Opens the photo at `path` as "Abrir foto...", a drop and a paste do: it is
    // read on a worker thread while the window says so, and taken (or its error
    // reported) once read. A later photo supersedes it, and so does closing the
    // window or another photo (or record) in the document.
    void openPhotoInBackground(const QString& path);
    // The folder "Abrir foto..." starts in: the one the last photo was chosen
    // from while it is there, else the user's pictures folder, else home.
    static QString photoFolder();
    // Whether a photo is being read in the background.
    bool loadingPhoto() const;
    // Takes an image as pasting does.
    bool takeImage(const QImage& image);

    // Opens the clip at `path` as "Abrir vídeo..." and a drop do: it is opened on
    // a worker thread and its first frame shown in place of the photo, with the
    // timeline under it; the document is not changed until "Usar este
    // fotograma" makes the frame shown the record's photo. A clip that cannot
    // be opened is reported and the window stays as it was.
    void openVideo(const QString& path);
    // Whether a frame of a clip is shown in place of the document's photo.
    bool showingVideo() const { return showingVideo_; }
    // The clip's panel: its timeline, analysis and "Usar este fotograma".
    VideoPanel* videoPanel() const { return video_; }
    // Whether `path` names a clip by its suffix (.mp4, .mov).
    static bool isVideoFile(const QString& path);

    // The joint the window asks to be placed next, if any.
    std::optional<posture::Joint> asked() const;

    // Actions of the document's own (save, print...) whose keys work from this
    // window too while it is active; they stay their owner's.
    void addDocumentActions(const QList<QAction*>& actions);

    PhotoCanvas* canvas() const { return canvas_; }
    // "Proponer puntos": its state, flags and notes.
    ProposalSession* proposalSession() const { return session_; }
    // What runs the pose model's proposals (tests replace its model).
    PointProposal* pointProposal() const;
    // What reads photos in the background (tests replace its reading).
    PhotoLoader* photoLoader() const { return loader_; }

    // The proposed joints the evaluator is still asked to check.
    std::bitset<posture::kJointCount> flaggedJoints() const;

signals:
    // The proposals the evaluator accepted, each a question and the option set
    // in the document.
    void answersAccepted(const std::vector<kintora::posture::Proposal>& proposals);

protected:
    void closeEvent(QCloseEvent* e) override;
    void dragEnterEvent(QDragEnterEvent* e) override;
    void dropEvent(QDropEvent* e) override;

private:
    // Makes the controls, lays them out and connects them.
    void buildControls();
    enum class Checkable { No, Yes };
    // A push button of this window: its object name, its text (which names it
    // for a screen reader) and tool tip (none when null), untranslated.
    QPushButton* makeButton(const char* name, const char* text, const char* toolTip = nullptr,
                            Checkable checkable = Checkable::No);
    // The notes of the side panel: the side, the prompt, and what is said about
    // the view and the proposed points.
    void makeNotes();
    // The lists of points and angles, with their labels.
    void makeLists();
    void layOut();
    void addShortcuts();
    // The bar's and the side panel's buttons, the proposal and the photo reader.
    void connectControls();
    // The photo and the list of points: selecting, placing, moving and dragging.
    void connectPhoto();
    // Makes `after` the document's photo, as one command.
    void change(const record::PhotoState& after);
    // Shows the document's photo as it now is; `replaced` when it is another
    // record's.
    void follow(bool replaced);
    // The Undo button's state and tool tip, from the document's stack.
    void refreshUndo();
    void refresh();
    void refreshPoints();
    void refreshAngles();
    void placeAt(posture::Point p);
    void nudge(int dx, int dy);
    // Brings the selected handle to `p`, or places the point asked for there.
    void bringToPointer(posture::Point p);
    void choosePhoto();
    void paste();
    void propose();
    void setBlur(bool on);
    void setVerticalReference(bool on);
    bool takePhoto(const PhotoRead& read);
    // Stops waiting for a photo read in the background.
    void stopLoading();
    void saveSize();
    // A click (or Enter) on the photo at `p`: the proposal's when it waits for
    // one, else it places the joint asked for.
    void clickAt(posture::Point p);
    void refreshProposal();
    // The note on the view the proposal's body calls for, and its buttons.
    void refreshViewCheck();
    // The answers the measured angles propose, without those held back while the
    // view is in doubt; none while the photo is of the other side.
    std::vector<posture::Proposal> proposals() const;
    // The side the photo shows when it is not the one assessed (its lateral
    // view's, or on a frontal view the side its points were placed for) since
    // the side changed, until the evaluator places or proposes points or opens
    // another photo; none otherwise.
    std::optional<Side> otherSideShown() const;
    // What the document's new photo `m` tells of the side: points placed or
    // another photo are for the side assessed.
    void followSide(const record::PhotoState& m, bool replaced);
    // Whether the trunk's and the neck's answers wait for the hip and the
    // shoulder to be checked (either is an unchecked proposed point).
    bool heldUntilChecked() const;
    void chooseVideo();
    // Shows the clip's frame in place of the document's photo.
    void showVideoFrame();
    // Shows the document's photo again.
    void showDocumentPhoto();
    // "Usar este fotograma": the frame shown, its analysed points and the
    // clip's summary made the record's photo as one command.
    void useVideoFrame();
    void acceptMuscleUse();

    record::Document* document_;
    // What is shown: the document's photo, and while a point is dragged, the
    // photo with the point where it is being dragged (the document's changes
    // once it is let go).
    record::PhotoState measurement_;
    Side side_ = Side::Unspecified;
    // The side the shown points were last placed for, and whether points (or
    // the photo) were placed since the side last changed.
    Side pointsSide_ = Side::Unspecified;
    bool sideRenewed_ = true;
    bool applying_ = false;

    PhotoCanvas* canvas_;
    QPushButton* open_;
    QPushButton* openVideo_;
    VideoPanel* video_;
    // The frame shown while showingVideo_: a photo without points, the window's
    // own view.
    record::PhotoState videoFrame_;
    bool showingVideo_ = false;
    QLabel* viewLabel_;
    QComboBox* view_;
    QPushButton* vertical_;
    QPushButton* blur_;
    QPushButton* propose_;
    ProposalSession* session_;
    PhotoLoader* loader_;
    QPushButton* proposePoints_;
    QAction* escape_;
    QLabel* proposalNote_;
    QLabel* checks_;
    QLabel* unchecked_;
    QPushButton* confirm_;
    QPushButton* confirmAll_;
    QPushButton* choosePerson_;
    QLabel* viewCheck_;
    QPushButton* switchView_;
    QPushButton* confirmView_;
    QPushButton* undoButton_;
    QPushButton* zoomIn_;
    QPushButton* zoomOut_;
    QPushButton* fit_;
    QPushButton* close_;
    QLabel* sideLabel_;
    QLabel* sideNote_;
    QLabel* prompt_;
    QLabel* frontalNote_;
    QLabel* pointsLabel_;
    QListWidget* points_;
    QLabel* anglesLabel_;
    QTreeWidget* angles_;
};

}  // namespace kintora
