/*
 * Ties the canvas, side panel, clip panel, photo loader and proposal session to one record
 * document. An edit copies measurement_, changes the copy and hands it to the document; the
 * photoChanged signal then runs follow(), which copies the state back and calls refresh() to bring
 * the controls in step. A drag differs: it alters measurement_ directly and reaches the document
 * when the handle is let go. While showingVideo_ is set the canvas draws videoFrame_ instead, and
 * measurement_ goes on following the document behind it. applying_ marks widget changes made by
 * the code, so their signals are not taken for the user's.
 */
#include "measurement/photo_window.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QCloseEvent>
#include <QComboBox>
#include <QDialog>
#include <QDialogButtonBox>
#include <QDir>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFileDialog>
#include <QFileInfo>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QListWidget>
#include <QMessageBox>
#include <QMimeData>
#include <QPushButton>
#include <QSettings>
#include <QStandardPaths>
#include <QTreeWidget>
#include <QUndoStack>
#include <QVBoxLayout>
#include <algorithm>
#include <cmath>

#include "core/answer_fields.h"
#include "measurement/photo_canvas.h"
#include "measurement/photo_loader.h"
#include "measurement/proposal_dialog.h"
#include "measurement/proposal_session.h"
#include "measurement/timeline.h"
#include "measurement/video_clip.h"
#include "measurement/video_panel.h"
#include "record/document.h"
#include "record/record.h"
#include "widgets/error_report.h"
#include "widgets/posture_names.h"
#include "widgets/three_way_question.h"

namespace kintora {

using posture::Joint;
using posture::Point;

namespace {

// A QSettings can be neither copied nor moved, so this relies on the returned object being built
// in place; holding it in a local variable first would not compile.
QSettings userSettings() { return QSettings(QStringLiteral("kintora"), QStringLiteral("kintora")); }
const QString kSizeKey = QStringLiteral("PhotoWindow/size");
const QString kFolderKey = QStringLiteral("PhotoWindow/lastFolder");
// The side panel's width, in pixels.
constexpr int kSidePanelWidth = 300;

// Joints take the numbers from 0 to kJointCount - 1 and the Handle enumerators go on from there,
// so one integer names either kind. A number outside both gives an empty string.
QString handleName(int h) {
    if (h >= 0 && h < posture::kJointCount) return names::joint(static_cast<Joint>(h));
    switch (h) {
        case int(Handle::VerticalA):
            return PhotoWindow::tr("Vertical, un extremo");
        case int(Handle::VerticalB):
            return PhotoWindow::tr("Vertical, otro extremo");
        case int(Handle::BlurCentre):
            return PhotoWindow::tr("Difuminado, centro");
        case int(Handle::BlurSide):
            return PhotoWindow::tr("Difuminado, anchura");
        case int(Handle::BlurBottom):
            return PhotoWindow::tr("Difuminado, altura");
    }
    return {};
}

// The answer a question's option is kept in.
const AnswerField* fieldOf(posture::Question question) {
    // The question's row and the answer field are matched by comparing pointers to members of the
    // answers. The result is null when no field keeps that option, so a caller has to test it, as
    // propose() does.
    const auto answer = posture::questionRow(question).answer;
    for (const AnswerField& field : kAnswerFields)
        if (field.option == answer) return &field;
    return nullptr;
}

// The side a lateral view shows; none for a frontal one.
std::optional<Side> sideShownBy(posture::View view) {
    // With no default case, a view added to the enumeration and not listed here would count as
    // showing no side, just as the frontal one does.
    switch (view) {
        case posture::View::RightLateral:
            return Side::Right;
        case posture::View::LeftLateral:
            return Side::Left;
        case posture::View::Frontal:
            break;
    }
    return std::nullopt;
}

bool anyJointPlaced(const posture::Posture& p) {
    return std::any_of(p.points.begin(), p.points.end(), [](const auto& at) { return bool(at); });
}

// Names a control for a screen reader by its text, without the mnemonic's &.
void nameByText(QAbstractButton* b) { b->setAccessibleName(b->text().remove(u'&')); }

}  // namespace

// Without a document the window makes one of its own, a child deleted with it. A document passed
// in stays the caller's and must outlive the window, because the destructor still calls it.
PhotoWindow::PhotoWindow(record::Document* document, QWidget* parent)
    : QWidget(parent, Qt::Window), document_(document ? document : new record::Document(this)) {
    setObjectName(QStringLiteral("PhotoWindow"));
    setWindowTitle(tr("Foto de la postura"));
    setAccessibleName(windowTitle());
    setAcceptDrops(true);
    // The controls have to exist before the two steps that follow: minimumSizeHint() depends on
    // the layout, and follow() writes into the labels, lists and canvas.
    buildControls();
    // The saved size is used, or 1000 by 700 the first time, and never less than the layout needs:
    // a saved 400 by 300 with a hint of 600 by 500 opens at 600 by 500.
    resize(userSettings().value(kSizeKey, QSize(1000, 700)).toSize().expandedTo(minimumSizeHint()));
    // What the document holds already.
    follow(true);
}

// Child objects are deleted by the base class, after this class's own members are gone. The
// connections to this window are therefore cut first, and each disconnect() comes before the
// forget() or cancel() beside it, so that a signal sent while stopping does not run a slot here.
PhotoWindow::~PhotoWindow() {
    // A proposal running is cancelled; its worker ends when the session, a child,
    // is deleted, and an outcome it has posted is dropped with it.
    session_->disconnect(this);
    session_->forget();
    video_->disconnect(this);
    // Likewise a photo being read: its reader, a child, waits for the read.
    loader_->disconnect(this);
    loader_->cancel();
    document_->disconnect(this);
    // The undo stack is a sender of its own, so disconnecting the document does not cover it;
    // refreshUndo() would otherwise still be called while the window is going away.
    document_->undoStack()->disconnect(this);
}

// The order matters: widgets and helpers are created first, then laid out and put in tab order,
// and connected last, since the connections and the first refreshes use these pointers without
// testing them.
void PhotoWindow::buildControls() {
    canvas_ = new PhotoCanvas(this);
    canvas_->setObjectName(QStringLiteral("Photo"));
    canvas_->setAccessibleName(tr("Foto"));
    canvas_->setAccessibleDescription(
        tr("Haga clic para colocar el punto pedido, o pulse Intro para colocarlo en el centro; "
           "las flechas mueven el punto elegido (con Mayús, diez píxeles; con Ctrl, cincuenta), "
           "Av Pág y Re Pág eligen otro punto y Espacio lleva el elegido al puntero."));
    open_ = makeButton("OpenPhoto", QT_TR_NOOP("&Abrir foto..."));
    openVideo_ = makeButton("OpenVideo", QT_TR_NOOP("Abr&ir vídeo..."),
                            QT_TR_NOOP("Un vídeo MP4 o MOV del ciclo de trabajo: se analiza y se "
                                       "elige el fotograma que pasa a ser la foto."));
    video_ = new VideoPanel(this);
    viewLabel_ = new QLabel(tr("&Vista:"), this);
    view_ = new QComboBox(this);
    view_->setObjectName(QStringLiteral("View"));
    // The view's number is kept as the item's data. refresh() finds the item by it and the combo
    // box's slot reads it back, so the order of the rows carries no meaning.
    for (const posture::ViewRow& row : posture::kViewRows)
        view_->addItem(names::view(row.view), int(row.view));
    view_->setAccessibleName(tr("Vista"));
    viewLabel_->setBuddy(view_);
    vertical_ = makeButton("VerticalReference", QT_TR_NOOP("&Trazar una vertical"),
                           QT_TR_NOOP("Una línea a lo largo de algo vertical (el marco de una "
                                      "puerta) cuando la cámara estaba inclinada; sin ella vale la "
                                      "vertical de la foto."),
                           Checkable::Yes);
    blur_ = makeButton("BlurFace", QT_TR_NOOP("Difuminar la &cara"), nullptr, Checkable::Yes);
    propose_ = makeButton("Propose", QT_TR_NOOP("&Proponer respuestas"));
    proposePoints_ = makeButton("ProposePoints", QT_TR_NOOP("P&roponer puntos"),
                                QT_TR_NOOP("Un modelo de postura busca las articulaciones en la "
                                           "foto, en este ordenador; después puede moverlas."));
    // The session is given the address of the document's own state and not of measurement_, which
    // during a drag runs ahead of the document.
    session_ = new ProposalSession(&document_->photoState(), this);
    loader_ = new PhotoLoader(this);
    undoButton_ = makeButton("Undo", QT_TR_NOOP("&Deshacer"));
    zoomIn_ = makeButton("ZoomIn", QT_TR_NOOP("Acercar"));
    zoomOut_ = makeButton("ZoomOut", QT_TR_NOOP("Alejar"));
    fit_ = makeButton("Fit", QT_TR_NOOP("A&justar a la ventana"));
    makeNotes();
    confirm_ = makeButton("ConfirmPoint", QT_TR_NOOP("C&onfirmar el punto"),
                          QT_TR_NOOP("El punto elegido está bien donde está."));
    confirmAll_ = makeButton("ConfirmAll", QT_TR_NOOP("Confirmar todo&s"));
    choosePerson_ = makeButton("ChoosePerson", QT_TR_NOOP("&Elegir persona"));
    // Worded with the view it offers.
    switchView_ = new QPushButton(this);
    switchView_->setObjectName(QStringLiteral("SwitchView"));
    confirmView_ = makeButton("ConfirmView", QT_TR_NOOP("&Mantener la vista elegida"),
                              QT_TR_NOOP("La vista elegida es la correcta: se proponen las "
                                         "respuestas con ella."));
    close_ = makeButton("Close", QT_TR_NOOP("Cerrar"));
    makeLists();
    layOut();

    // Tab order: the bar, the photo, the side panel.
    QWidget* order[] = {open_,        openVideo_,    proposePoints_, view_,       vertical_,
                        blur_,        propose_,      undoButton_,    canvas_,     switchView_,
                        confirmView_, choosePerson_, confirm_,       confirmAll_, points_,
                        angles_,      zoomIn_,       zoomOut_,       fit_,        close_};
    // Each call puts one widget right after the one before it, so the twenty widgets take nineteen
    // calls, made in the order of the array. A new control needs an entry here to get its place in
    // the chain.
    for (std::size_t i = 1; i < std::size(order); ++i) setTabOrder(order[i - 1], order[i]);

    addShortcuts();
    connectControls();
}

// The texts arrive untranslated, marked with QT_TR_NOOP by the caller, and are translated here.
// The accessible name is taken from the text once, so code that rewords a button later has to call
// nameByText() again, as refreshProposal() and refreshViewCheck() do.
QPushButton* PhotoWindow::makeButton(const char* name, const char* text, const char* toolTip,
                                     Checkable checkable) {
    auto* b = new QPushButton(tr(text), this);
    b->setObjectName(QLatin1String(name));
    b->setCheckable(checkable == Checkable::Yes);
    if (toolTip) b->setToolTip(tr(toolTip));
    nameByText(b);
    return b;
}

void PhotoWindow::makeNotes() {
    // Each line of the side panel above the lists: where it is kept, its object
    // name and its fixed text (none when null: the window words it).
    struct Note {
        QLabel* PhotoWindow::*member;
        const char* name;
        const char* text;
    };
    static constexpr Note notes[] = {
        {&PhotoWindow::sideLabel_, "Side", nullptr},
        {&PhotoWindow::sideNote_, "SideNote", nullptr},
        {&PhotoWindow::prompt_, "Prompt", nullptr},
        {&PhotoWindow::frontalNote_, "FrontalNote",
         QT_TR_NOOP("La flexión solo se mide en una vista lateral.")},
        {&PhotoWindow::proposalNote_, "ProposalNote", nullptr},
        {&PhotoWindow::viewCheck_, "ViewCheck", nullptr},
        {&PhotoWindow::checks_, "Checks", nullptr},
        {&PhotoWindow::unchecked_, "Unchecked", nullptr},
    };
    // Each label is stored through its pointer to member, so the eight label members are set only
    // once this loop has ended. The styling below uses them and has to stay after it.
    for (const Note& note : notes) {
        auto* label = new QLabel(this);
        label->setObjectName(QLatin1String(note.name));
        if (note.text) label->setText(tr(note.text));
        this->*note.member = label;
    }
    for (QLabel* wrapped :
         {sideNote_, prompt_, frontalNote_, proposalNote_, viewCheck_, checks_, unchecked_})
        wrapped->setWordWrap(true);
    QFont bold = prompt_->font();
    bold.setBold(true);
    prompt_->setFont(bold);
    frontalNote_->setAccessibleName(frontalNote_->text());
    proposalNote_->setTextInteractionFlags(Qt::TextSelectableByMouse);
    checks_->setStyleSheet(QStringLiteral("color: #c00000;"));
    // Copies the style just given to checks_, so that both warnings share one colour; it has to
    // come after that line.
    sideNote_->setStyleSheet(checks_->styleSheet());
}

void PhotoWindow::makeLists() {
    pointsLabel_ = new QLabel(tr("P&untos:"), this);
    points_ = new QListWidget(this);
    points_->setObjectName(QStringLiteral("Points"));
    points_->setAccessibleName(tr("Puntos"));
    pointsLabel_->setBuddy(points_);
    // Row h holds handle h. refreshPoints() and the selection slots use the row number as the
    // handle, so sorting the list or inserting other rows would break them. There is a row for
    // each of the kHandleCount handles, and those that do not apply are hidden later.
    for (int h = 0; h < kHandleCount; ++h) {
        auto* item = new QListWidgetItem(points_);
        item->setData(Qt::UserRole, h);
    }
    anglesLabel_ = new QLabel(tr("Á&ngulos:"), this);
    angles_ = new QTreeWidget(this);
    angles_->setObjectName(QStringLiteral("Angles"));
    angles_->setAccessibleName(tr("Ángulos"));
    angles_->setRootIsDecorated(false);
    angles_->setColumnCount(2);
    angles_->setHeaderLabels({tr("Ángulo"), tr("Medido")});
    angles_->header()->setSectionResizeMode(0, QHeaderView::Stretch);
    angles_->header()->setSectionResizeMode(1, QHeaderView::ResizeToContents);
    angles_->header()->setStretchLastSection(false);
    // The rows are added in the order of kAngleRows, and refreshAngles() finds each one again by
    // its index there. The second column starts empty and is filled at each refresh.
    for (const posture::AngleRow& row : posture::kAngleRows)
        new QTreeWidgetItem(angles_, {names::angle(row.member), QString()});
    anglesLabel_->setBuddy(angles_);
    const int angleRows = int(posture::kAngleRows.size());
    // The list is kept just tall enough, leaving the spare height to the points. With rows 20
    // pixels high and six angles it is 20 * 8 + 8 = 168 pixels, the header included. The rows must
    // have been added by now, because the height is asked of row 0.
    angles_->setMaximumHeight(angles_->sizeHintForRow(0) * (angleRows + 2) + 8);
}

void PhotoWindow::layOut() {
    // The bar along the top, left to right, Undo apart at its right end; below
    // it the photo, taking what room there is, and the side panel, from top to
    // bottom, the list of points taking its spare height.
    auto* top = new QHBoxLayout;
    // A clip opens under a photo's button: the bar keeps its width.
    auto* opening = new QVBoxLayout;
    opening->addWidget(open_);
    opening->addWidget(openVideo_);
    top->addLayout(opening);
    for (QWidget* w : std::initializer_list<QWidget*>{proposePoints_, viewLabel_, view_, vertical_,
                                                      blur_, propose_})
        top->addWidget(w);
    top->addStretch();
    top->addWidget(undoButton_);
    // One under the other: the offered view's name is long in either language.
    auto* viewChoice = new QVBoxLayout;
    viewChoice->addWidget(switchView_);
    viewChoice->addWidget(confirmView_);
    auto* checking = new QHBoxLayout;
    checking->addWidget(confirm_);
    checking->addWidget(confirmAll_);
    auto* zoom = new QGridLayout;
    zoom->addWidget(zoomIn_, 0, 0);
    zoom->addWidget(zoomOut_, 0, 1);
    zoom->addWidget(fit_, 1, 0, 1, 2);
    auto* side = new QVBoxLayout;
    for (QWidget* w : std::initializer_list<QWidget*>{sideLabel_, sideNote_, prompt_, frontalNote_,
                                                      proposalNote_})
        side->addWidget(w);
    side->addWidget(viewCheck_);
    side->addLayout(viewChoice);
    side->addWidget(checks_);
    side->addWidget(unchecked_);
    side->addLayout(checking);
    side->addWidget(choosePerson_);
    side->addWidget(pointsLabel_);
    side->addWidget(points_, 1);
    side->addWidget(anglesLabel_);
    side->addWidget(angles_);
    side->addLayout(zoom);
    auto* closing = new QHBoxLayout;
    closing->addStretch();
    closing->addWidget(close_);
    side->addLayout(closing);
    auto* sideBox = new QWidget(this);
    // Setting the layout makes the panel's widgets children of sideBox, although they were created
    // as children of the window. The fixed width then leaves any extra width of the window to the
    // canvas.
    sideBox->setLayout(side);
    sideBox->setFixedWidth(kSidePanelWidth);
    auto* middle = new QHBoxLayout;
    // The clip's panel under the frame, while a clip is open.
    auto* frame = new QVBoxLayout;
    frame->addWidget(canvas_, 1);
    frame->addWidget(video_);
    middle->addLayout(frame, 1);
    middle->addWidget(sideBox);
    // Built with the window as parent, this layout becomes the window's own; the nested ones
    // created above without a parent are taken over as they are added.
    auto* all = new QVBoxLayout(this);
    all->addLayout(top);
    all->addLayout(middle, 1);
}

void PhotoWindow::addShortcuts() {
    // Keys anywhere in the window.
    auto shortcut = [this](const QList<QKeySequence>& keys, auto slot) {
        // The action has to be added to the window for its keys to work, and the window context
        // lets them work whichever control has the focus. The action is returned so that a caller
        // can keep it, as is done for Escape.
        auto* a = new QAction(this);
        a->setShortcuts(keys);
        a->setShortcutContext(Qt::WindowShortcut);
        addAction(a);
        connect(a, &QAction::triggered, this, [slot] { ui::guarded(slot); });
        return a;
    };
    shortcut({QKeySequence::Open}, [this] { choosePhoto(); });
    shortcut({QKeySequence::Paste}, [this] { paste(); });
    shortcut({QKeySequence(Qt::CTRL | Qt::Key_Z)}, [this] { document_->undoStack()->undo(); });
    shortcut({QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Z)},
             [this] { document_->undoStack()->redo(); });
    // Ctrl with the equals key is accepted too, because on many keyboards the plus sign shares
    // that key and would need Shift.
    shortcut({QKeySequence::ZoomIn, QKeySequence(Qt::CTRL | Qt::Key_Equal)},
             [this] { canvas_->zoomIn(); });
    shortcut({QKeySequence::ZoomOut}, [this] { canvas_->zoomOut(); });
    shortcut({QKeySequence(Qt::CTRL | Qt::Key_0)}, [this] { canvas_->fitToWindow(); });
    // Escape stops a search, or the clicks asked for, while there is one; else it
    // closes the window.
    escape_ = shortcut({QKeySequence(Qt::Key_Escape)}, [this] {
        // One press does one thing: in any state but Idle the session takes the key and the window
        // stays open, so closing may take a second press.
        if (session_->state() != ProposalSession::State::Idle)
            session_->escape();
        else
            close();
    });
}

void PhotoWindow::connectControls() {
    // The slot is copied into the connection and run through ui::guarded(), like most slots here.
    // With this window as context, the connection ends when the window does.
    auto onClick = [this](QAbstractButton* b, auto slot) {
        connect(b, &QAbstractButton::clicked, this, [slot] { ui::guarded(slot); });
    };
    onClick(open_, [this] { choosePhoto(); });
    onClick(openVideo_, [this] { chooseVideo(); });
    connect(video_, &VideoPanel::frameShown, this,
            [this] { ui::guarded([&] { showVideoFrame(); }); });
    connect(video_, &VideoPanel::closed, this,
            [this] { ui::guarded([&] { showDocumentPhoto(); }); });
    connect(video_, &VideoPanel::useFrameRequested, this,
            [this] { ui::guarded([&] { useVideoFrame(); }); });
    connect(video_, &VideoPanel::muscleUseAccepted, this,
            [this] { ui::guarded([&] { acceptMuscleUse(); }); });
    connect(video_, &VideoPanel::openFailed, this,
            [this](const QString& message) { ui::showErrorReport(message); });
    connect(document_, &record::Document::answersChanged, this,
            [this] { video_->setAnswers(document_->answers()); });
    // The signal above reports later changes only, so the clip panel is given the answers the
    // document holds now.
    video_->setAnswers(document_->answers());
    onClick(propose_, [this] { propose(); });
    // One button both starts and stops the search; refreshProposal() changes its text to match,
    // using the same test.
    onClick(proposePoints_, [this] {
        if (session_->searching())
            session_->stop();
        else
            session_->start();
    });
    // A confirmation is a change of the points' origins, undone as any other.
    onClick(confirm_, [this] {
        // The selection may be -1 or one of the handles that are not joints, and neither can be
        // used as a Joint. The button is normally disabled then, and this test keeps the cast
        // valid in any case.
        const int s = canvas_->selected();
        if (s < 0 || s >= posture::kJointCount) return;
        document_->setPosture(posture::confirmed(measurement_.posture, static_cast<Joint>(s)));
    });
    onClick(confirmAll_,
            [this] { document_->setPosture(posture::allConfirmed(measurement_.posture)); });
    onClick(switchView_, [this] {
        // The offer is asked for again at the click instead of being remembered from when the
        // button was worded. Without one, nothing changes.
        if (const auto view = session_->offeredView()) {
            record::PhotoState after = measurement_;
            after.posture.view = *view;
            change(after);
        }
    });
    onClick(confirmView_, [this] { session_->confirmView(); });
    onClick(choosePerson_, [this] {
        if (session_->waitForClick(ProposalSession::State::Person)) canvas_->setFocus();
    });
    connect(session_, &ProposalSession::changed, this, [this] { ui::guarded([&] { refresh(); }); });
    connect(session_, &ProposalSession::pointsProposed, this,
            [this](const record::PhotoState& after) {
                // followSide() counts points as new only where a joint had none before, so a
                // proposal that replaces points already placed would go unnoticed there. The side
                // is therefore recorded here, before setPosture(), because a refresh caused by
                // that call reads both members through otherSideShown().
                ui::guarded([&] {
                    // Proposed for the side assessed.
                    pointsSide_ = side_;
                    sideRenewed_ = true;
                    document_->setPosture(after.posture);
                    refresh();
                });
            });
    connect(loader_, &PhotoLoader::finished, this, [this](const PhotoRead& read) {
        ui::guarded([&] {
            // The window stops saying it is reading before an error is reported.
            refresh();
            takePhoto(read);
        });
    });
    onClick(undoButton_, [this] { document_->undoStack()->undo(); });
    onClick(zoomIn_, [this] { canvas_->zoomIn(); });
    onClick(zoomOut_, [this] { canvas_->zoomOut(); });
    onClick(fit_, [this] { canvas_->fitToWindow(); });
    onClick(close_, [this] { close(); });
    // refresh() sets this button to match the document, which also emits toggled(). Without the
    // applying_ test, showing an undone change would be taken for a new request.
    connect(vertical_, &QPushButton::toggled, this, [this](bool on) {
        if (!applying_) ui::guarded([&] { setVerticalReference(on); });
    });
    connect(blur_, &QPushButton::toggled, this, [this](bool on) {
        if (!applying_) ui::guarded([&] { setBlur(on); });
    });
    connect(view_, &QComboBox::currentIndexChanged, this, [this](int index) {
        // The index is -1 when the combo box has no current item. applying_ is set when refresh()
        // chose the item, and then there is nothing to pass on.
        if (applying_ || index < 0) return;
        ui::guarded([&] {
            const auto view = static_cast<posture::View>(view_->itemData(index).toInt());
            if (showingVideo_) {
                // The clip's view, for its analysis and the frame used.
                videoFrame_.posture.view = view;
                video_->setView(view);
                return;
            }
            record::PhotoState after = measurement_;
            after.posture.view = view;
            // Choosing the view already in use hands nothing to the document, so it makes no
            // change to undo.
            if (!(after == measurement_)) change(after);
        });
    });
    // photoChanged means an edit of the same record and replaced means another record, for which
    // follow() also forgets the proposal and judges the side of the points afresh.
    connect(document_, &record::Document::photoChanged, this,
            [this] { ui::guarded([&] { follow(false); }); });
    connect(document_, &record::Document::replaced, this,
            [this] { ui::guarded([&] { follow(true); }); });
    connect(document_, &record::Document::identificationChanged, this,
            [this] { ui::guarded([&] { setSide(document_->identification().side); }); });
    connect(document_->undoStack(), &QUndoStack::canUndoChanged, this, [this] { refreshUndo(); });
    connect(document_->undoStack(), &QUndoStack::undoTextChanged, this, [this] { refreshUndo(); });
    refreshUndo();
    connectPhoto();
}

void PhotoWindow::connectPhoto() {
    // The list and the canvas each follow the other's selection. A row chosen by the user goes to
    // the canvas from here, while one set by the code is stopped by applying_, which ends the
    // circle.
    connect(points_, &QListWidget::currentRowChanged, this, [this](int row) {
        if (applying_ || row < 0) return;
        ui::guarded([&] {
            canvas_->setSelected(points_->item(row)->data(Qt::UserRole).toInt());
            refresh();
        });
    });
    connect(canvas_, &PhotoCanvas::selectedChanged, this, [this](int h) {
        // Handles and rows share their numbers, so the handle is used as the row directly; -1,
        // nothing selected, leaves the list as it is.
        if (h >= 0 && h < points_->count() && points_->currentRow() != h) {
            applying_ = true;
            points_->setCurrentRow(h);
            applying_ = false;
        }
        // The prompt follows a joint chosen to be placed next.
        ui::guarded([&] { refresh(); });
    });
    connect(canvas_, &PhotoCanvas::toPointer, this,
            [this](Point p) { ui::guarded([&] { bringToPointer(p); }); });
    connect(canvas_, &PhotoCanvas::clickedAt, this,
            [this](Point p) { ui::guarded([&] { clickAt(p); }); });
    connect(canvas_, &PhotoCanvas::placeAtCentre, this, [this] {
        ui::guarded([&] {
            if (!measurement_.hasPhoto()) return;
            Point p = canvas_->centreOfView();
            // The middle of the view can lie beyond the photo when it is panned, so the point is
            // rounded and then clamped. The order counts: on a photo 2048 pixels wide, 2047.6
            // rounds to 2048, which is no column of it, and the clamp brings it back to 2047.
            p.x = std::clamp(std::round(p.x), 0.0, double(measurement_.photo.width() - 1));
            p.y = std::clamp(std::round(p.y), 0.0, double(measurement_.photo.height() - 1));
            clickAt(p);
        });
    });
    connect(canvas_, &PhotoCanvas::nudged, this,
            [this](int dx, int dy) { ui::guarded([&] { nudge(dx, dy); }); });
    // Each mouse move changes measurement_ and leaves the document alone, so a long drag does not
    // fill the undo stack. Moving one of the blur's handles alters the picture itself and needs a
    // newly blurred image; for the other handles a repaint is enough.
    connect(canvas_, &PhotoCanvas::draggedTo, this, [this](int h, Point p) {
        ui::guarded([&] {
            const bool blurHandle = h >= int(Handle::BlurCentre);
            moveHandle(measurement_, h, p);
            if (blurHandle) canvas_->setShownPhoto(measurement_.shownPhoto());
            canvas_->update();
            refreshPoints();
            refreshAngles();
            refreshProposal();
        });
    });
    connect(canvas_, &PhotoCanvas::dragFinished, this, [this](int) {
        ui::guarded([&] {
            // The drag as one change; shown as the document keeps it.
            const record::PhotoState dragged = measurement_;
            // A handle grabbed and let go without moving leaves the state equal to the document's,
            // and no change is made. Otherwise the copy is what goes to the document: change()
            // takes a reference, and follow() may assign to measurement_ while that call is still
            // running.
            if (dragged == document_->photoState()) return;
            change(dragged);
            follow(false);
        });
    });
}

// When the side changes, points already on the photo belong to the side assessed before, so
// sideRenewed_ is cleared and pointsSide_ keeps its value. Points placed for the right side are
// thus reported by otherSideShown() once the left one is assessed. Setting the same side again
// leaves the flag as it was.
void PhotoWindow::setSide(Side side) {
    if (side != side_) sideRenewed_ = false;
    side_ = side;
    // An unspecified side is passed to the session as no side at all, while the clip panel gets
    // the value as it is.
    session_->setSide(side == Side::Unspecified ? std::nullopt : std::optional(side));
    video_->setSide(side);
    refresh();
}

PointProposal* PhotoWindow::pointProposal() const { return session_->runner(); }

std::bitset<posture::kJointCount> PhotoWindow::flaggedJoints() const { return session_->flagged(); }

// Returns the document's state, so a caller does not see a drag in progress, which exists only in
// measurement_.
const record::PhotoState& PhotoWindow::measurement() const { return document_->photoState(); }

// Leaves measurement_ untouched; it catches up in follow(). Changes to the points alone may call
// the document's setPosture() instead.
void PhotoWindow::change(const record::PhotoState& after) { document_->setPhotoState(after); }

namespace {

// The pose model's outcome a draft keeps.
pose::Result resultOf(const record::Draft& draft) {
    pose::Result r;
    // Landmark i becomes joint i, so both arrays must number the body's points in the same way and
    // the result must have room for as many as the draft.
    for (std::size_t i = 0; i < draft.landmarks.size(); ++i) {
        const record::DraftLandmark& l = draft.landmarks[i];
        r.joints[i] = pose::Joint{{l.x, l.y}, l.visibility};
    }
    // A draft keeps no presence value that is read here, so the body is taken as fully present.
    r.presence = 1;
    // Where the other bodies were is not kept: only that there were several.
    if (draft.severalPeople) r.bodies = {r.joints[pose::LeftHip].at, r.joints[pose::LeftHip].at};
    return r;
}

}  // namespace

// Brings the window in step with the document; `replaced` says that the whole record is another
// one. Everything that compares old with new, followSide() included, has to run before
// measurement_ is assigned, or each comparison would find the two equal. setSide() comes early
// because followSide() records the side it sets.
void PhotoWindow::follow(bool replaced) {
    const record::PhotoState& m = document_->photoState();
    if (replaced) {
        setSide(document_->identification().side);
        session_->forget();
        // A photo chosen for what was shown before is not taken into this one.
        loader_->cancel();
    } else if (m.photo.cacheKey() != measurement_.photo.cacheKey()) {
        // Another photo put in the document supersedes one being read.
        loader_->cancel();
    }
    const bool newPhoto = m.photo.cacheKey() != measurement_.photo.cacheKey() ||
                          m.faceBlur != measurement_.faceBlur || m.blur != measurement_.blur ||
                          canvas_->size().isEmpty();
    // The canvas keeps its own copy of the shown image, so a new photo or blur needs display(),
    // which hands over the picture. Moved points need only update(), as they are read from
    // measurement_ at each paint. Comparing cache keys tells one image from another without going
    // through their pixels.
    const bool firstShow = m.photo.size() != measurement_.photo.size();
    followSide(m, replaced);
    measurement_ = m;
    // A proposal is for the photo it was asked on.
    session_->followPhoto();
    // A draft from a photo shows its proposal waiting, as "Proponer puntos" left it.
    if (replaced && measurement_.hasPhoto())
        if (const auto& draft = document_->draft()) session_->restore(resultOf(*draft));
    if (showingVideo_)
        canvas_->update();  // the clip's frame stays shown
    else if (firstShow || newPhoto)
        canvas_->display(&measurement_, measurement_.shownPhoto());
    else
        canvas_->update();
    // A handle that has gone is no longer selected.
    if (canvas_->selected() >= 0 && !handlePosition(measurement_, canvas_->selected()) &&
        canvas_->selected() >= posture::kJointCount)
        canvas_->setSelected(-1);
    refresh();
}

// Decides whether the points now belong to the side assessed. A different photo counts, and so
// does a joint that has a point now and had none before. Moving a point already placed does not:
// with points of the right side and the left one assessed, dragging the hip leaves the warning,
// and placing a missing joint clears it.
void PhotoWindow::followSide(const record::PhotoState& m, bool replaced) {
    bool renewed = m.photo.cacheKey() != measurement_.photo.cacheKey();
    for (std::size_t j = 0; j < m.posture.points.size(); ++j)
        renewed = renewed || (m.posture.points[j] && !measurement_.posture.points[j]);
    if (replaced) {
        // A record's points are of its side; a record without any (the other
        // side's, say) may still hold a lateral view of the other side.
        pointsSide_ = side_;
        sideRenewed_ = anyJointPlaced(m.posture);
    } else if (renewed) {
        pointsSide_ = side_;
        sideRenewed_ = true;
    }
}

// Gives the side the photo or its points belong to when it is not the one assessed. A lateral view
// decides by itself; a frontal one shows no side, so the side the points were placed for is used.
// A right lateral view with the left side assessed gives the right side, until sideRenewed_ is
// set.
std::optional<Side> PhotoWindow::otherSideShown() const {
    if (sideRenewed_ || side_ == Side::Unspecified || !measurement_.hasPhoto()) return std::nullopt;
    std::optional<Side> shown = sideShownBy(measurement_.posture.view);
    if (!shown && anyJointPlaced(measurement_.posture) && pointsSide_ != Side::Unspecified)
        shown = pointsSide_;
    if (shown == side_) return std::nullopt;
    return shown;
}

// Runs for either signal of the stack, since the text can change while undoing stays possible.
// With nothing to undo, the tool tip is emptied as well.
void PhotoWindow::refreshUndo() {
    const QUndoStack* stack = document_->undoStack();
    undoButton_->setEnabled(stack->canUndo());
    const QString text = stack->canUndo() ? stack->undoText() : QString();
    undoButton_->setToolTip(text.isEmpty() ? QString()
                                           : tr("Deshacer: %1", "%1: what is undone").arg(text));
}

// The joint the next click places. A selected joint without a point comes first, so the user can
// choose the order; otherwise it is the first one missing in the order of kJoints. With the hip
// placed and selected, the answer is the first gap elsewhere. Without a photo, or with every joint
// placed, there is none.
std::optional<Joint> PhotoWindow::asked() const {
    if (!measurement_.hasPhoto()) return std::nullopt;
    const int s = canvas_->selected();
    if (s >= 0 && s < posture::kJointCount && !measurement_.posture.points[std::size_t(s)])
        return static_cast<Joint>(s);
    for (Joint j : posture::kJoints)
        if (!measurement_.posture[j]) return j;
    return std::nullopt;
}

void PhotoWindow::refresh() {
    // Setting the combo box and the two checkable buttons below emits their signals, which the
    // slots ignore while this is set. It is a plain flag without nesting, and refreshPoints()
    // clears it at its own end, so it is released here before that call.
    applying_ = true;
    const bool photo = measurement_.hasPhoto() && !showingVideo_;
    const posture::View view = showingVideo_ ? videoFrame_.posture.view : measurement_.posture.view;
    view_->setCurrentIndex(view_->findData(int(view)));
    vertical_->setChecked(measurement_.posture.vertical.has_value());
    blur_->setChecked(measurement_.faceBlur == record::FaceBlur::Blurred);
    for (QWidget* w : std::initializer_list<QWidget*>{vertical_, blur_, zoomIn_, zoomOut_, fit_})
        w->setEnabled(photo);
    const bool frontal = view == posture::View::Frontal;
    frontalNote_->setVisible(frontal);
    sideLabel_->setText(record::sideText(record::sideWords(side_).assessed));
    sideLabel_->setAccessibleName(sideLabel_->text());
    // The two wordings differ in what proves the other side: the view, when it is a lateral one,
    // or else only the points. The first therefore also suggests opening another photo.
    const auto otherSide = otherSideShown();
    QString sideNote;
    if (otherSide && sideShownBy(measurement_.posture.view))
        sideNote = *otherSide == Side::Right
                       ? tr("La foto muestra el lado derecho y se evalúa el izquierdo: coloque los "
                            "puntos de nuevo o abra otra foto.")
                       : tr("La foto muestra el lado izquierdo y se evalúa el derecho: coloque los "
                            "puntos de nuevo o abra otra foto.");
    else if (otherSide)
        sideNote = *otherSide == Side::Right
                       ? tr("Los puntos colocados son del lado derecho y se evalúa el izquierdo: "
                            "coloque los puntos de nuevo.")
                       : tr("Los puntos colocados son del lado izquierdo y se evalúa el derecho: "
                            "coloque los puntos de nuevo.");
    sideNote_->setText(sideNote);
    sideNote_->setAccessibleName(sideNote);
    sideNote_->setVisible(!sideNote.isEmpty());
    // While a clip is shown no joint is asked for. The prompt is then chosen by precedence: the
    // clip, a photo being read, no photo, what the session has to say, the next joint, and last
    // that nothing is missing.
    const auto next = showingVideo_ ? std::nullopt : asked();
    if (showingVideo_)
        prompt_->setText(video_->choosingWorker()
                             ? tr("Haga clic en el trabajador.")
                             : tr("Elija en la línea de tiempo el fotograma y pulse «Usar este "
                                  "fotograma»."));
    else if (loader_->busy())
        prompt_->setText(tr("Abriendo la foto..."));
    else if (!photo)
        prompt_->setText(tr("Abra una foto de la postura."));
    else if (const QString proposal = session_->prompt(); !proposal.isEmpty())
        prompt_->setText(proposal);
    else if (next)
        prompt_->setText(names::askFor(*next));
    else
        prompt_->setText(tr("Todos los puntos están colocados; arrástrelos para ajustarlos."));
    prompt_->setAccessibleName(prompt_->text());
    // Tells the canvas whether a click on no handle places something or starts a pan. Once each
    // joint has its point and the session awaits no click, the photo can be panned from anywhere
    // but a handle.
    canvas_->setPlacing(showingVideo_ ? video_->choosingWorker()
                                      : next.has_value() || session_->awaitingClick());
    applying_ = false;
    refreshPoints();
    refreshAngles();
    refreshProposal();
    // The same list that propose() opens the dialog with decides this, so the button is enabled
    // only while there is something to offer.
    propose_->setEnabled(!showingVideo_ && !proposals().empty());
}

std::vector<posture::Proposal> PhotoWindow::proposals() const {
    // Nothing from the other side's points.
    if (otherSideShown()) return {};
    // Everything measurable is proposed first and then thinned out: the session holds back some
    // questions, and the trunk and the neck wait while the hip or the shoulder is unchecked. The
    // angles list is not thinned, so an angle can be shown there without an answer being offered
    // for it.
    std::vector<posture::Proposal> out =
        posture::proposeAll(posture::measure(measurement_.posture));
    const bool trunkUnchecked = heldUntilChecked();
    std::erase_if(out, [&](const posture::Proposal& p) {
        return session_->holdsBack(p.question) ||
               (trunkUnchecked &&
                (p.question == posture::Question::Trunk || p.question == posture::Question::Neck));
    });
    return out;
}

// One unchecked joint of the two is enough to hold the answers back; confirming the hip alone does
// not release them while the shoulder is still unchecked.
bool PhotoWindow::heldUntilChecked() const {
    const posture::Posture& p = measurement_.posture;
    return posture::unchecked(p, Joint::Hip) || posture::unchecked(p, Joint::Shoulder);
}

void PhotoWindow::refreshPoints() {
    applying_ = true;
    for (int h = 0; h < kHandleCount; ++h) {
        QListWidgetItem* item = points_->item(h);
        const auto at = handlePosition(measurement_, h);
        // A joint without a point stays in the list as not placed, so that it can be selected and
        // placed next. The vertical's ends and the blur's handles are listed only while they
        // exist.
        item->setHidden(h >= posture::kJointCount && !at);
        item->setText(
            at ? tr("%1: %2, %3").arg(handleName(h)).arg(std::lround(at->x)).arg(std::lround(at->y))
               : tr("%1: sin colocar").arg(handleName(h)));
    }
    const int s = canvas_->selected();
    // The canvas has the last word on the selection. With nothing selected there, the current row
    // stays, which is why the row alone is no sign of a selection.
    if (s >= 0 && points_->currentRow() != s) points_->setCurrentRow(s);
    applying_ = false;
}

void PhotoWindow::refreshAngles() {
    const posture::Angles a = posture::measure(measurement_.posture);
    const bool frontal = measurement_.posture.view == posture::View::Frontal;
    for (std::size_t row = 0; row < posture::kAngleRows.size(); ++row) {
        const auto member = posture::kAngleRows[row].member;
        QTreeWidgetItem* item = angles_->topLevelItem(int(row));
        // A frontal view measures the abduction and the elbow, a lateral one the
        // others and the elbow; on a frontal view the flexions are listed as
        // not measurable there.
        const bool abduction = member == &posture::Angles::upperArmAbduction;
        // In a frontal view the abduction and the elbow show their values and the rest read as not
        // measurable. In a lateral one the abduction row is hidden and the rest show a value or
        // that they are not measured.
        const bool shown = frontal || !abduction;
        item->setHidden(!shown);
        const auto& v = a.*member;
        const bool unmeasurable = frontal && !abduction && member != &posture::Angles::elbowFlexion;
        item->setText(1, unmeasurable ? tr("no medible en una vista frontal")
                         : v          ? names::angleInWords(member, *v)
                                      : tr("sin medir"));
        // The unrounded angle is kept beside the text, and an invalid QVariant stands for no
        // measurement, so that zero degrees can be told from none.
        item->setData(1, Qt::UserRole, v ? QVariant(*v) : QVariant());
    }
}

void PhotoWindow::placeAt(Point p) {
    const auto joint = asked();
    if (!joint) return;
    record::PhotoState after = measurement_;
    after.posture = posture::moved(after.posture, *joint, p);
    // The joint just placed stays selected, so the arrow keys adjust it straight away. That does
    // not hold up the next click: once it has a point, asked() passes over it to the next one
    // missing.
    canvas_->setSelected(handleOf(*joint));
    change(after);
}

void PhotoWindow::nudge(int dx, int dy) {
    if (showingVideo_) return;
    const int h = canvas_->selected();
    const auto at = h >= 0 ? handlePosition(measurement_, h) : std::nullopt;
    if (!at || !measurement_.hasPhoto()) return;
    // The step is cut at the photo's edge: on a photo 2048 pixels wide, a point at x = 2040 moved
    // 50 to the right stops at 2047. Fractions are kept, so 10.5 moved by one is 11.5.
    const Point p{std::clamp(at->x + dx, 0.0, double(measurement_.photo.width() - 1)),
                  std::clamp(at->y + dy, 0.0, double(measurement_.photo.height() - 1))};
    record::PhotoState after = measurement_;
    moveHandle(after, h, p);
    // At the edge a further step changes nothing, and the document is then not given a change.
    if (!(after == measurement_)) change(after);
}

void PhotoWindow::bringToPointer(Point p) {
    if (!measurement_.hasPhoto() || showingVideo_) return;
    p = {std::clamp(std::round(p.x), 0.0, double(measurement_.photo.width() - 1)),
         std::clamp(std::round(p.y), 0.0, double(measurement_.photo.height() - 1))};
    const int h = canvas_->selected();
    // With no selection, or with a selected blur or vertical handle that is not on the photo, the
    // point asked for is placed. A selected joint goes on to moveHandle() whether or not it has a
    // point yet.
    if (h < 0 || (h >= posture::kJointCount && !handlePosition(measurement_, h))) {
        placeAt(p);
        return;
    }
    record::PhotoState after = measurement_;
    moveHandle(after, h, p);
    if (!(after == measurement_)) change(after);
}

void PhotoWindow::setVerticalReference(bool on) {
    // Does nothing when the line is already as asked, so the handles the user has dragged are not
    // put back to their starting place.
    if (!measurement_.hasPhoto() || on == measurement_.posture.vertical.has_value()) return;
    record::PhotoState after = measurement_;
    if (on) {
        // A line up the photo's middle, for the evaluator to drag along something plumb.
        const double x = std::round(measurement_.photo.width() / 2.0);
        // On a photo of 2048 by 1536 the line runs at x = 1024 from y = 1152 to y = 384. As y
        // grows downwards, the first end is the lower one.
        const double h = measurement_.photo.height();
        after.posture.vertical =
            posture::VerticalReference{{x, std::round(h * 0.75)}, {x, std::round(h * 0.25)}};
    } else {
        after.posture.vertical.reset();
    }
    change(after);
    // Selected only after the change, when the line exists; follow() drops the selection of a
    // handle that is not a joint and has no position.
    if (on) canvas_->setSelected(int(Handle::VerticalA));
    refresh();
}

void PhotoWindow::setBlur(bool on) {
    if (!measurement_.hasPhoto()) return;
    record::PhotoState after = measurement_;
    if (on) {
        after.faceBlur = record::FaceBlur::Blurred;
        // An ellipse already there is kept, and declining below does not remove it either, so
        // switching the blur off and on again brings back the one the user adjusted. Only an
        // ellipse made here is marked as the program's.
        if (!after.blur) {
            after.blur = record::suggestedBlur(after.posture);
            // No ear and shoulder yet: the program's default, placed again by the
            // document once they are placed.
            if (!after.blur) after.blur = record::defaultBlur(after.photo.size());
            after.blurByProgram = true;
        }
    } else {
        // Declined is not the same as NotAsked: offerFaceBlur() asks only in the latter case, so a
        // refusal is remembered with the photo.
        after.faceBlur = record::FaceBlur::Declined;
    }
    change(after);
}

void PhotoWindow::addDocumentActions(const QList<QAction*>& actions) { addActions(actions); }

// Returns false only when the user cancels, which tells the caller not to go on. With no photo, or
// with the question already answered, it returns true without asking.
bool PhotoWindow::offerFaceBlur() {
    if (!measurement_.hasPhoto() || measurement_.faceBlur != record::FaceBlur::NotAsked)
        return true;
    const int answer =
        ui::askThreeWay(this, tr("Foto de la postura"),
                        tr("La foto muestra la cara del trabajador. ¿Difuminarla antes de guardar? "
                           "El registro y el informe guardan entonces solo la foto difuminada."),
                        QStringLiteral("FaceBlurQuestion"),
                        {{{tr("Difuminar la cara"), QMessageBox::YesRole},
                          {tr("No difuminar"), QMessageBox::NoRole},
                          {tr("Cancelar"), QMessageBox::RejectRole}}});
    // The answer is the index of the button in the list above, so the two have to be kept in the
    // same order. Any value other than 0 or 1 counts as cancelling.
    if (answer == 0)
        setBlur(true);
    else if (answer == 1)
        setBlur(false);
    else
        return false;
    return true;
}

PhotoWindow::BlurCheck PhotoWindow::checkBlur() {
    // With no blurred photo there is nothing to look at, and the saving goes ahead without a
    // dialog.
    if (!measurement_.blurred()) return BlurCheck::Save;
    QDialog dialog(this);
    dialog.setObjectName(QStringLiteral("FaceBlurPreview"));
    dialog.setWindowTitle(tr("Foto de la postura"));
    auto* layout = new QVBoxLayout(&dialog);
    auto* note = new QLabel(tr("Así se guarda la foto. Compruebe que la cara no se reconoce."));
    note->setWordWrap(true);
    layout->addWidget(note);
    // The whole photo, small enough for any screen; the face's ellipse in view.
    constexpr QSize kPreviewSize(560, 420);
    auto* preview = new QLabel;
    preview->setObjectName(QStringLiteral("Preview"));
    // The proportions are kept within 560 by 420: a photo of 2048 by 1536 fills that box and an
    // upright one of 1536 by 2048 becomes 315 by 420. It is made from shownPhoto(), so the preview
    // has the blur in it.
    preview->setPixmap(QPixmap::fromImage(measurement_.shownPhoto().scaled(
        kPreviewSize, Qt::KeepAspectRatio, Qt::SmoothTransformation)));
    preview->setAlignment(Qt::AlignCenter);
    preview->setAccessibleName(tr("La foto con la cara difuminada"));
    layout->addWidget(preview);
    auto* buttons = new QDialogButtonBox;
    QPushButton* save = buttons->addButton(tr("Guardar"), QDialogButtonBox::AcceptRole);
    save->setObjectName(QStringLiteral("Save"));
    QPushButton* adjust =
        buttons->addButton(tr("Ajustar el difuminado"), QDialogButtonBox::ActionRole);
    adjust->setObjectName(QStringLiteral("Adjust"));
    QPushButton* cancel = buttons->addButton(tr("Cancelar"), QDialogButtonBox::RejectRole);
    cancel->setObjectName(QStringLiteral("Cancel"));
    save->setDefault(true);
    layout->addWidget(buttons);
    // Starts as Cancel, so leaving the dialog in some other way than with Save or Adjust, the
    // Escape key for one, does not save.
    BlurCheck check = BlurCheck::Cancel;
    connect(buttons, &QDialogButtonBox::accepted, &dialog, [&] {
        check = BlurCheck::Save;
        dialog.accept();
    });
    connect(buttons, &QDialogButtonBox::rejected, &dialog, &QDialog::reject);
    // A button with the action role does not close the dialog by itself. The choice is noted
    // first, and reject() then ends exec().
    connect(adjust, &QPushButton::clicked, &dialog, [&] {
        check = BlurCheck::Adjust;
        dialog.reject();
    });
    dialog.exec();
    // Waits until exec() has returned, because the window cannot be used while the modal dialog is
    // open.
    if (check == BlurCheck::Adjust) showBlur();
    return check;
}

void PhotoWindow::showBlur() {
    show();
    raise();
    activateWindow();
    // The blur may have no handles on the photo, and selecting a handle without a position would
    // leave the arrow keys with nothing to move.
    if (handlePosition(measurement_, int(Handle::BlurCentre)))
        canvas_->setSelected(int(Handle::BlurCentre));
    canvas_->setFocus();
    refresh();
}

bool PhotoWindow::takePhoto(const PhotoRead& read) {
    // A null image is how a failed read is told. The message is shown and the photo, its points
    // and an open clip stay as they were.
    if (read.image.isNull()) {
        ui::showErrorReport(read.error);
        return false;
    }
    // A photo in place of the clip's frame shown: the clip is left.
    if (video_->clip()->isOpen() || showingVideo_) video_->closeClip();
    // Starts from an empty state, so the points, vertical and blur of the photo before are not
    // carried over. Only the view may be: a frontal photo is followed by a frontal one. With no
    // photo before, or one that showed the other side, the left side gives the left lateral view,
    // and the right or an unspecified side the right lateral one.
    record::PhotoState after;
    after.photo = read.image;
    // The view of the photo before, unless it showed the other side.
    after.posture.view = measurement_.hasPhoto() && !otherSideShown() ? measurement_.posture.view
                         : side_ == Side::Left                        ? posture::View::LeftLateral
                                                                      : posture::View::RightLateral;
    // Cleared before the change, so that asked() starts with the first joint missing on the new
    // photo and not with one selected on the old.
    canvas_->setSelected(-1);
    change(after);
    canvas_->fitToWindow();
    canvas_->setFocus();
    return true;
}

// Reads on the calling thread and returns once the photo is in place or the error has been shown.
// A read under way in the background is cancelled first; its photo would otherwise arrive later
// and replace this one.
bool PhotoWindow::openPhoto(const QString& path) {
    stopLoading();
    return takePhoto(readPhotoFile(path));
}

void PhotoWindow::openPhotoInBackground(const QString& path) {
    // A search on the photo shown is of no use once another is coming.
    session_->photoComing();
    loader_->start(path);
    // The loader is busy by now, so this refresh shows that the photo is being opened. The photo
    // itself arrives through finished() and takePhoto().
    refresh();
}

bool PhotoWindow::loadingPhoto() const { return loader_->busy(); }

void PhotoWindow::stopLoading() {
    if (!loader_->busy()) return;
    loader_->cancel();
    refresh();
}

bool PhotoWindow::takeImage(const QImage& image) {
    stopLoading();
    return takePhoto(photoFromImage(image));
}

// The last folder used may have been deleted or be on a drive no longer connected, so it is tested
// each time before the pictures folder and then the home folder are tried.
QString PhotoWindow::photoFolder() {
    const QString last = userSettings().value(kFolderKey).toString();
    if (!last.isEmpty() && QFileInfo(last).isDir()) return last;
    const QString pictures = QStandardPaths::writableLocation(QStandardPaths::PicturesLocation);
    if (!pictures.isEmpty() && QFileInfo(pictures).isDir()) return pictures;
    return QDir::homePath();
}

void PhotoWindow::choosePhoto() {
    const QString folder = photoFolder();
    const QString path = QFileDialog::getOpenFileName(
        this, tr("Abrir foto"), folder, tr("Fotos (*.jpg *.jpeg *.png *.JPG *.JPEG *.PNG)"));
    if (path.isEmpty()) return;
    // The folder is remembered as soon as a file is chosen, even if reading it then fails. Clips
    // share the same setting.
    userSettings().setValue(kFolderKey, QFileInfo(path).absolutePath());
    openPhotoInBackground(path);
}

void PhotoWindow::paste() {
    const QMimeData* data = QApplication::clipboard()->mimeData();
    // An image on the clipboard is preferred to a file copied there, whereas dropEvent() looks at
    // the file first. Of several files only the first is taken.
    if (data && data->hasImage()) {
        takeImage(qvariant_cast<QImage>(data->imageData()));
    } else if (data && data->hasUrls() && !data->urls().isEmpty() &&
               data->urls().first().isLocalFile()) {
        openPhotoInBackground(data->urls().first().toLocalFile());
    } else {
        ui::showErrorReport(tr("No hay ninguna imagen que pegar."));
    }
}

void PhotoWindow::dragEnterEvent(QDragEnterEvent* e) {
    const QMimeData* data = e->mimeData();
    // Qt delivers a drop only where the drag was accepted on entering, so this test has to let
    // through whatever dropEvent() can handle.
    if (data->hasImage() ||
        (data->hasUrls() && !data->urls().isEmpty() && data->urls().first().isLocalFile()))
        e->acceptProposedAction();
}

void PhotoWindow::dropEvent(QDropEvent* e) {
    ui::guarded([&] {
        const QMimeData* data = e->mimeData();
        e->acceptProposedAction();
        const bool file =
            data->hasUrls() && !data->urls().isEmpty() && data->urls().first().isLocalFile();
        // A clip is told from a photo by its name alone, and the test comes before the general one
        // for files, which would send it to the photo reader.
        if (file && isVideoFile(data->urls().first().toLocalFile()))
            openVideo(data->urls().first().toLocalFile());
        else if (file)
            openPhotoInBackground(data->urls().first().toLocalFile());
        else if (data->hasImage())
            takeImage(qvariant_cast<QImage>(data->imageData()));
    });
}

void PhotoWindow::propose() {
    const auto proposed = proposals();
    if (proposed.empty()) return;
    // The dialog works from this list, and the loop below numbers its notes by the same index, so
    // the list must not be reordered in between.
    ProposalDialog dialog(proposed, document_->answers(), {}, this);
    // Each row says which of the joints its angle rests on nobody has checked.
    for (std::size_t i = 0; i < proposed.size(); ++i)
        dialog.addRowNote(int(i),
                          names::unchecked(posture::uncheckedOf(
                              measurement_.posture,
                              posture::angleJoints(posture::angleRow(proposed[i].member)))));
    if (session_->offeredView())
        dialog.addNote(
            tr("Las respuestas que dependen de la vista no se proponen hasta que cambie "
               "la vista o confirme la elegida."));
    else if (measurement_.posture.view == posture::View::Frontal)
        dialog.addNote(
            tr("Flexión y extensión: no medible en una vista frontal. No se propone "
               "ninguna respuesta a partir de ellas."));
    // The trunk's and the neck's answers measured but held back.
    const auto measured = posture::proposeAll(posture::measure(measurement_.posture));
    // proposals() has already removed these two questions, so the angles are measured again
    // without the filter to learn whether there was anything to hold back. While another view is
    // offered this note is left out, and the one about the view is shown alone.
    const bool trunkHeld =
        heldUntilChecked() && !session_->offeredView() &&
        std::any_of(measured.begin(), measured.end(), [](const auto& p) {
            return p.question == posture::Question::Trunk || p.question == posture::Question::Neck;
        });
    if (trunkHeld)
        dialog.addNote(
            tr("El tronco y el cuello no se proponen hasta que confirme o mueva la cadera y el "
               "hombro propuestos."));
    // The dialog is given the photo's rectangle in screen coordinates, hence the corner mapped
    // from the canvas while the size stays as it is.
    dialog.placeBeside(*this, QRect(canvas_->mapToGlobal(canvas_->photoOnView().topLeft()),
                                    canvas_->photoOnView().size()));
    if (dialog.exec() != QDialog::Accepted) return;
    const auto accepted = dialog.accepted();
    if (accepted.empty()) return;
    // The answers accepted together are one change, undone together, each
    // marked as taken from the photo with the angle it was measured at (to a
    // tenth of a degree, as the record shows the angles).
    AssessmentAnswers answers = document_->answers();
    // An option outside 1 to the field's maximum is skipped, as is a question without a field. The
    // angle is rounded to a tenth: 43.27 becomes 432.7, then 433, then 43.3. Adding 0.0 turns a
    // negative zero into a plain one, so -0.04 is kept as 0 and not as -0.
    record::FromPhoto marks;
    for (const posture::Proposal& p : accepted)
        if (const AnswerField* field = fieldOf(p.question);
            field && p.option >= 1 && p.option <= field->max) {
            setAnswerValue(answers, *field, p.option);
            marks[p.question] = std::round(p.angle * 10) / 10 + 0.0;
        }
    document_->setAnswersFromPhoto(answers, marks);
    emit answersAccepted(accepted);
}

void PhotoWindow::saveSize() { userSettings().setValue(kSizeKey, size()); }

// Closing a window normally hides it and does not delete it, so a search, a clip's analysis and a
// read would run on unseen; each is stopped here. The document is left as it is.
void PhotoWindow::closeEvent(QCloseEvent* e) {
    ui::guarded([&] {
        session_->close();
        video_->stopAnalysis();
        stopLoading();
        saveSize();
    });
    QWidget::closeEvent(e);
}

// ------------------------------------------------------------ proposed points

void PhotoWindow::clickAt(Point p) {
    // With a clip shown the click belongs to its panel. Otherwise the session is asked first, as
    // it may be waiting for a click on a person, and only a click it does not take places a point.
    if (showingVideo_) {
        if (video_->click(p)) refresh();
        return;
    }
    if (!session_->click(p)) placeAt(p);
}

void PhotoWindow::refreshProposal() {
    const bool busy = session_->searching();
    const bool photo = measurement_.hasPhoto();
    // The text serves both uses of the button, and the accessible name is derived from it again
    // each time, or a screen reader would go on announcing the old one.
    proposePoints_->setText(busy ? tr("Detene&r la búsqueda") : tr("P&roponer puntos"));
    nameByText(proposePoints_);
    proposePoints_->setEnabled(photo && !showingVideo_);
    // Work under way wins over a click awaited, and the plain arrow is what remains.
    canvas_->setCursor(busy || loader_->busy()     ? Qt::BusyCursor
                       : session_->awaitingClick() ? Qt::CrossCursor
                                                   : Qt::ArrowCursor);

    const QStringList& notes = session_->notes();
    proposalNote_->setText(notes.join(u'\n'));
    proposalNote_->setAccessibleName(proposalNote_->text());
    proposalNote_->setVisible(!notes.isEmpty());

    const auto flagged = flaggedJoints();
    canvas_->setFlagged(flagged);
    QStringList lines;
    for (Joint j : posture::kJoints)
        if (flagged.test(std::size_t(j))) lines << names::checkJoint(j);
    checks_->setText(lines.join(u'\n'));
    checks_->setAccessibleName(checks_->text());
    checks_->setVisible(flagged.any());
    // Every point proposed and not yet checked, flagged or not.
    const posture::Joints unchecked =
        posture::uncheckedOf(measurement_.posture, posture::Joints().set());
    unchecked_->setText(names::unchecked(unchecked));
    unchecked_->setAccessibleName(unchecked_->text());
    unchecked_->setVisible(unchecked.any());
    const int s = canvas_->selected();
    confirm_->setVisible(unchecked.any());
    // Confirming one point needs a selected joint that is unchecked, while confirming them all
    // needs any unchecked joint, so the second button can be usable with nothing selected.
    confirm_->setEnabled(s >= 0 && s < posture::kJointCount && unchecked.test(std::size_t(s)));
    confirmAll_->setVisible(unchecked.any());
    choosePerson_->setVisible(session_->severalPeople() && photo);
    choosePerson_->setEnabled(!busy);
    refreshViewCheck();
}

void PhotoWindow::refreshViewCheck() {
    const auto offered = session_->offeredView();
    const auto judgement = session_->viewJudgement();
    QString text;
    // A frontal view offered is explained by the person facing the camera. For a lateral one the
    // wording follows the direction the judgement found, and anything but left reads as right.
    // With no offer the text stays empty and the three widgets are hidden below.
    if (offered && judgement) {
        const QString chosen = names::view(measurement_.posture.view);
        if (*offered == posture::View::Frontal)
            text = tr("La persona se ve de frente: la vista elegida, «%1», no corresponde.")
                       .arg(chosen);
        else if (judgement->facing == pose::Facing::Left)
            text = tr("La persona mira hacia la izquierda: la vista elegida, «%1», no corresponde.")
                       .arg(chosen);
        else
            text = tr("La persona mira hacia la derecha: la vista elegida, «%1», no corresponde.")
                       .arg(chosen);
        text += u' ' + tr("Hasta que cambie la vista o confirme la elegida, no se proponen las "
                          "respuestas que dependen de ella.");
        switchView_->setText(tr("Cam&biar a «%1»").arg(names::view(*offered)));
        nameByText(switchView_);
    }
    viewCheck_->setText(text);
    viewCheck_->setAccessibleName(text);
    for (QWidget* w : std::initializer_list<QWidget*>{viewCheck_, switchView_, confirmView_})
        w->setVisible(offered.has_value());
}

// ----------------------------------------------------------------- the clip

bool PhotoWindow::isVideoFile(const QString& path) {
    // Only the part after the last dot counts, in either case: "Ciclo.MP4" is a clip and
    // "ciclo.mp4.png" is not. The contents are not looked at.
    const QString suffix = QFileInfo(path).suffix().toLower();
    return suffix == u"mp4" || suffix == u"mov";
}

void PhotoWindow::chooseVideo() {
    const QString path = QFileDialog::getOpenFileName(this, tr("Abrir vídeo"), photoFolder(),
                                                      tr("Vídeos (*.mp4 *.mov *.MP4 *.MOV)"));
    if (path.isEmpty()) return;
    userSettings().setValue(kFolderKey, QFileInfo(path).absolutePath());
    openVideo(path);
}

void PhotoWindow::openVideo(const QString& path) {
    // The frames are measured in the view chosen, as the photo's points are.
    video_->setView(measurement_.posture.view);
    video_->open(path);
}

void PhotoWindow::showVideoFrame() {
    const QImage& frame = video_->clip()->frame();
    if (frame.isNull()) return;
    // The zoom is kept while going from frame to frame of one size, and fitted only for the first
    // frame or another size. This and the view have to be worked out before showingVideo_ and
    // videoFrame_ are overwritten below.
    const bool fit = !showingVideo_ || frame.size() != videoFrame_.photo.size();
    const posture::View view = showingVideo_ ? videoFrame_.posture.view : measurement_.posture.view;
    // Done once, on going from the photo to the clip, and not again for each frame.
    if (!showingVideo_) session_->close();
    showingVideo_ = true;
    videoFrame_ = {};
    videoFrame_.photo = frame;
    videoFrame_.posture.view = view;
    video_->setView(view);
    canvas_->setSelected(-1);
    // The canvas keeps this pointer and reads it at each paint, so it has to be a member and not a
    // local variable. showDocumentPhoto() and useVideoFrame() point the canvas back to
    // measurement_.
    canvas_->display(&videoFrame_, frame);
    if (fit) canvas_->fitToWindow();
    refresh();
}

void PhotoWindow::showDocumentPhoto() {
    // The clip may be closed before any frame was shown, and then the photo is still on the canvas
    // with the user's zoom, which fitting would lose.
    if (!showingVideo_) return;
    showingVideo_ = false;
    videoFrame_ = {};
    // measurement_ has gone on following the document while the clip was shown, so it can be
    // displayed at once, with any change made meanwhile.
    canvas_->display(&measurement_, measurement_.shownPhoto());
    canvas_->fitToWindow();
    refresh();
}

void PhotoWindow::useVideoFrame() {
    const VideoClip* clip = video_->clip();
    if (!clip->isOpen() || clip->frame().isNull()) return;
    // The record identifies the clip by this digest, which is not there until the whole file has
    // been read. The user is asked to try again, and the clip stays open.
    if (!clip->sha256()) {
        ui::showErrorReport(
            tr("El vídeo aún se está leyendo para identificarlo; pruebe de nuevo "
               "en un momento."));
        return;
    }
    record::PhotoState frame;
    frame.photo = clip->frame();
    // The view of the photo before, unless it showed the other side.
    frame.posture.view = videoFrame_.posture.view;
    const cycle::FrameDetail* analysed = video_->analysedFrame();
    pose::Result found;
    // The frame may not have been analysed, or no body found in it. In both cases it is taken
    // without points, and a search is started on it at the end.
    if (analysed && analysed->body) {
        found.joints = analysed->joints;
        found.presence = 1;
        // The view the frame's angles were measured in.
        frame.posture.view = analysed->view;
        frame = session_->proposedOn(frame, found);
    }
    record::VideoSummary summary;
    summary.fileName = QFileInfo(clip->path()).fileName();
    summary.size = clip->size();
    summary.sha256 = *clip->sha256();
    summary.length = video_->length();
    summary.frameTime = clip->time();
    summary.sides = video_->summaries();
    // The photo and the clip's summary go to the document in one call. A text returned means it
    // was refused: the clip then stays shown and nothing here has changed.
    if (const QString problem = document_->setVideoFrame(frame, summary); !problem.isEmpty()) {
        ui::showErrorReport(problem);
        return;
    }
    // The frame is the document's photo now: shown as a photo proposed.
    showingVideo_ = false;
    videoFrame_ = {};
    // As when points are proposed on a photo: the side is recorded directly, since followSide()
    // may not see points as new.
    pointsSide_ = side_;
    sideRenewed_ = true;
    follow(false);
    // Needed besides follow(): if photoChanged already ran it inside setVideoFrame(),
    // showingVideo_ was still set, so the canvas kept the clip's frame, and the call above then
    // finds no difference that would make it display the photo.
    canvas_->display(&measurement_, measurement_.shownPhoto());
    canvas_->fitToWindow();
    // Points found by the clip's analysis are adopted as the session's result without a second
    // search; otherwise the search runs now, on the photo just displayed.
    if (analysed && analysed->body)
        session_->adopt(found);
    else
        session_->start();
    refresh();
}

void PhotoWindow::acceptMuscleUse() {
    // The field is found by its pointer to member, as in fieldOf(), so its place in the table does
    // not matter. If the table had no such field, nothing would be answered.
    for (const AnswerField& field : kAnswerFields)
        if (field.option == &AssessmentAnswers::muscleUse) {
            // "Postura principalmente Estática".
            document_->setAnswer(field, 1);
            return;
        }
}

}  // namespace kintora
