// "Proponer puntos" in the photo window, driven as an evaluator would: with a
// model of the test's own making (answers it chooses, held back while the test
// looks at the busy window), and with the real pose module on a real photo.
#include "measurement/point_proposal.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QFile>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTreeWidget>
#include <QUndoStack>
#include <algorithm>
#include <atomic>
#include <cmath>
#include <memory>
#include <mutex>
#include <optional>
#include <thread>
#include <vector>

#include "core/module_loader.h"
#include "measurement/photo_canvas.h"
#include "measurement/photo_window.h"
#include "measurement/proposal_dialog.h"
#include "pose/pose.h"
#include "pose/pose_posture.h"
#include "record/document.h"
#include "record/question_table.h"
#include "tests/measurement/fake_pose_model.h"
#include "tests/measurement/photo_fixture.h"
#include "tests/measurement/photo_window_fixture.h"
#include "tests/support/input.h"
#include "tests/support/modal_driver.h"

using kintora::PhotoWindow;
using kintora::posture::Joint;
using kintora::posture::Point;
using kintora::record::PhotoState;
using kintora::test::click;
using kintora::test::FakeModel;
using kintora::test::figureResult;
using kintora::test::lyingResult;
using kintora::test::press;
using kintora::test::waitFor;
namespace pose = kintora::pose;

namespace {

constexpr int kDeadline = 30000;

struct PointProposalTest : kintora::test::PhotoWindowFixture {
    void SetUp() override {
        PhotoWindowFixture::SetUp();
        if (HasFatalFailure()) return;
        fake = std::make_shared<FakeModel>();
        useFake();
        QObject::connect(window.get(), &PhotoWindow::answersAccepted,
                         [this](const auto&) { ++answersAccepted; });
    }
    void TearDown() override {
        if (fake) fake->hold = false;
        PhotoWindowFixture::TearDown();
    }
    void useFake() {
        window->pointProposal()->setProposeFunction(
            [f = fake](const pose::Request& r) { return (*f)(r); });
    }

    QPushButton* proposeButton() const { return child<QPushButton>("ProposePoints"); }
    QString note() const { return child<QLabel>("ProposalNote")->text(); }
    QString checks() const { return child<QLabel>("Checks")->text(); }
    bool busy() const { return window->pointProposal()->busy(); }
    QPoint onScreen(Point p) const { return window->canvas()->toWidget(p).toPoint(); }
    void clickPhoto(Point p) const {
        QTest::mouseClick(window->canvas(), Qt::LeftButton, Qt::NoModifier, onScreen(p));
    }
    // Clicks "Proponer puntos" and waits for the search to end.
    void proposeAndWait() {
        click(proposeButton());
        ASSERT_TRUE(waitFor([this] { return !busy(); }, kDeadline)) << "the proposal never ended";
    }
    bool allPlaced() const {
        for (Joint j : kintora::posture::kJoints)
            if (!window->measurement().posture[j]) return false;
        return true;
    }

    // The rows "Proponer respuestas" shows (none while it is off): each
    // question's name and the option proposed; and the dialog's note on what it
    // leaves out.
    struct Offered {
        std::vector<std::pair<QString, QString>> rows;
        std::vector<QString> rowNotes;  // each row's note, in the rows' order
        QString note;
        bool has(kintora::posture::Question q) const {
            const QString name = kintora::ProposalDialog::questionName(q);
            return std::any_of(rows.begin(), rows.end(),
                               [&](const auto& r) { return r.first == name; });
        }
        QString rowNote(kintora::posture::Question q) const {
            const QString name = kintora::ProposalDialog::questionName(q);
            for (std::size_t i = 0; i < rows.size(); ++i)
                if (rows[i].first == name) return rowNotes[i];
            return {};
        }
        QString option(kintora::posture::Question q) const {
            const QString name = kintora::ProposalDialog::questionName(q);
            for (const auto& [question, option] : rows)
                if (question == name) return option;
            return {};
        }
    };
    Offered offeredAnswers() {
        Offered out;
        auto* button = child<QPushButton>("Propose");
        if (!button->isEnabled()) return out;
        kintora::test::ModalDriver driver(
            {{[] { return QApplication::activeModalWidget(); },
              [&] {
                  auto* dialog =
                      qobject_cast<kintora::ProposalDialog*>(QApplication::activeModalWidget());
                  ASSERT_NE(dialog, nullptr);
                  for (int i = 0; i < dialog->rows()->topLevelItemCount(); ++i) {
                      const QTreeWidgetItem* row = dialog->rows()->topLevelItem(i);
                      out.rows.emplace_back(row->text(0), row->text(2));
                      out.rowNotes.push_back(row->text(4));
                  }
                  for (auto* note : dialog->findChildren<QLabel*>(QStringLiteral("WhyNotProposed")))
                      out.note +=
                          (out.note.isEmpty() ? QString() : QStringLiteral("\n")) + note->text();
                  click(dialog->findChild<QPushButton*>(QStringLiteral("Cancel")));
              }}});
        click(button);
        EXPECT_TRUE(driver.finished());
        return out;
    }
    // Proposes points with the real module on `photo`, no side given.
    void proposeWithTheModel(const QImage& photo) {
        kintora::setModuleFolder(KINTORA_MODULE_FOLDER);
        window->pointProposal()->setProposeFunction({});
        window->setSide(PhotoWindow::Side::Unspecified);
        ASSERT_FALSE(photo.isNull());
        ASSERT_TRUE(window->takeImage(photo));
        click(proposeButton());
        ASSERT_TRUE(waitFor([this] { return !busy(); }, 60000));
        ASSERT_TRUE(allPlaced()) << note().toStdString();
    }

    std::shared_ptr<FakeModel> fake;
    int answersAccepted = 0;
};

// The photo the module sees, the points placed as one step, and the flags.
TEST_F(PointProposalTest, PointsPlacedAsOneUndoStepAndTheDimOnesFlaggedUntilMovedOrConfirmed) {
    ASSERT_TRUE(window->openPhoto(photoPath));
    // The evaluator chose the view; the proposal keeps it.
    child<QComboBox>("View")->setCurrentIndex(int(kintora::posture::View::LeftLateral));
    clickPhoto({100, 100});  // a shoulder placed by hand first
    const PhotoState before = window->measurement();
    ASSERT_TRUE(before.posture[Joint::Shoulder]);

    EXPECT_EQ(proposeButton()->accessibleName(), QStringLiteral("Proponer puntos"));
    proposeAndWait();
    ASSERT_EQ(fake->count(), 1u);
    EXPECT_EQ(fake->sizes[0], QSize(800, 600));
    EXPECT_EQ(fake->requests[0].photo.bytesPerLine % 3, 0u);
    EXPECT_FALSE(fake->requests[0].axis);
    EXPECT_FALSE(fake->requests[0].person);

    const auto figure = kintora::test::stickFigurePosture();
    const PhotoState proposed = window->measurement();
    for (Joint j : kintora::posture::kJoints) EXPECT_EQ(proposed.posture[j], figure[j]) << int(j);
    EXPECT_EQ(proposed.posture.view, kintora::posture::View::LeftLateral);
    EXPECT_FALSE(child<QTreeWidget>("Angles")->topLevelItem(0)->text(1).isEmpty());

    // The elbow (0.2) and the knee (0.49) are below the threshold: drawn apart
    // and listed; the wrist (0.9) is not.
    auto flagged = [this] { return window->flaggedJoints(); };
    EXPECT_TRUE(flagged().test(int(Joint::Elbow)));
    EXPECT_TRUE(flagged().test(int(Joint::Knee)));
    EXPECT_EQ(flagged().count(), 2u);
    EXPECT_EQ(window->canvas()->flagged(), flagged());
    // A placed joint is a filled cyan dot; a flagged one is hollow (only the
    // segments' thin cyan lines cross its middle).
    auto filledDot = [this](Joint j) {
        const QImage shot = window->canvas()->grab().toImage();
        const QPoint at = onScreen(*window->measurement().posture[j]);
        int cyan = 0;
        for (int dy = -3; dy <= 3; ++dy)
            for (int dx = -3; dx <= 3; ++dx) {
                const QColor c = shot.pixelColor(at + QPoint(dx, dy));
                cyan += c.red() < 60 && c.green() > 160 && c.blue() > 200;
            }
        return cyan > 40;
    };
    EXPECT_FALSE(filledDot(Joint::Elbow));
    // The wrist is not flagged, but proposed and unchecked like every point of
    // the proposal: a dashed ring too, until it is confirmed or moved.
    EXPECT_FALSE(filledDot(Joint::Wrist));
    EXPECT_EQ(checks(), QStringLiteral("compruebe el codo\ncompruebe la rodilla"));

    // The elbow confirmed from the list of points; the knee moved by a key.
    auto* confirm = child<QPushButton>("ConfirmPoint");
    child<QListWidget>("Points")->setCurrentRow(int(Joint::Elbow));
    ASSERT_TRUE(confirm->isVisible() && confirm->isEnabled());
    click(confirm);
    EXPECT_FALSE(flagged().test(int(Joint::Elbow)));
    EXPECT_EQ(checks(), QStringLiteral("compruebe la rodilla"));
    EXPECT_TRUE(filledDot(Joint::Elbow));
    child<QListWidget>("Points")->setCurrentRow(int(Joint::Knee));
    window->canvas()->setFocus();
    press(Qt::Key_Up);
    EXPECT_EQ(*window->measurement().posture[Joint::Knee], (Point{480, 419}));
    EXPECT_FALSE(flagged().any());
    EXPECT_FALSE(child<QLabel>("Checks")->isVisible());

    // Undo: the move, the confirmation, then the whole proposal at once.
    press(Qt::Key_Z, Qt::ControlModifier);
    EXPECT_TRUE(flagged().test(int(Joint::Knee)));  // back where the model put it
    EXPECT_FALSE(flagged().test(int(Joint::Elbow)));
    press(Qt::Key_Z, Qt::ControlModifier);
    EXPECT_TRUE(flagged().test(int(Joint::Elbow)));
    EXPECT_EQ(window->measurement(), proposed);
    EXPECT_TRUE(flagged().test(int(Joint::Knee)));
    press(Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(window->measurement(), before);
    EXPECT_FALSE(flagged().any());
    EXPECT_EQ(answersAccepted, 0);
}

// A blur chosen before any point is placed goes to the head the proposal finds,
// in the proposal's own undo step; once the evaluator drags it, it stays.
TEST_F(PointProposalTest, ABlurChosenBeforeThePointsGoesToTheProposedHeadUntilDragged) {
    ASSERT_TRUE(window->openPhoto(photoPath));
    click(child<QPushButton>("BlurFace"));
    const PhotoState chosen = window->measurement();
    ASSERT_TRUE(chosen.blurred());

    proposeAndWait();
    const PhotoState proposed = window->measurement();
    const std::optional<QRectF> head = kintora::record::suggestedBlur(proposed.posture);
    ASSERT_TRUE(head);
    EXPECT_EQ(proposed.blur, head);
    EXPECT_NE(proposed.blur, chosen.blur);
    const Point ear = *proposed.posture[Joint::Ear];
    EXPECT_TRUE(head->contains(QPointF(ear.x, ear.y)));

    // One undo takes the points and the ellipse back; redo brings both.
    window->canvas()->setFocus();
    press(Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(window->measurement(), chosen);
    press(Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier);
    EXPECT_EQ(window->measurement(), proposed);

    // Dragged by its centre, the ellipse is the evaluator's: a point moved leaves it.
    const QPoint centre = onScreen({head->center().x(), head->center().y()});
    QTest::mousePress(window->canvas(), Qt::LeftButton, Qt::NoModifier, centre);
    QTest::mouseMove(window->canvas(), centre + QPoint(-30, 0));
    QTest::mouseRelease(window->canvas(), Qt::LeftButton, Qt::NoModifier, centre + QPoint(-30, 0));
    const QRectF dragged = *window->measurement().blur;
    ASSERT_LT(dragged.center().x(), head->center().x() - 10);
    child<QListWidget>("Points")->setCurrentRow(int(Joint::Ear));
    window->canvas()->setFocus();
    press(Qt::Key_Up);
    EXPECT_EQ(*window->measurement().posture[Joint::Ear], (Point{ear.x, ear.y - 1}));
    EXPECT_EQ(window->measurement().blur, dragged);
}

TEST_F(PointProposalTest, ConfirmingAllClearsTheFlagsAndANewPhotoForgetsThem) {
    ASSERT_TRUE(window->openPhoto(photoPath));
    proposeAndWait();
    ASSERT_EQ(window->flaggedJoints().count(), 2u);
    click(child<QPushButton>("ConfirmAll"));
    EXPECT_FALSE(window->flaggedJoints().any());

    // By its mnemonic this time.
    press(Qt::Key_R, Qt::AltModifier);
    ASSERT_TRUE(waitFor([this] { return fake->count() == 2 && !busy(); }, kDeadline));
    ASSERT_TRUE(window->flaggedJoints().any());
    ASSERT_TRUE(window->openPhoto(photoPath));
    EXPECT_FALSE(window->flaggedJoints().any());
    EXPECT_FALSE(window->canvas()->flagged().any());
    proposeAndWait();
    ASSERT_TRUE(window->flaggedJoints().any());
    // The same photo in a record put in place afresh (opened, say).
    window->document()->setRecord(window->document()->record(), QString(), false);
    ASSERT_TRUE(window->measurement().hasPhoto());
    EXPECT_FALSE(window->flaggedJoints().any());
}

// The search runs off the GUI thread: the window says so, stays usable, and the
// search stops by the button, by Escape, by a new photo, or with the window.
TEST_F(PointProposalTest, BusyWhileSearchingAndStoppedByTheButtonEscapeANewPhotoOrClosing) {
    ASSERT_TRUE(window->openPhoto(photoPath));
    fake->hold = true;
    click(proposeButton());
    ASSERT_TRUE(waitFor([this] { return fake->count() == 1; }, kDeadline));
    EXPECT_TRUE(busy());
    EXPECT_EQ(prompt(), QStringLiteral("Buscando las articulaciones..."));
    EXPECT_EQ(proposeButton()->text(), QStringLiteral("Detene&r la búsqueda"));
    EXPECT_EQ(window->canvas()->cursor().shape(), Qt::BusyCursor);
    // Still answering: a point placed by hand meanwhile.
    clickPhoto({300, 300});
    EXPECT_TRUE(window->measurement().posture[Joint::Shoulder]);

    // The button again stops it; the model sees its cancel flag.
    click(proposeButton());
    EXPECT_FALSE(busy());
    ASSERT_TRUE(waitFor([this] { return fake->sawCancel == 1; }, kDeadline));
    EXPECT_EQ(prompt(), QStringLiteral("Haga clic en el codo"));
    EXPECT_EQ(proposeButton()->text(), QStringLiteral("P&roponer puntos"));
    EXPECT_NE(window->canvas()->cursor().shape(), Qt::BusyCursor);

    // Escape.
    click(proposeButton());
    ASSERT_TRUE(waitFor([this] { return fake->count() == 2; }, kDeadline));
    window->canvas()->setFocus();
    press(Qt::Key_Escape);
    EXPECT_FALSE(busy());
    EXPECT_TRUE(window->isVisible());  // the search stopped, not the window closed
    ASSERT_TRUE(waitFor([this] { return fake->sawCancel == 2; }, kDeadline));

    // A new photo, with a model that answers all the same: its answer for the
    // old photo is dropped.
    fake->ignoreCancel = true;
    click(proposeButton());
    ASSERT_TRUE(waitFor([this] { return fake->count() == 3; }, kDeadline));
    ASSERT_TRUE(window->openPhoto(photoPath));
    EXPECT_FALSE(busy());
    ASSERT_TRUE(waitFor([this] { return fake->sawCancel == 3; }, kDeadline));
    fake->hold = false;
    QTest::qWait(200);
    EXPECT_FALSE(window->measurement().posture[Joint::Elbow]);
    EXPECT_FALSE(window->measurement().posture[Joint::Shoulder]);

    // Closing and destroying the window in the middle of a search.
    fake->ignoreCancel = false;
    fake->hold = true;
    click(proposeButton());
    ASSERT_TRUE(waitFor([this] { return fake->count() == 4; }, kDeadline));
    window->close();
    EXPECT_FALSE(busy());
    window->show();
    click(proposeButton());
    ASSERT_TRUE(waitFor([this] { return fake->count() == 5; }, kDeadline));
    window.reset();  // joins the worker, which the cancel flag lets go
    EXPECT_EQ(fake->sawCancel, 5);
}

// No body, or a body lying: two clicks give the axis the search follows.
TEST_F(PointProposalTest, NoBodyOrATiltedTrunkAsksForTheHipsAndShouldersAndSearchesAlongThem) {
    struct Case {
        const char* name;
        pose::Result first;
        bool placedFirst;
    };
    pose::Result none;
    none.error = pose::Error::NoBody;
    none.message = "no body";
    const Case cases[] = {{"no body", none, false}, {"lying", lyingResult(), true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_TRUE(window->openPhoto(photoPath));
        const std::size_t asked = fake->count();
        fake->answer = [first = c.first](const pose::Request& r) {
            return r.axis ? figureResult() : first;
        };
        proposeAndWait();
        EXPECT_EQ(allPlaced(), c.placedFirst);
        EXPECT_EQ(prompt(), QStringLiteral("Haga clic en el centro de las caderas"));

        // Escape leaves it; a click then places a joint as before.
        window->canvas()->setFocus();
        press(Qt::Key_Escape);
        EXPECT_NE(prompt(), QStringLiteral("Haga clic en el centro de las caderas"));
        if (!c.placedFirst) {
            clickPhoto({50, 50});
            EXPECT_EQ(window->measurement().posture[Joint::Shoulder], (Point{50, 50}));
        }

        proposeAndWait();
        clickPhoto({380, 400});
        EXPECT_EQ(prompt(), QStringLiteral("Haga clic en el centro de los hombros"));
        clickPhoto({400, 200});
        ASSERT_TRUE(waitFor([this] { return !busy(); }, kDeadline));
        ASSERT_EQ(fake->count(), asked + 3);
        const auto axis = fake->last().axis;
        ASSERT_TRUE(axis);
        EXPECT_NEAR(axis->hipCentre.x, 380, 1.5);
        EXPECT_NEAR(axis->hipCentre.y, 400, 1.5);
        EXPECT_NEAR(axis->shoulderCentre.x, 400, 1.5);
        EXPECT_NEAR(axis->shoulderCentre.y, 200, 1.5);
        EXPECT_EQ(window->measurement().posture[Joint::Wrist],
                  kintora::test::stickFigurePosture()[Joint::Wrist]);
        EXPECT_EQ(prompt(),
                  QStringLiteral("Todos los puntos están colocados; arrástrelos para ajustarlos."));
    }
}

TEST_F(PointProposalTest, SeveralPeopleAreSaidAndAClickOnTheWorkerSearchesForThem) {
    fake->answer = [](const pose::Request& r) {
        pose::Result result = figureResult();
        result.bodies = {{380, 400}, {700, 420}};
        if (r.person) {
            for (auto& j : result.joints) j.at.x += 20;
        }
        return result;
    };
    window->setSide(PhotoWindow::Side::Unspecified);
    ASSERT_TRUE(window->openPhoto(photoPath));
    proposeAndWait();
    EXPECT_TRUE(note().contains(QStringLiteral("Hay varias personas en la foto")));
    // The side was not said: the better seen one, and the window says which.
    EXPECT_TRUE(note().contains(QStringLiteral("lado derecho, el que mejor se ve")))
        << note().toStdString();
    EXPECT_EQ(window->measurement().posture[Joint::Elbow], (Point{440, 300}));
    auto* choose = child<QPushButton>("ChoosePerson");
    ASSERT_TRUE(choose->isVisible());
    click(choose);
    EXPECT_EQ(prompt(), QStringLiteral("Haga clic en el trabajador"));
    clickPhoto({700, 420});
    ASSERT_TRUE(waitFor([this] { return !busy(); }, kDeadline));
    const auto person = fake->last().person;
    ASSERT_TRUE(person);
    EXPECT_NEAR(person->x, 700, 1.5);
    EXPECT_NEAR(person->y, 420, 1.5);
    EXPECT_EQ(window->measurement().posture[Joint::Elbow], (Point{460, 300}));
    // One body: nothing said.
    fake->answer = [](const pose::Request&) { return figureResult(); };
    window->setSide(PhotoWindow::Side::Right);
    proposeAndWait();
    EXPECT_FALSE(choose->isVisible());
    EXPECT_FALSE(note().contains(QStringLiteral("varias personas")));
    EXPECT_EQ(answersAccepted, 0);
}

// With the left side assessed each proposed joint is flagged by the visibility
// of its own landmark, the left one: a dim left elbow is flagged whatever the
// right one's, and a well seen one is not.
TEST_F(PointProposalTest, OnTheLeftSideEachJointIsFlaggedByItsOwnVisibility) {
    struct Case {
        double leftElbow, rightElbow;
        bool flagged;
    };
    for (const Case& c : {Case{0.1, 0.9, true}, Case{0.9, 0.1, false}}) {
        SCOPED_TRACE(c.leftElbow);
        fake->answer = [c](const pose::Request&) {
            pose::Result r = figureResult();
            for (auto& joint : r.joints) joint.visibility = 0.9;
            r.joints[pose::LeftElbow].visibility = c.leftElbow;
            r.joints[pose::RightElbow].visibility = c.rightElbow;
            return r;
        };
        window->setSide(PhotoWindow::Side::Left);
        ASSERT_TRUE(window->openPhoto(photoPath));
        proposeAndWait();
        ASSERT_TRUE(allPlaced());
        EXPECT_EQ(window->measurement().posture[Joint::Elbow], (Point{430, 300}));  // the left's
        EXPECT_EQ(window->flaggedJoints().test(int(Joint::Elbow)), c.flagged);
        EXPECT_EQ(window->flaggedJoints().count(), c.flagged ? 1u : 0u);
    }
}

// A point the model puts beyond the photo is kept on its edge, and flagged.
TEST_F(PointProposalTest, PointsBeyondThePhotoAreKeptOnItsEdgeAndFlagged) {
    fake->answer = [](const pose::Request&) {
        pose::Result r = figureResult();
        r.joints[pose::RightKnee].at = {900, 650};
        r.joints[pose::RightKnee].visibility = 0.9;
        r.joints[pose::RightHip].at = {std::nan(""), 100};
        return r;
    };
    ASSERT_TRUE(window->openPhoto(photoPath));
    proposeAndWait();
    EXPECT_EQ(window->measurement().posture[Joint::Knee], (Point{799, 599}));
    EXPECT_TRUE(window->flaggedJoints().test(int(Joint::Knee)));
    EXPECT_FALSE(window->measurement().posture[Joint::Hip]);
}

// Without the module or its model, the window says the proposal is not available
// and why, and the points are placed by hand as before.
TEST_F(PointProposalTest, NotAvailableSaysWhyAndHandPlacingGoesOn) {
    QTemporaryDir empty;
    const QString corrupt = empty.filePath(QStringLiteral("corrupt.onnx"));
    {
        QFile f(corrupt);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(QByteArray(4096, 'x'));
    }
    struct Case {
        const char* name;
        QString moduleFolder;
        std::string model;
        const char* says;
    };
    const Case cases[] = {
        // First, while this process has not loaded the module yet.
        {"no module", empty.path(), "", "no se encuentra el módulo del modelo de postura"},
        {"no model", KINTORA_MODULE_FOLDER, (empty.path() + "/none.onnx").toStdString(),
         "no se encuentra el modelo de postura"},
        {"corrupt model", KINTORA_MODULE_FOLDER, corrupt.toStdString(),
         "el modelo de postura no se puede leer"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        if (c.moduleFolder == empty.path() && kintora::isModuleLoaded("pose")) continue;
        kintora::setModuleFolder(c.moduleFolder.toStdString());
        window->pointProposal()->setProposeFunction({});
        window->pointProposal()->setModelPath(c.model);
        ASSERT_TRUE(window->openPhoto(photoPath));
        proposeAndWait();
        EXPECT_TRUE(
            note().startsWith(QStringLiteral("La propuesta de puntos no está disponible: ") +
                              QString::fromUtf8(c.says)))
            << note().toStdString();
        EXPECT_TRUE(child<QLabel>("ProposalNote")->isVisible());
        EXPECT_FALSE(window->measurement().posture[Joint::Shoulder]);
        clickPhoto({400, 200});
        EXPECT_EQ(window->measurement().posture[Joint::Shoulder], (Point{400, 200}));
    }
    kintora::setModuleFolder({});
}

// The real module on a real photo: a man bent over a camera, seen from his right.
TEST_F(PointProposalTest, TheRealModelProposesTheJointsOnAPhoto) {
    kintora::setModuleFolder(KINTORA_MODULE_FOLDER);
    window->pointProposal()->setProposeFunction({});
    window->setSide(PhotoWindow::Side::Unspecified);
    ASSERT_TRUE(window->openPhoto(QStringLiteral(KINTORA_CAMERA_PHOTO)));
    click(proposeButton());
    ASSERT_TRUE(waitFor([this] { return !busy(); }, 60000));
    ASSERT_TRUE(allPlaced()) << note().toStdString();
    const auto& p = window->measurement().posture;
    // The points are the module's own for the photo as measured, on the side
    // it sees better (his right), untouched on the way.
    const QImage rgb = window->measurement().photo.convertToFormat(QImage::Format_RGB888);
    pose::Request request;
    request.photo = {rgb.constBits(), rgb.width(), rgb.height(), std::size_t(rgb.bytesPerLine())};
    const pose::Result direct = kintora::module<pose::Interface>().propose(request);
    ASSERT_EQ(direct.error, pose::Error::None) << direct.message;
    const auto expected = pose::postureOf(direct, pose::Side::Right, p.view);
    for (Joint j : kintora::posture::kJoints) {
        EXPECT_NEAR(p[j]->x, std::clamp(expected[j]->x, 0.0, rgb.width() - 1.0), 1e-9) << int(j);
        EXPECT_NEAR(p[j]->y, std::clamp(expected[j]->y, 0.0, rgb.height() - 1.0), 1e-9) << int(j);
    }
    // His ear above his shoulder, above his hip.
    EXPECT_LT(p[Joint::Ear]->y, p[Joint::Shoulder]->y);
    EXPECT_LT(p[Joint::Shoulder]->y, p[Joint::Hip]->y);
    EXPECT_TRUE(note().contains(QStringLiteral("lado derecho"))) << note().toStdString();
    const auto angles = kintora::posture::measure(p);
    EXPECT_TRUE(angles.trunkFlexion && angles.upperArmFlexion && angles.elbowFlexion);
    EXPECT_EQ(answersAccepted, 0);
    kintora::setModuleFolder({});
}

// The man over the camera: the model's hip lies far above the real one (his
// hips are out of the frame). No trunk or neck answer is proposed until the
// evaluator has confirmed or moved the hip and the shoulder, and the dialog says
// so; each row names the unchecked joints its angle rests on. Confirming and
// moving are steps Undo takes back, holding the answers back again.
TEST_F(PointProposalTest, TheRealModelOnCameraProposesNoTrunkUntilTheHipAndShoulderAreChecked) {
    using kintora::posture::Question;
    proposeWithTheModel(QImage(QStringLiteral(KINTORA_CAMERA_PHOTO)));
    ASSERT_EQ(window->measurement().posture.view, kintora::posture::View::RightLateral);
    auto* unchecked = child<QLabel>("Unchecked");
    EXPECT_TRUE(unchecked->isVisible());
    EXPECT_EQ(unchecked->text(),
              QStringLiteral("sin comprobar: hombro, codo, muñeca, nudillos, cadera, rodilla, "
                             "oreja, otro hombro, otra cadera"));

    const Offered held = offeredAnswers();
    EXPECT_FALSE(held.has(Question::Trunk));
    EXPECT_FALSE(held.has(Question::Neck));
    ASSERT_TRUE(held.has(Question::LowerArm));
    EXPECT_TRUE(held.rowNote(Question::LowerArm)
                    .endsWith(QStringLiteral("sin comprobar: hombro, codo, muñeca")))
        << held.rowNote(Question::LowerArm).toStdString();
    EXPECT_TRUE(held.note.contains(QStringLiteral(
        "El tronco y el cuello no se proponen hasta que confirme o mueva la cadera y el hombro "
        "propuestos.")))
        << held.note.toStdString();

    // The hip confirmed from the list of points: one step; the shoulder still
    // holds the answers back.
    auto* points = child<QListWidget>("Points");
    auto* confirm = child<QPushButton>("ConfirmPoint");
    const int steps = window->document()->undoStack()->count();
    points->setCurrentRow(int(Joint::Hip));
    ASSERT_TRUE(confirm->isVisible() && confirm->isEnabled());
    click(confirm);
    EXPECT_EQ(window->document()->undoStack()->count(), steps + 1);
    EXPECT_EQ(window->document()->undoStack()->undoText(), QStringLiteral("confirmar la cadera"));
    EXPECT_EQ(window->measurement().posture.origin(Joint::Hip),
              kintora::posture::Origin::Confirmed);
    EXPECT_FALSE(confirm->isEnabled());  // nothing left to confirm on the hip
    EXPECT_FALSE(unchecked->text().contains(QStringLiteral("cadera,")));
    EXPECT_FALSE(offeredAnswers().has(Question::Trunk));

    // The shoulder moved a pixel by a key: the trunk and the neck are proposed,
    // the trunk's row naming no unchecked joint, the neck's its ear.
    // Keys go to the window again once the dialog has gone.
    const auto backToTheWindow = [this] {
        window->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(window.get()));
        window->canvas()->setFocus();
    };
    points->setCurrentRow(int(Joint::Shoulder));
    backToTheWindow();
    const Point shoulder = *window->measurement().posture[Joint::Shoulder];
    press(Qt::Key_Left);
    EXPECT_EQ(window->measurement().posture[Joint::Shoulder]->x, shoulder.x - 1)
        << window->canvas()->selected();
    EXPECT_EQ(window->measurement().posture.origin(Joint::Shoulder),
              kintora::posture::Origin::Moved);
    const Offered checked = offeredAnswers();
    ASSERT_TRUE(checked.has(Question::Trunk));
    ASSERT_TRUE(checked.has(Question::Neck));
    EXPECT_FALSE(checked.rowNote(Question::Trunk).contains(QStringLiteral("sin comprobar")));
    EXPECT_TRUE(checked.rowNote(Question::Neck).endsWith(QStringLiteral("sin comprobar: oreja")))
        << checked.rowNote(Question::Neck).toStdString();
    EXPECT_FALSE(checked.note.contains(QStringLiteral("El tronco y el cuello")));

    // Undo: the move, then the confirmation; the trunk is held back again.
    backToTheWindow();
    press(Qt::Key_Z, Qt::ControlModifier);
    EXPECT_TRUE(kintora::posture::unchecked(window->measurement().posture, Joint::Shoulder));
    EXPECT_FALSE(offeredAnswers().has(Question::Trunk));
    backToTheWindow();
    press(Qt::Key_Z, Qt::ControlModifier);
    EXPECT_TRUE(kintora::posture::unchecked(window->measurement().posture, Joint::Hip));
    EXPECT_EQ(window->document()->undoStack()->index(), steps);
    EXPECT_EQ(answersAccepted, 0);
    kintora::setModuleFolder({});
}

// Saved and opened again, a record says which points were never checked,
// without any proposal to go by; answers accepted from the photo are marked
// with their angles.
TEST_F(PointProposalTest, AReopenedRecordListsThePointsNeverChecked) {
    using kintora::posture::Question;
    ASSERT_TRUE(window->openPhoto(photoPath));
    proposeAndWait();
    // Every point checked but the knee and the wrist.
    click(child<QPushButton>("ConfirmAll"));
    press(Qt::Key_Z, Qt::ControlModifier);
    auto* points = child<QListWidget>("Points");
    for (Joint j : {Joint::Shoulder, Joint::Elbow, Joint::Knuckles, Joint::Hip, Joint::Ear,
                    Joint::OtherShoulder, Joint::OtherHip}) {
        points->setCurrentRow(int(j));
        click(child<QPushButton>("ConfirmPoint"));
    }
    EXPECT_EQ(child<QLabel>("Unchecked")->text(), QStringLiteral("sin comprobar: muñeca, rodilla"));

    // The answers accepted from the photo: all of them.
    kintora::test::ModalDriver driver(
        {{[] { return QApplication::activeModalWidget(); },
          [] {
              auto* dialog =
                  qobject_cast<kintora::ProposalDialog*>(QApplication::activeModalWidget());
              ASSERT_NE(dialog, nullptr);
              click(dialog->findChild<QPushButton*>(QStringLiteral("TickAll")));
              click(dialog->findChild<QPushButton*>(QStringLiteral("Accept")));
          }}});
    click(child<QPushButton>("Propose"));
    ASSERT_TRUE(driver.finished());
    const auto marks = window->document()->fromPhoto();
    const auto angles = kintora::posture::measure(window->measurement().posture);
    ASSERT_TRUE(marks.count(Question::Trunk) && angles.trunkFlexion);
    EXPECT_NEAR(marks.at(Question::Trunk), *angles.trunkFlexion, 0.05);

    window->document()->setFaceBlur(kintora::record::FaceBlur::Declined);
    const QString file = dir.filePath(QStringLiteral("propuesta.rula"));
    ASSERT_TRUE(window->document()->save(file).isEmpty());
    window->document()->startNew();
    EXPECT_FALSE(child<QLabel>("Unchecked")->isVisible());
    ASSERT_TRUE(window->document()->open(file).isEmpty());
    EXPECT_FALSE(window->flaggedJoints().any());  // no proposal to go by
    auto* unchecked = child<QLabel>("Unchecked");
    EXPECT_TRUE(unchecked->isVisible());
    EXPECT_EQ(unchecked->text(), QStringLiteral("sin comprobar: muñeca, rodilla"));
    EXPECT_EQ(window->document()->fromPhoto(), marks);
    EXPECT_EQ(window->measurement().posture.origin(Joint::Elbow),
              kintora::posture::Origin::Confirmed);
}

// The real module on a photo of two people: the window says it chose one, and a
// click on the other person brings their joints.
TEST_F(PointProposalTest, TheRealModelOnTwoPeopleTakesTheOnePointedAt) {
    kintora::setModuleFolder(KINTORA_MODULE_FOLDER);
    window->pointProposal()->setProposeFunction({});
    ASSERT_TRUE(window->openPhoto(QStringLiteral(KINTORA_BASKETBALL_PHOTO)));
    click(proposeButton());
    ASSERT_TRUE(waitFor([this] { return !busy(); }, 60000));
    ASSERT_TRUE(allPlaced()) << note().toStdString();
    EXPECT_TRUE(note().contains(QStringLiteral("Hay varias personas en la foto")))
        << note().toStdString();
    auto* choose = child<QPushButton>("ChoosePerson");
    ASSERT_TRUE(choose->isVisible());
    // The man stands left of x = 170, the other person right of x = 440; a click
    // on the other one's shirt.
    click(choose);
    clickPhoto({580, 300});
    ASSERT_TRUE(waitFor([this] { return !busy(); }, 60000));
    ASSERT_TRUE(allPlaced()) << note().toStdString();
    const auto& p = window->measurement().posture;
    for (Joint j : {Joint::Shoulder, Joint::OtherShoulder, Joint::Ear, Joint::Hip})
        EXPECT_GT(p[j]->x, 320) << int(j);
    EXPECT_EQ(answersAccepted, 0);
    kintora::setModuleFolder({});
}

// Mirrored, the man over the camera faces left and shows his left side: under
// the right view every flexion would read as extension. The window says so,
// proposes no flexion, and switches to the left view in one click.
TEST_F(PointProposalTest, TheRealModelOnAMirroredBodyOffersTheViewItFacesAndHoldsTheFlexions) {
    using kintora::posture::Question;
    using kintora::posture::View;
    proposeWithTheModel(QImage(QStringLiteral(KINTORA_CAMERA_PHOTO)).mirrored(true, false));
    EXPECT_TRUE(note().contains(QStringLiteral("lado izquierdo"))) << note().toStdString();
    ASSERT_EQ(window->measurement().posture.view, View::RightLateral);
    auto* check = child<QLabel>("ViewCheck");
    auto* switchView = child<QPushButton>("SwitchView");
    ASSERT_TRUE(check->isVisible());
    EXPECT_EQ(check->text(),
              QStringLiteral("La persona mira hacia la izquierda: la vista elegida, «Lateral "
                             "derecho», no corresponde. Hasta que cambie la vista o confirme la "
                             "elegida, no se proponen las respuestas que dependen de ella."));
    ASSERT_TRUE(switchView->isVisible());
    EXPECT_EQ(switchView->accessibleName(), QStringLiteral("Cambiar a «Lateral izquierdo»"));
    // Its whole text shows at the window's own size.
    EXPECT_GE(switchView->width(), switchView->sizeHint().width());

    const Offered held = offeredAnswers();
    for (Question q : {Question::UpperArm, Question::Neck, Question::Trunk})
        EXPECT_FALSE(held.has(q)) << int(q);
    EXPECT_TRUE(held.has(Question::LowerArm));
    EXPECT_TRUE(held.note.contains(QStringLiteral("no se proponen"))) << held.note.toStdString();

    const int steps = window->document()->undoStack()->count();
    click(switchView);
    EXPECT_EQ(window->measurement().posture.view, View::LeftLateral);
    EXPECT_EQ(window->document()->undoStack()->count(), steps + 1);
    EXPECT_FALSE(check->isVisible());
    EXPECT_FALSE(switchView->isVisible());
    // Seen from his left, the neck and the trunk bend forward.
    const auto angles = kintora::posture::measure(window->measurement().posture);
    ASSERT_TRUE(angles.neckFlexion && angles.trunkFlexion);
    EXPECT_GT(*angles.neckFlexion, 20);
    EXPECT_GT(*angles.trunkFlexion, 0);
    // The points checked, the trunk and the neck are proposed as well.
    click(child<QPushButton>("ConfirmAll"));
    const Offered switched = offeredAnswers();
    for (Question q : {Question::UpperArm, Question::Neck, Question::Trunk})
        EXPECT_TRUE(switched.has(q)) << int(q);
    EXPECT_NE(switched.option(Question::Neck), kintora::record::optionText(Question::Neck, 4));
    EXPECT_EQ(switched.option(Question::Neck), kintora::record::optionText(Question::Neck, 3));
    EXPECT_TRUE(switched.note.isEmpty());
    EXPECT_EQ(answersAccepted, 0);
    kintora::setModuleFolder({});
}

// The man facing the camera under the default right view: the window says he
// is seen from the front and proposes no flexion until the view is confirmed.
TEST_F(PointProposalTest, TheRealModelOnAFrontalBodyUnderASideViewWarnsAndHoldsTheFlexions) {
    using kintora::posture::Question;
    using kintora::posture::View;
    proposeWithTheModel(QImage(QStringLiteral(KINTORA_BASKETBALL_PHOTO)));
    ASSERT_EQ(window->measurement().posture.view, View::RightLateral);
    auto* check = child<QLabel>("ViewCheck");
    ASSERT_TRUE(check->isVisible());
    EXPECT_TRUE(check->text().startsWith(QStringLiteral(
        "La persona se ve de frente: la vista elegida, «Lateral derecho», no corresponde.")))
        << check->text().toStdString();
    EXPECT_EQ(child<QPushButton>("SwitchView")->accessibleName(),
              QStringLiteral("Cambiar a «Frontal»"));
    const Offered held = offeredAnswers();
    for (Question q : {Question::UpperArm, Question::Wrist, Question::Neck, Question::Trunk})
        EXPECT_FALSE(held.has(q)) << int(q);

    // Confirmed, the chosen view's flexions are proposed (once the points are
    // checked too).
    click(child<QPushButton>("ConfirmView"));
    click(child<QPushButton>("ConfirmAll"));
    EXPECT_FALSE(check->isVisible());
    EXPECT_EQ(window->measurement().posture.view, View::RightLateral);
    const Offered confirmed = offeredAnswers();
    EXPECT_TRUE(confirmed.has(Question::Trunk));
    EXPECT_TRUE(confirmed.has(Question::Neck));

    // Proposed again, the view is offered again; taken, the upper arm is
    // answered from its abduction and nothing from a flexion.
    proposeAndWait();
    ASSERT_TRUE(check->isVisible());
    click(child<QPushButton>("SwitchView"));
    ASSERT_EQ(window->measurement().posture.view, View::Frontal);
    EXPECT_FALSE(check->isVisible());
    const Offered frontal = offeredAnswers();
    EXPECT_TRUE(frontal.has(Question::UpperArm));
    for (Question q : {Question::Wrist, Question::Neck, Question::Trunk})
        EXPECT_FALSE(frontal.has(q)) << int(q);
    EXPECT_TRUE(frontal.note.contains(QStringLiteral("no medible en una vista frontal")))
        << frontal.note.toStdString();
    kintora::setModuleFolder({});
}

}  // namespace
