// The photo window, driven as an evaluator would on the offscreen platform.
#include "measurement/photo_window.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QCursor>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMessageBox>
#include <QMimeData>
#include <QPushButton>
#include <QSettings>
#include <QTemporaryDir>
#include <QTest>
#include <QTreeWidget>
#include <QUrl>
#include <cmath>
#include <memory>

#include "measurement/photo_canvas.h"
#include "measurement/proposal_dialog.h"
#include "measurement/proposal_session.h"
#include "record/question_table.h"
#include "tests/measurement/photo_fixture.h"
#include "tests/measurement/photo_window_fixture.h"
#include "tests/support/english.h"
#include "tests/support/input.h"
#include "tests/support/modal_driver.h"
#include "widgets/posture_names.h"

using kintora::PhotoCanvas;
using kintora::PhotoWindow;
using kintora::posture::Joint;
using kintora::posture::Point;
using kintora::posture::Question;
using kintora::record::FaceBlur;
using kintora::record::PhotoState;
using kintora::test::click;
using kintora::test::ModalDriver;
using kintora::test::press;
using kintora::test::waitFor;

namespace {

// The angle rows of the window's list, by name, and their values.
std::optional<double> listedAngle(PhotoWindow& w, const QString& name) {
    // Reads the number behind a row rather than its text, so a test can compare it with what
    // posture::measure returns without parsing words or losing decimals. The name has to match the
    // first column exactly, in the language the window was built in.
    auto* list = w.findChild<QTreeWidget*>(QStringLiteral("Angles"));
    for (int i = 0; i < list->topLevelItemCount(); ++i) {
        QTreeWidgetItem* row = list->topLevelItem(i);
        // A hidden row counts as not listed, just like a row that does not exist.
        if (row->text(0) != name || row->isHidden()) continue;
        // The second column shows words such as "20° de abducción"; the unworded number is read
        // from the same cell under Qt::UserRole. A row without a number there is passed over.
        const QVariant v = row->data(1, Qt::UserRole);
        if (v.isValid()) return v.toDouble();
    }
    // Empty stands for three cases: no such row, a hidden row, or a visible row with nothing
    // measured. A test that needs to tell them apart has to look at the row itself, as the frontal
    // view test does.
    return std::nullopt;
}

// Adds the canvas and a recorder to the window fixture. Each photoChanged of the document appends
// a copy of the window's measurement at that moment, so a test can count the changes and compare
// the last one with what the window holds now.
struct PhotoWindowTest : kintora::test::PhotoWindowFixture {
    void SetUp() override {
        PhotoWindowFixture::SetUp();
        // An ASSERT in the base SetUp() returns from that function alone. Without this check the
        // next line would go through a window that may be null.
        if (HasFatalFailure()) return;
        // A borrowed pointer: it is good until TearDown() resets the window.
        canvas = window->canvas();
        // Made before the connection, because the lambda writes through it. TearDown() destroys
        // the window while this vector still exists, so a signal sent on the way down still has
        // somewhere to go.
        spy = std::make_unique<std::vector<PhotoState>>();
        QObject::connect(window->document(), &kintora::record::Document::photoChanged,
                         [this] { spy->push_back(window->measurement()); });
    }

    // The window with the stick figure and every point on it.
    void placeEverything() {
        // Replaces photo and points through the document, not through clicks, so a test can call
        // it again halfway to get back to the same start with an empty undo stack.
        PhotoState m;
        m.photo = kintora::test::stickFigurePhoto().convertToFormat(QImage::Format_RGB32);
        m.posture = kintora::test::stickFigurePosture();
        kintora::test::showPhoto(*window, m);
        // Setting the state is itself a change of the document. Emptying the record afterwards
        // leaves just what the test does from here on, which is what makes an exact count such as
        // the drag test's 1 possible.
        spy->clear();
    }
    // Rounds to a whole screen pixel, so a click can miss the wanted photo point by a fraction.
    // Points placed this way are therefore compared within a tolerance, not exactly.
    QPoint onScreen(Point p) const { return canvas->toWidget(p).toPoint(); }

    PhotoCanvas* canvas = nullptr;
    std::unique_ptr<std::vector<PhotoState>> spy;
};

// ------------------------------------------------------------------ placing

TEST_F(PhotoWindowTest, OpenedFromItsButtonThenEveryPointPlacedWhereThePromptSays) {
    // The driver pairs a condition, a modal widget being up, with what to do then. It has to exist
    // before the click, since finished() is checked as soon as the click returns.
    ModalDriver driver({{[] { return QApplication::activeModalWidget(); },
                         [this] {
                             auto* dialog =
                                 qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
                             // A failed ASSERT inside the lambda leaves the lambda, not the test;
                             // the test itself stops at the ASSERT on finished() or on the photo
                             // after it.
                             ASSERT_NE(dialog, nullptr);
                             // "fileNameEdit" is the object name Qt gives the name field in its
                             // own file dialog. A native dialog would have no such child.
                             auto* name =
                                 dialog->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
                             ASSERT_NE(name, nullptr);
                             // press() is given no widget, so the field takes the focus first for
                             // Return to land in the dialog.
                             name->setFocus();
                             name->setText(photoPath);
                             press(Qt::Key_Return);
                         }}});
    click(child<QPushButton>("OpenPhoto"));
    ASSERT_TRUE(driver.finished());
    // The photo chosen is read in the background.
    ASSERT_TRUE(waitFor([this] { return window->measurement().hasPhoto(); }, 30000));
    EXPECT_EQ(window->measurement().photo.size(), QSize(800, 600));

    const kintora::posture::Posture target = kintora::test::stickFigurePosture();
    // The sequence is part of what is tested: the window decides which joint comes next, and the
    // table says which prompt must show before each click.
    const std::pair<Joint, const char*> order[] = {
        {Joint::Shoulder, "Haga clic en el hombro"},
        {Joint::Elbow, "Haga clic en el codo"},
        {Joint::Wrist, "Haga clic en la muñeca"},
        {Joint::Knuckles, "Haga clic en los nudillos"},
        {Joint::Hip, "Haga clic en la cadera"},
        {Joint::Knee, "Haga clic en la rodilla"},
        {Joint::Ear, "Haga clic en la oreja"},
        {Joint::OtherShoulder, "Haga clic en el otro hombro"},
        {Joint::OtherHip, "Haga clic en la otra cadera"},
    };
    // The prompt is checked before the click because the click moves the window on to the next
    // joint. A joint asked for out of turn is thus caught at its own prompt and not as a misplaced
    // point later.
    for (const auto& [joint, text] : order) {
        EXPECT_EQ(prompt(), QString::fromUtf8(text));
        // The position is converted anew for every click, so it holds for whatever zoom and offset
        // the canvas has at that moment.
        QTest::mouseClick(canvas, Qt::LeftButton, Qt::NoModifier, onScreen(*target[joint]));
        const auto& placed = window->measurement().posture[joint];
        // Stops here when the click placed nothing, as the next two lines read through the
        // optional.
        ASSERT_TRUE(placed) << text;
        EXPECT_NEAR(placed->x, target[joint]->x, 2);
        EXPECT_NEAR(placed->y, target[joint]->y, 2);
    }
    // With the ninth point placed there is nothing left to ask for.
    EXPECT_FALSE(window->asked());

    // The five angles of a lateral view, listed as measured from the points placed,
    // and close to the figure's own.
    const auto measured = kintora::posture::measure(window->measurement().posture);
    // Two references: `measured` comes from the clicked points and must equal the list to double
    // precision, while `expected` comes from the figure's exact points and may differ by up to 1.5
    // degrees, because each clicked point may be up to 2 pixels off.
    const auto expected = kintora::posture::measure(target);
    // Each name goes with a pointer to the matching member of Angles, so one loop can read the
    // same angle from both `measured` and `expected`.
    const std::pair<const char*, std::optional<double> kintora::posture::Angles::*> rows[] = {
        {"Flexión del tronco", &kintora::posture::Angles::trunkFlexion},
        {"Flexión del cuello", &kintora::posture::Angles::neckFlexion},
        {"Flexión del brazo", &kintora::posture::Angles::upperArmFlexion},
        {"Flexión del codo", &kintora::posture::Angles::elbowFlexion},
        {"Flexión de la muñeca", &kintora::posture::Angles::wristFlexion},
    };
    for (const auto& [name, field] : rows) {
        SCOPED_TRACE(name);
        const auto listed = listedAngle(*window, QString::fromUtf8(name));
        ASSERT_TRUE(listed);
        ASSERT_TRUE(measured.*field);
        EXPECT_DOUBLE_EQ(*listed, *(measured.*field));
        EXPECT_NEAR(*listed, *(expected.*field), 1.5);
    }
    // Abduction belongs to the frontal view, so on this lateral one it must give no number.
    EXPECT_FALSE(listedAngle(*window, QStringLiteral("Abducción del brazo")));
    EXPECT_FALSE(spy->empty());
    // The last change announced has to carry the final state; a signal sent before the state was
    // stored would show up here.
    EXPECT_EQ(spy->back(), window->measurement());
}

// "Abrir foto..." starts in the folder the last photo was chosen from, else in
// the user's pictures folder (here the test run's own, named in its XDG
// configuration), else at home: never in the working folder.
TEST_F(PhotoWindowTest, APhotoIsChosenFromTheLastPhotoFolderElseThePicturesFolderElseHome) {
    const QString lastFolderKey = QStringLiteral("PhotoWindow/lastFolder");
    // An earlier test in the same run may have chosen a photo through the dialog and left its
    // folder in the settings, which would win over the pictures folder expected first.
    QSettings(QStringLiteral("kintora"), QStringLiteral("kintora")).remove(lastFolderKey);
    const QString config = qEnvironmentVariable("XDG_CONFIG_HOME");
    // Without the variable the path below would become "/user-dirs.dirs" in the root folder.
    ASSERT_FALSE(config.isEmpty());
    QFile userDirs(config + QStringLiteral("/user-dirs.dirs"));
    ASSERT_FALSE(userDirs.exists());  // the run's own configuration holds none
    // Both folders lie inside the fixture's temporary folder, so removing them later touches
    // nothing else.
    const QString pictures = dir.filePath(QStringLiteral("Imagenes"));
    const QString elsewhere = dir.filePath(QStringLiteral("fotos"));
    ASSERT_TRUE(QDir().mkpath(pictures) && QDir().mkpath(elsewhere));
    const QString chosen = elsewhere + QStringLiteral("/worker.png");
    ASSERT_TRUE(QFile::copy(photoPath, chosen));
    ASSERT_TRUE(userDirs.open(QIODevice::WriteOnly));
    // The line follows the format of the XDG user directories file, from which Qt takes the
    // pictures folder on Linux. The value is quoted, and the path is written as UTF-8.
    userDirs.write("XDG_PICTURES_DIR=\"" + pictures.toUtf8() + "\"\n");
    userDirs.close();
    // Does its work in a destructor so that it also runs when an ASSERT leaves the test early.
    // Otherwise the file would remain, and the check above that none exists would fail the next
    // time the same configuration is used.
    struct Cleanup {
        // A reference is enough: `cleanup` is declared after the file and so is destroyed before
        // it.
        QFile& file;
        QString key;
        ~Cleanup() {
            file.remove();
            QSettings(QStringLiteral("kintora"), QStringLiteral("kintora")).remove(key);
        }
    } cleanup{userDirs, lastFolderKey};

    // Opens the dialog from the button, notes the folder it shows, and picks
    // `path` in it (cancels when empty).
    auto startFolder = [this](const QString& path) {
        // Starts empty on each call. If the dialog does not come up, the caller compares with an
        // empty string and fails, instead of seeing the folder of an earlier call.
        QString shown;
        ModalDriver driver({{[] { return QApplication::activeModalWidget(); },
                             [&] {
                                 auto* dialog =
                                     qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
                                 ASSERT_NE(dialog, nullptr);
                                 shown = dialog->directory().absolutePath();
                                 // Rejecting ends the step, so the name field is left alone and
                                 // the dialog closes without a choice.
                                 if (path.isEmpty()) return dialog->reject();
                                 auto* name =
                                     dialog->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
                                 ASSERT_NE(name, nullptr);
                                 name->setFocus();
                                 name->setText(path);
                                 press(Qt::Key_Return);
                             }}});
        click(child<QPushButton>("OpenPhoto"));
        EXPECT_TRUE(driver.finished());
        return shown;
    };
    EXPECT_EQ(PhotoWindow::photoFolder(), pictures);
    EXPECT_EQ(startFolder(QString()), pictures);  // cancelled: nothing remembered
    // The dialog still starts in the pictures folder here, since the choice made in it can count
    // from the next opening on.
    EXPECT_EQ(startFolder(chosen), pictures);
    // Reading goes on after the dialog has closed. It is waited for so that the next opening, and
    // the removal of the folder the photo came from, do not overlap with it.
    ASSERT_TRUE(waitFor([this] { return window->measurement().hasPhoto(); }, 30000));
    EXPECT_EQ(startFolder(QString()), elsewhere);
    // The last folder gone: the pictures folder; that gone too: home.
    ASSERT_TRUE(QDir(elsewhere).removeRecursively());
    // The settings still name the removed folder, so this shows that a remembered folder has to
    // exist to be used.
    EXPECT_EQ(startFolder(QString()), pictures);
    // The configuration file goes on naming this folder, so the fall back to home has to come from
    // looking at the disk, not from the setting being absent.
    ASSERT_TRUE(QDir(pictures).removeRecursively());
    EXPECT_EQ(startFolder(QString()), QDir::homePath());
}

// Page Down and Page Up choose a point on the photo itself, Ctrl makes an arrow's
// step fifty pixels, and Space brings the chosen point to the mouse pointer; the
// photo draws a focus ring while it has the focus.
TEST_F(PhotoWindowTest, PointsChosenAndMovedFarWithoutLeavingThePhoto) {
    placeEverything();
    // Renders the canvas and takes its top left pixel, where a ring drawn along the edge shows.
    // The test compares two such colours and does not depend on which colour the ring has.
    const auto corner = [this] { return canvas->grab().toImage().pixelColor(0, 0); };
    // The focus goes to a button first, so that the first sample is surely taken without the ring.
    window->findChild<QPushButton*>(QStringLiteral("OpenPhoto"))->setFocus();
    const QColor unfocused = corner();
    canvas->setFocus();
    ASSERT_TRUE(waitFor([&] { return canvas->hasFocus(); }));
    EXPECT_NE(corner(), unfocused);

    // -1 means that no handle is chosen; Page Down from there goes to the first joint.
    canvas->setSelected(-1);
    press(Qt::Key_PageDown);
    EXPECT_EQ(canvas->selected(), kintora::handleOf(kintora::posture::kJoints.front()));
    press(Qt::Key_PageUp);  // round to the last handle on the photo
    // Every joint is placed, and there is neither a vertical reference nor a blur ellipse with
    // handles of its own, so the last handle is the last joint.
    EXPECT_EQ(canvas->selected(), kintora::posture::kJointCount - 1);
    press(Qt::Key_PageDown);
    // From the last handle the first press wraps round to handle 0 and the second goes on to
    // handle 1.
    press(Qt::Key_PageDown);
    const Joint second = static_cast<Joint>(1);
    ASSERT_EQ(canvas->selected(), kintora::handleOf(second));
    const Point before = *window->measurement().posture[second];
    press(Qt::Key_Right, Qt::ControlModifier);
    press(Qt::Key_Up, Qt::ShiftModifier);
    // Photo coordinates grow downwards, so Up subtracts: Ctrl with Right adds 50 to x, and Shift
    // with Up takes 10 from y.
    EXPECT_EQ(*window->measurement().posture[second], (Point{before.x + 50, before.y - 10}));

    const Point target{20, 30};
    // QCursor works in global coordinates, so the photo point goes to the canvas first and from
    // there to the screen. The target lies far from the figure, so staying put cannot pass for
    // having moved.
    QCursor::setPos(canvas->mapToGlobal(onScreen(target)));
    press(Qt::Key_Space);
    const Point moved = *window->measurement().posture[second];
    EXPECT_NEAR(moved.x, target.x, 1);
    EXPECT_NEAR(moved.y, target.y, 1);
    EXPECT_EQ(spy->back(), window->measurement());
    // Undone one step at a time like any other move.
    press(Qt::Key_Z, Qt::ControlModifier);
    // One undo takes back the jump to the pointer alone; both arrow moves made before it remain.
    EXPECT_EQ(*window->measurement().posture[second], (Point{before.x + 50, before.y - 10}));
}

// Near the far corner of a landscape photo an arrow, and Ctrl with one (fifty
// pixels), stops at the photo's last column and row, each on its own axis.
TEST_F(PhotoWindowTest, ANudgeNearTheFarEdgeOfALandscapePhotoStaysOnIt) {
    PhotoState m;
    m.photo = kintora::test::stickFigurePhoto().convertToFormat(QImage::Format_RGB32);
    // The test needs unequal sides. With 800 x 600, a limit taken from the wrong side would stop x
    // at 599 instead of 799, or let y run past 599.
    ASSERT_GT(m.photo.width(), m.photo.height());
    // Less than fifty pixels from both far edges: 770 + 50 = 820 is cut to 799, and 560 + 50 = 610
    // is cut to 599.
    m.posture[Joint::Shoulder] = Point{770, 560};
    kintora::test::showPhoto(*window, m);
    canvas->setSelected(kintora::handleOf(Joint::Shoulder));
    canvas->setFocus();
    ASSERT_TRUE(waitFor([this] { return canvas->hasFocus(); }));
    const auto shoulder = [this] { return *window->measurement().posture[Joint::Shoulder]; };
    press(Qt::Key_Right, Qt::ControlModifier);
    // Being stopped in x leaves y at 560: the move is shortened, not refused, and the other axis
    // is not touched.
    EXPECT_EQ(shoulder(), (Point{799, 560}));
    press(Qt::Key_Down, Qt::ControlModifier);
    EXPECT_EQ(shoulder(), (Point{799, 599}));
    press(Qt::Key_Right);
    press(Qt::Key_Down);
    // At the corner a single step changes nothing on either axis.
    EXPECT_EQ(shoulder(), (Point{799, 599}));
    press(Qt::Key_Left, Qt::ControlModifier);
    press(Qt::Key_Up);
    // Moving back is counted from the edge, not from where the unlimited moves would have ended:
    // 799 - 50 = 749 and 599 - 1 = 598.
    EXPECT_EQ(shoulder(), (Point{749, 598}));
}

// Escape closes the window unless it stops something: the clicks a proposal
// waits for (and a search, tested with the proposals).
TEST_F(PhotoWindowTest, EscapeClosesTheWindowOnlyWhenNothingIsWaitedFor) {
    struct Case {
        const char* name;
        bool waitForAClick;
        bool closes;
    };
    // The first pass closes the window, so each pass puts the photo back and shows the window
    // again before it presses Escape.
    for (const Case& c : {Case{"idle", false, true}, Case{"waiting for a click", true, false}}) {
        SCOPED_TRACE(c.name);
        placeEverything();
        window->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(window.get()));
        canvas->setFocus();
        if (c.waitForAClick) {
            // Puts the session into a waiting state directly, without running a search. It must
            // accept, or the second case would silently repeat the first.
            ASSERT_TRUE(
                window->proposalSession()->waitForClick(kintora::ProposalSession::State::Person));
        }
        press(Qt::Key_Escape);
        EXPECT_EQ(window->isVisible(), !c.closes);
        // Idle is expected in both cases. In the second, Escape was used up by ending the wait,
        // which is why the window stays open.
        EXPECT_EQ(window->proposalSession()->state(), kintora::ProposalSession::State::Idle);
    }
    // The close button closes it too.
    window->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(window.get()));
    // Closing hides the window without destroying it. The fixture's unique_ptr owns it, and the
    // same object could be shown again above.
    click(window->findChild<QPushButton*>(QStringLiteral("Close")));
    EXPECT_FALSE(window->isVisible());
}

TEST_F(PhotoWindowTest, PlacedAndMovedByKeyboardAndEveryStepUndone) {
    ASSERT_TRUE(window->openPhoto(photoPath));
    canvas->setFocus();
    // Noted before Return, because a point placed by keyboard goes to the middle of what the
    // canvas shows, not to the mouse pointer.
    const Point centre = canvas->centreOfView();
    press(Qt::Key_Return);
    const auto shoulder = window->measurement().posture[Joint::Shoulder];
    ASSERT_TRUE(shoulder);
    EXPECT_NEAR(shoulder->x, centre.x, 1);
    EXPECT_NEAR(shoulder->y, centre.y, 1);
    EXPECT_EQ(prompt(), QStringLiteral("Haga clic en el codo"));

    press(Qt::Key_Right);
    press(Qt::Key_Right);
    press(Qt::Key_Down, Qt::ShiftModifier);
    press(Qt::Key_Left, Qt::ShiftModifier);
    // A plain arrow moves one pixel and Shift makes it ten: 1 + 1 - 10 = -8 across and 10 down.
    EXPECT_EQ(*window->measurement().posture[Joint::Shoulder],
              (Point{shoulder->x - 8, shoulder->y + 10}));

    // Undo takes back one move at a time, then the placing.
    press(Qt::Key_Z, Qt::ControlModifier);
    // The last move, ten to the left, is gone: -8 + 10 = 2 across, with the ten down still there.
    EXPECT_EQ(*window->measurement().posture[Joint::Shoulder],
              (Point{shoulder->x + 2, shoulder->y + 10}));
    press(Qt::Key_Z, Qt::ControlModifier);
    press(Qt::Key_Z, Qt::ControlModifier);
    press(Qt::Key_Z, Qt::ControlModifier);
    // Three more undos take back the ten down and the two single steps. Two quick presses of the
    // same arrow thus stay two steps and are not merged into one.
    EXPECT_EQ(*window->measurement().posture[Joint::Shoulder], *shoulder);
    press(Qt::Key_Z, Qt::ControlModifier);
    // The fifth undo removes the point itself, and the window asks for the shoulder again.
    EXPECT_FALSE(window->measurement().posture[Joint::Shoulder]);
    EXPECT_EQ(prompt(), QStringLiteral("Haga clic en el hombro"));
    EXPECT_EQ(spy->back(), window->measurement());

    // A point is chosen from the list, reached by Tab, and moved from the photo.
    placeEverything();
    // tabTo() has to arrive at the list with the Tab key, which shows that it can be used without
    // a mouse.
    ASSERT_TRUE(kintora::test::tabTo(child<QListWidget>("Points")));
    // The joint's number is used as the row, so the list has to keep its rows in the order of the
    // Joint values.
    child<QListWidget>("Points")->setCurrentRow(int(Joint::Knee));
    ASSERT_TRUE(kintora::test::tabTo(child<QTreeWidget>("Angles")));
    // The focus has gone from the points to the angles and now to the photo; the knee has to stay
    // chosen all the way for the arrow to move it.
    canvas->setFocus();
    press(Qt::Key_Up);
    // The figure's knee is at (480, 420), and one step up makes y 419.
    EXPECT_EQ(*window->measurement().posture[Joint::Knee], (Point{480, 419}));
}

TEST_F(PhotoWindowTest, DraggingAPointChangesItsAngleLiveAndOneUndoTakesTheDragBack) {
    placeEverything();
    // Taken before the press, as the value the undo at the end has to bring back exactly.
    const double before = *listedAngle(*window, QStringLiteral("Flexión del codo"));
    // The wrist raised: the elbow bends more.
    const QPoint from = onScreen({540, 310});
    QTest::mousePress(canvas, Qt::LeftButton, Qt::NoModifier, from);
    QTest::mouseMove(canvas, from + QPoint(0, -20));
    const double during = *listedAngle(*window, QStringLiteral("Flexión del codo"));
    // The angle has already followed the first movement. The margin of 3 degrees keeps a rounding
    // difference from passing as a change.
    EXPECT_GT(during, before + 3);  // live, before the button is let go
    QTest::mouseMove(canvas, from + QPoint(0, -50));
    QTest::mouseRelease(canvas, Qt::LeftButton, Qt::NoModifier, from + QPoint(0, -50));
    const double after = *listedAngle(*window, QStringLiteral("Flexión del codo"));
    EXPECT_GT(after, during);
    // Compared without a tolerance: once the button is released, the list and the stored posture
    // must give the same number.
    EXPECT_EQ(after, *kintora::posture::measure(window->measurement().posture).elbowFlexion);
    // However many mouse moves there were, the document changed once for the whole drag. That is
    // what lets one Undo take all of it back.
    EXPECT_EQ(spy->size(), 1u);

    click(child<QPushButton>("Undo"));
    EXPECT_EQ(*window->measurement().posture[Joint::Wrist], (Point{540, 310}));
    EXPECT_DOUBLE_EQ(*listedAngle(*window, QStringLiteral("Flexión del codo")), before);
}

// ------------------------------------------------------------------ zoom and view

TEST_F(PhotoWindowTest, ZoomsInAndOutByKeysAndWheelAndFitsAgain) {
    ASSERT_TRUE(window->openPhoto(photoPath));
    ASSERT_TRUE(canvas->fitting());
    // The zoom is screen pixels per photo pixel, so 800 * fit and 600 * fit are the photo's size
    // on the canvas.
    const double fit = canvas->zoom();
    // The whole photo shows, and fills the canvas one way.
    EXPECT_LE(800 * fit, canvas->width() + 1);
    // One pixel of slack allows for rounding. Neither side may be larger than the canvas, and
    // below at least one has to come within two pixels of it.
    EXPECT_LE(600 * fit, canvas->height() + 1);
    EXPECT_TRUE(std::abs(800 * fit - canvas->width()) < 2 ||
                std::abs(600 * fit - canvas->height()) < 2);

    press(Qt::Key_Plus, Qt::ControlModifier);
    EXPECT_GT(canvas->zoom(), fit);
    // Kept to show later that one notch of the wheel zooms by the same step as one press of Ctrl
    // and Plus.
    const double in = canvas->zoom();
    press(Qt::Key_Minus, Qt::ControlModifier);
    // The first press takes back the zooming in, and the second goes below the fitting size, which
    // is therefore not the lower limit.
    press(Qt::Key_Minus, Qt::ControlModifier);
    EXPECT_LT(canvas->zoom(), fit);

    // The wheel zooms about the pointer: the photo's pixel under it stays there.
    click(child<QPushButton>("Fit"));
    EXPECT_DOUBLE_EQ(canvas->zoom(), fit);
    const QPoint pointer = onScreen({540, 310});
    // An angle delta of 120 is one notch of a usual mouse wheel. The event is built by hand and
    // carries the pointer both in canvas and in global coordinates.
    QWheelEvent wheel(pointer, canvas->mapToGlobal(pointer), QPoint(), QPoint(0, 120), Qt::NoButton,
                      Qt::NoModifier, Qt::NoScrollPhase, false);
    QApplication::sendEvent(canvas, &wheel);
    EXPECT_DOUBLE_EQ(canvas->zoom(), in);
    // (Along a side the photo does not fill, it stays centred instead.)
    if (800 * canvas->zoom() > canvas->width()) {
        EXPECT_NEAR(canvas->toPhoto(pointer).x, 540, 1.5);
    }
    if (600 * canvas->zoom() > canvas->height()) {
        EXPECT_NEAR(canvas->toPhoto(pointer).y, 310, 1.5);
    }
    // At least one side must now be larger than the canvas; otherwise both checks above would have
    // been skipped and the test would pass without looking at anything.
    EXPECT_TRUE(800 * canvas->zoom() > canvas->width() || 600 * canvas->zoom() > canvas->height());

    // Dragging where there is no point pans once every point is placed.
    placeEverything();
    press(Qt::Key_Plus, Qt::ControlModifier);
    // Zoomed in twice so that the photo is wider than the canvas. While it is narrower it stays
    // centred, and there would be nothing to pan.
    press(Qt::Key_Plus, Qt::ControlModifier);
    const QPoint empty = onScreen({150, 500});
    // The photo pixel under the pointer at the press; after the drag it has to be under the
    // pointer again, thirty screen pixels further right.
    const Point under = canvas->toPhoto(empty);
    QTest::mousePress(canvas, Qt::LeftButton, Qt::NoModifier, empty);
    QTest::mouseMove(canvas, empty + QPoint(30, 0));
    QTest::mouseRelease(canvas, Qt::LeftButton, Qt::NoModifier, empty + QPoint(30, 0));
    EXPECT_NEAR(canvas->toPhoto(empty + QPoint(30, 0)).x, under.x, 0.5);
    // The drag moved the view alone: no point was shifted and none was added.
    EXPECT_EQ(window->measurement().posture, kintora::test::stickFigurePosture());
}

TEST_F(PhotoWindowTest, AFrontalViewSaysFlexionNeedsALateralOneAndMeasuresAbduction) {
    placeEverything();
    auto* note = child<QLabel>("FrontalNote");
    EXPECT_FALSE(note->isVisible());
    auto* view = child<QComboBox>("View");
    view->setFocus();
    press(Qt::Key_Down);
    // The list goes from the right lateral view through the left lateral to the frontal one, so
    // two presses are needed and two changes are made.
    press(Qt::Key_Down);
    ASSERT_EQ(view->currentText(), QStringLiteral("Frontal"));
    EXPECT_EQ(window->measurement().posture.view, kintora::posture::View::Frontal);
    EXPECT_TRUE(note->isVisible());
    EXPECT_EQ(note->text(), QStringLiteral("La flexión solo se mide en una vista lateral."));
    // listedAngle() finds no number here although the row stays visible, so the block below looks
    // at the row itself.
    EXPECT_FALSE(listedAngle(*window, QStringLiteral("Flexión del tronco")));
    {
        // Listed, as not measurable here.
        auto* list = child<QTreeWidget>("Angles");
        const auto rows = list->findItems(QStringLiteral("Flexión del tronco"), Qt::MatchExactly);
        ASSERT_EQ(rows.size(), 1);
        EXPECT_FALSE(rows[0]->isHidden());
        EXPECT_EQ(rows[0]->text(1), QStringLiteral("no medible en una vista frontal"));
    }
    EXPECT_TRUE(listedAngle(*window, QStringLiteral("Abducción del brazo")));
    // Bending of the elbow is still measured on a frontal view; the note's restriction does not
    // empty every flexion row.
    EXPECT_TRUE(listedAngle(*window, QStringLiteral("Flexión del codo")));
    // Each view chosen on the way is a step of its own.
    press(Qt::Key_Z, Qt::ControlModifier);
    // The box follows the document on undo. If setting it from there counted as a new choice, the
    // second undo would not get back to the first view.
    EXPECT_EQ(view->currentText(), QStringLiteral("Lateral izquierdo"));
    press(Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(view->currentText(), QStringLiteral("Lateral derecho"));
    EXPECT_FALSE(note->isVisible());
}

// A frontal view of the right side: both shoulders and hips level, the arm held
// `abduction` degrees out from the trunk (negative: across it), 100 pixels long.
PhotoState frontalPhoto(double abduction) {
    // Gives the points abduction needs and leaves the wrist, knuckles, knee and ear unplaced, so
    // the window still has something to ask for. The side test relies on the wrist being asked for
    // first.
    PhotoState m;
    m.photo = kintora::test::stickFigurePhoto().convertToFormat(QImage::Format_RGB32);
    m.posture.view = kintora::posture::View::Frontal;
    const double r = abduction * M_PI / 180;
    m.posture[Joint::Shoulder] = Point{500, 200};
    // The angle is counted from straight down, so the sine goes to x and the cosine to y. For 20
    // the elbow is at about (534.2, 294.0), away from the other shoulder at x = 300; for -10 it is
    // at about (482.6, 298.5), towards it.
    m.posture[Joint::Elbow] = Point{500 + 100 * std::sin(r), 200 + 100 * std::cos(r)};
    m.posture[Joint::OtherShoulder] = Point{300, 200};
    // The hip lies straight below the shoulder and both pairs are level, so the trunk does not
    // lean and the arm's angle from the vertical is also its angle from the trunk.
    m.posture[Joint::Hip] = Point{500, 400};
    m.posture[Joint::OtherHip] = Point{300, 400};
    return m;
}

// The arm's sideways angle on a frontal view is worded as abduction (or
// adduction), never as flexion.
TEST_F(PhotoWindowTest, AbductionOnAFrontalViewIsWordedAsAbduction) {
    // One case for each direction. The negative angle has to come out as a positive number with
    // the other word, not as "-10°".
    const std::pair<double, const char*> cases[] = {{20, "20° de abducción"},
                                                    {-10, "10° de aducción"}};
    for (const auto& [degrees, words] : cases) {
        SCOPED_TRACE(words);
        kintora::test::showPhoto(*window, frontalPhoto(degrees));
        // Looked up again in each pass, so no row pointer is kept while showPhoto() changes what
        // is listed.
        const auto rows = child<QTreeWidget>("Angles")->findItems(
            QStringLiteral("Abducción del brazo"), Qt::MatchExactly);
        ASSERT_EQ(rows.size(), 1);
        EXPECT_FALSE(rows[0]->isHidden());
        EXPECT_EQ(rows[0]->text(1), QString::fromUtf8(words));
    }
}

// Points placed for the right side on a frontal view are said to be that side's
// once the left is assessed, and propose nothing until a point is placed again
// (or the side is the right again); a lateral view of the other side gives way to
// the assessed side's when another photo is opened.
TEST_F(PhotoWindowTest, PointsOfTheOtherSideAreSaidSoUntilPlacedAgainOrAnotherPhotoOpened) {
    // Gives an empty string for a hidden label, so one comparison checks both that the note is
    // shown and what it says. Text left in a hidden label does not count.
    auto note = [this] {
        auto* label = child<QLabel>("SideNote");
        return label->isVisible() ? label->text() : QString();
    };
    auto* propose = child<QPushButton>("Propose");
    kintora::test::showPhoto(*window, frontalPhoto(20));
    EXPECT_EQ(note(), QString());
    EXPECT_TRUE(propose->isEnabled());
    // The photo stays the same. A frontal view shows both sides, so the note speaks of the points
    // here, and not of the photo as it does for a lateral view below.
    window->setSide(PhotoWindow::Side::Left);
    EXPECT_EQ(note(), QStringLiteral("Los puntos colocados son del lado derecho y se evalúa el "
                                     "izquierdo: coloque los puntos de nuevo."));
    EXPECT_FALSE(propose->isEnabled());
    window->setSide(PhotoWindow::Side::Right);
    // Going back to the right side undoes the warning without any point being touched, so the side
    // the points belong to is remembered and compared with the assessed one.
    EXPECT_EQ(note(), QString());
    EXPECT_TRUE(propose->isEnabled());
    window->setSide(PhotoWindow::Side::Left);
    EXPECT_FALSE(propose->isEnabled());
    // Makes sure the next click places a point: the frontal photo has the shoulder and elbow but
    // no wrist.
    ASSERT_EQ(window->asked(), Joint::Wrist);
    QTest::mouseClick(canvas, Qt::LeftButton, Qt::NoModifier, onScreen({560, 380}));
    ASSERT_TRUE(window->measurement().posture[Joint::Wrist]);
    // A single point placed again is enough for all of them to count as the left side's, although
    // the others have not moved.
    EXPECT_EQ(note(), QString());
    EXPECT_TRUE(propose->isEnabled());

    placeEverything();  // the right side's view
    // The assessed side is still the left from the steps above. Setting it to match the photo
    // first shows that the note is absent when they agree.
    window->setSide(PhotoWindow::Side::Right);
    EXPECT_EQ(note(), QString());
    window->setSide(PhotoWindow::Side::Left);
    EXPECT_EQ(note(), QStringLiteral("La foto muestra el lado derecho y se evalúa el izquierdo: "
                                     "coloque los puntos de nuevo o abra otra foto."));
    ASSERT_TRUE(window->openPhoto(photoPath));
    // The new photo takes its view from the assessed side and not from the photo it replaces, so
    // nothing disagrees any more.
    EXPECT_EQ(window->measurement().posture.view, kintora::posture::View::LeftLateral);
    EXPECT_EQ(note(), QString());
}

TEST_F(PhotoWindowTest, AVerticalReferenceIsDrawnMovedAndRemoved) {
    placeEverything();
    const double upright = *listedAngle(*window, QStringLiteral("Flexión del tronco"));
    // The same button adds the reference and, pressed again at the end of the test, removes it.
    click(child<QPushButton>("VerticalReference"));
    ASSERT_TRUE(window->measurement().posture.vertical);
    // The photo's own vertical to begin with: nothing changes until it is moved.
    EXPECT_DOUBLE_EQ(*listedAngle(*window, QStringLiteral("Flexión del tronco")), upright);
    // Its upper end dragged to the right tilts what counts as vertical forward.
    const Point top = window->measurement().posture.vertical->b;
    const QPoint at = onScreen(top);
    QTest::mousePress(canvas, Qt::LeftButton, Qt::NoModifier, at);
    QTest::mouseMove(canvas, at + QPoint(40, 0));
    QTest::mouseRelease(canvas, Qt::LeftButton, Qt::NoModifier, at + QPoint(40, 0));
    // The figure leans to the right, so tilting the vertical the same way leaves a smaller angle
    // between the two.
    EXPECT_LT(*listedAngle(*window, QStringLiteral("Flexión del tronco")), upright - 3);
    click(child<QPushButton>("VerticalReference"));
    EXPECT_FALSE(window->measurement().posture.vertical);
    // The tilt goes away with the line, and the trunk is measured against the photo's own vertical
    // again.
    EXPECT_DOUBLE_EQ(*listedAngle(*window, QStringLiteral("Flexión del tronco")), upright);
}

// ------------------------------------------------------------------ proposals

TEST_F(PhotoWindowTest, ProposalsShowTheirOptionsAndOnlyTheTickedOnesAreHandedOver) {
    // Without a text of its own, the dialog words an option as its question
    // window describes it.
    auto optionText = [&](Question q, int n) {
        // Starts with every question unanswered and fills in one, so the first choice of the first
        // entry described is the wording of that option.
        kintora::AssessmentAnswers a;
        const char* w = nullptr;
        // Each case does two things: it sets the answer in the field of its question and picks the
        // name of the window whose descriptions word it.
        switch (q) {
            case Question::UpperArm:
                a.upperArm = n, w = "TFormA1";
                break;
            case Question::LowerArm:
                a.lowerArm = n, w = "TFormA2";
                break;
            case Question::Wrist:
                a.wrist = n, w = "TFormA3";
                break;
            case Question::Neck:
                a.neck = n, w = "TFormB1";
                break;
            case Question::Trunk:
                a.trunk = n, w = "TFormB2";
                break;
        }
        const kintora::AssessmentDescription d =
            kintora::record::describe(*kintora::record::questionWindow(w), a);
        return QString::fromStdString(d.front().choices.front().text);
    };
    kintora::AssessmentAnswers current;
    // One question already has an answer, so the column with the present answers is tested both
    // with an option's text and with "Sin responder".
    current.neck = 4;
    window->document()->setAnswers(current);
    placeEverything();
    // Worked out here from the same measurement the window holds, to have something to compare the
    // dialog's rows with, one by one and in the same order.
    const auto proposals =
        kintora::posture::proposeAll(kintora::posture::measure(window->measurement().posture));
    // Five are needed before the rows are compared and before proposals[1] and proposals[3] are
    // used.
    ASSERT_EQ(proposals.size(), 5u);

    std::vector<kintora::posture::Proposal> handedOver;
    // Counts the signals as well as keeping the last list, since handing over the same list twice
    // would not show in `handedOver`.
    int emitted = 0;
    QObject::connect(
        window.get(), &PhotoWindow::answersAccepted,
        [&](const std::vector<kintora::posture::Proposal>& p) { handedOver = p, ++emitted; });
    ModalDriver driver(
        {{[] { return QApplication::activeModalWidget(); },
          [&] {
              auto* dialog =
                  qobject_cast<kintora::ProposalDialog*>(QApplication::activeModalWidget());
              ASSERT_NE(dialog, nullptr);
              QTreeWidget* rows = dialog->rows();
              ASSERT_EQ(rows->topLevelItemCount(), 5);
              for (int i = 0; i < 5; ++i) {
                  const auto& p = proposals[std::size_t(i)];
                  QTreeWidgetItem* row = rows->topLevelItem(i);
                  EXPECT_EQ(row->text(0), kintora::ProposalDialog::questionName(p.question));
                  EXPECT_EQ(row->text(1), kintora::names::angleInWords(p.member, p.angle));
                  EXPECT_EQ(row->text(2), optionText(p.question, p.option));
                  const QString now = p.question == Question::Neck
                                          ? optionText(Question::Neck, 4)
                                          : QStringLiteral("Sin responder");
                  EXPECT_EQ(row->text(3), now);
                  // Nothing is ticked to begin with, so pressing Accept straight away would choose
                  // no answer for the evaluator.
                  EXPECT_EQ(row->checkState(0), Qt::Unchecked);
              }
              // The elbow's 62 degrees lie near the edge at 60.
              EXPECT_EQ(rows->topLevelItem(1)->text(4),
                        QStringLiteral("cerca del límite de 60° de flexión"));
              // Ticked by keyboard: the second and the fourth row.
              rows->setFocus();
              rows->setCurrentItem(rows->topLevelItem(1));
              press(Qt::Key_Space);
              press(Qt::Key_Down);
              press(Qt::Key_Down);
              press(Qt::Key_Space);
              click(dialog->findChild<QPushButton*>(QStringLiteral("Accept")));
          }}});
    click(child<QPushButton>("Propose"));
    ASSERT_TRUE(driver.finished());
    ASSERT_EQ(emitted, 1);
    // The ticked proposals arrive whole and in the order of the rows; the three unticked ones are
    // left out.
    EXPECT_EQ(handedOver, (std::vector{proposals[1], proposals[3]}));
    EXPECT_EQ(handedOver[0].question, Question::LowerArm);
    EXPECT_EQ(handedOver[1].question, Question::Neck);
    // Set in the document as one change, the other answers as they were.
    kintora::AssessmentAnswers set = current;
    // The expected answers start from the earlier ones. The lower arm gets its first answer, the
    // neck's 4 is replaced, and everything else must be unchanged.
    set.lowerArm = proposals[1].option;
    set.neck = proposals[3].option;
    EXPECT_EQ(window->document()->answers(), set);
    EXPECT_EQ(window->document()->undoStack()->undoText(),
              QStringLiteral("cambiar las respuestas"));

    // Cancelling hands nothing over, ticked or not.
    ModalDriver cancelled({{[] { return QApplication::activeModalWidget(); },
                            [&] {
                                auto* dialog = QApplication::activeModalWidget();
                                // Everything is ticked before cancelling, so an untouched document
                                // is due to Cancel and not to an empty choice.
                                click(dialog->findChild<QPushButton*>(QStringLiteral("TickAll")));
                                click(dialog->findChild<QPushButton*>(QStringLiteral("Cancel")));
                            }}});
    click(child<QPushButton>("Propose"));
    ASSERT_TRUE(cancelled.finished());
    // Still 1 from the first dialog: cancelling does not send an empty list either.
    EXPECT_EQ(emitted, 1);
    EXPECT_EQ(window->document()->answers(), set);
}

// ------------------------------------------------------------------ the face

TEST_F(PhotoWindowTest, TheFaceIsBlurredFromTheEarAndShoulderAndItsEllipseMoves) {
    placeEverything();
    click(child<QPushButton>("BlurFace"));
    const PhotoState& m = window->measurement();
    ASSERT_EQ(m.faceBlur, FaceBlur::Blurred);
    ASSERT_TRUE(m.blur);
    // The first ellipse is exactly the one suggested from the posture, so the drag below can be
    // measured against the same suggestion.
    EXPECT_EQ(*m.blur, *kintora::record::suggestedBlur(m.posture));
    // The squares of the face are gone: what is left inside is a smooth grey.
    const QImage shown = m.shownPhoto();
    // Counts nearly black and nearly white pixels in a 40 x 40 patch of the face. Strong contrasts
    // surviving the blur would leave some below 40 or above 215.
    int extremes = 0;
    for (int y = 120; y < 160; ++y)
        for (int x = 415; x < 455; ++x) {
            const int v = qGray(shown.pixel(x, y));
            if (v < 40 || v > 215) ++extremes;
        }
    EXPECT_EQ(extremes, 0);
    // Far from the head the photo is as it was.
    EXPECT_EQ(shown.pixel(700, 550), m.photo.pixel(700, 550));

    // The centre's handle drags the ellipse along.
    const QPoint centre = onScreen({m.blur->center().x(), m.blur->center().y()});
    QTest::mousePress(canvas, Qt::LeftButton, Qt::NoModifier, centre);
    QTest::mouseMove(canvas, centre + QPoint(-30, 0));
    QTest::mouseRelease(canvas, Qt::LeftButton, Qt::NoModifier, centre + QPoint(-30, 0));
    // The drag is 30 screen pixels to the left; asking for more than 10 photo pixels leaves room
    // for the zoom.
    EXPECT_LT(window->measurement().blur->center().x(),
              kintora::record::suggestedBlur(m.posture)->center().x() - 10);

    // Turned off, the photo shows as it was, and the choice is remembered.
    click(child<QPushButton>("BlurFace"));
    // Declined is kept apart from NotAsked, so that having said no can be told from not having
    // been asked.
    EXPECT_EQ(window->measurement().faceBlur, FaceBlur::Declined);
    EXPECT_EQ(window->measurement().shownPhoto(), window->measurement().photo);
}

TEST_F(PhotoWindowTest, TheBlurIsOfferedOnceBeforeTheFirstSave) {
    EXPECT_TRUE(window->offerFaceBlur());  // no photo: nothing to ask
    placeEverything();
    // Builds a driver that presses the button with the given text. It is returned straight from
    // the expression that makes it, so the caller's variable is that very object and no copy is
    // involved.
    auto answer = [](const char* button) {
        return ModalDriver({{[] { return QApplication::activeModalWidget(); },
                             [button] {
                                 auto* box =
                                     qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
                                 ASSERT_NE(box, nullptr);
                                 EXPECT_EQ(box->objectName(), QStringLiteral("FaceBlurQuestion"));
                                 for (QAbstractButton* b : box->buttons())
                                     if (b->text() == QString::fromUtf8(button)) return click(b);
                                 ADD_FAILURE() << "no button " << button;
                             }}});
    };
    {
        auto driver = answer("Cancelar");
        // False tells the caller not to go on. The choice stays NotAsked, so the next call asks
        // again, as the next block relies on.
        EXPECT_FALSE(window->offerFaceBlur());
        EXPECT_TRUE(driver.finished());
        EXPECT_EQ(window->measurement().faceBlur, FaceBlur::NotAsked);
    }
    {
        auto driver = answer("Difuminar la cara");
        // Here the answer is stored before the call returns, and it reaches the document as a
        // change like any other.
        EXPECT_TRUE(window->offerFaceBlur());
        EXPECT_TRUE(driver.finished());
        EXPECT_EQ(window->measurement().faceBlur, FaceBlur::Blurred);
        EXPECT_FALSE(spy->empty());
    }
    // Asked once: the choice stands.
    EXPECT_TRUE(window->offerFaceBlur());
    // No driver was set up for this last call, so it had to come back by itself without opening a
    // question.
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
}

// ------------------------------------------------------------------ drop and paste

TEST_F(PhotoWindowTest, APhotoIsDroppedOrPasted) {
    QMimeData files;
    // The drop carries the address of a file, not an image, so the window has to load it and the
    // test waits for that below.
    files.setUrls({QUrl::fromLocalFile(photoPath)});
    const QPoint middle = window->rect().center();
    // Both events are built on the stack and sent directly, as no real drag takes place. The enter
    // event comes first, because a window has to accept it to be offered the drop.
    QDragEnterEvent enter(middle, Qt::CopyAction, &files, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(window.get(), &enter);
    EXPECT_TRUE(enter.isAccepted());
    QDropEvent drop(QPointF(middle), Qt::CopyAction, &files, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(window.get(), &drop);
    ASSERT_TRUE(waitFor([this] { return window->measurement().hasPhoto(); }, 30000));
    EXPECT_EQ(window->measurement().photo.size(), QSize(800, 600));

    // A size and colour unlike the stick figure's photo make it plain which of the two the window
    // holds.
    QImage pasted(320, 240, QImage::Format_RGB32);
    pasted.fill(Qt::green);
    QApplication::clipboard()->setImage(pasted);
    canvas->setFocus();
    press(Qt::Key_V, Qt::ControlModifier);
    // Checked without waiting: the clipboard already holds an image, and it is taken over while
    // the key press is handled.
    EXPECT_EQ(window->measurement().photo.size(), QSize(320, 240));
    EXPECT_EQ(window->measurement().photo.pixel(5, 5), QColor(Qt::green).rgb());
    // A new photo starts without points; Undo brings the earlier photo back.
    EXPECT_FALSE(window->measurement().posture[Joint::Shoulder]);
    press(Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(window->measurement().photo.size(), QSize(800, 600));
}

// ------------------------------------------------------------------ the window

TEST_F(PhotoWindowTest, EveryControlIsReachedByTabAndNamedForAScreenReader) {
    placeEverything();
    EXPECT_EQ(window->windowTitle(), QStringLiteral("Foto de la postura"));
    EXPECT_FALSE(window->isModal());
    // Goes through the children the window really has, so a control added later is covered without
    // being named here.
    for (QWidget* w : window->findChildren<QWidget*>()) {
        // Hidden or disabled controls and those that take no focus cannot be reached by Tab, so
        // they are left out. What counts is therefore the state with every point placed.
        if (w->focusPolicy() == Qt::NoFocus || !w->isVisibleTo(window.get()) || !w->isEnabled())
            continue;
        // Widgets inside a list have its viewport as parent and the list as grandparent. They
        // belong to the list, which is checked as a whole.
        if (w->parentWidget() &&
            qobject_cast<QAbstractItemView*>(w->parentWidget()->parentWidget()))
            continue;
        // Keeps to the kinds a user works with: buttons, boxes, lists and the photo. Other widgets
        // that accept the focus are not checked.
        if (!qobject_cast<QAbstractButton*>(w) && !qobject_cast<QComboBox*>(w) &&
            !qobject_cast<PhotoCanvas*>(w) && !qobject_cast<QAbstractItemView*>(w))
            continue;
        SCOPED_TRACE(w->objectName().toStdString());
        EXPECT_FALSE(w->accessibleName().isEmpty());
        EXPECT_TRUE(kintora::test::tabTo(w));
    }
}

TEST_F(PhotoWindowTest, ItsSizeIsRememberedAndItSpeaksEnglish) {
    window->resize(900, 640);
    // The size is stored by the time close() returns, since the next window reads it when it is
    // constructed.
    window->close();
    PhotoWindow again;
    EXPECT_EQ(again.size(), QSize(900, 640));
    // Has to exist before the window below is made, for that window to take its texts in English
    // as it is built.
    kintora::test::EnglishTexts english;
    ASSERT_TRUE(english.loaded());
    PhotoWindow inEnglish;
    EXPECT_EQ(inEnglish.windowTitle(), QStringLiteral("Photo of the posture"));
    // The ampersand is part of text(): it marks the letter used with Alt, so the translation has
    // to carry one too.
    EXPECT_EQ(inEnglish.findChild<QPushButton*>(QStringLiteral("OpenPhoto"))->text(),
              QStringLiteral("&Open photo..."));
}

}  // namespace
