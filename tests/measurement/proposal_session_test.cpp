// "Proponer puntos" as a session, without any window: a measurement of the test's
// own, a model of the test's making, and the session's state, flags and notes
// read as the window would show them.
#include "measurement/proposal_session.h"

#include <gtest/gtest.h>

#include <QTest>
#include <functional>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "core/module_loader.h"
#include "measurement/point_proposal.h"
#include "tests/measurement/fake_pose_model.h"
#include "tests/measurement/photo_fixture.h"
#include "tests/support/input.h"

using kintora::ProposalSession;
using kintora::posture::Joint;
using kintora::posture::Point;
using kintora::record::PhotoState;
using kintora::test::FakeModel;
using kintora::test::figureResult;
using kintora::test::waitFor;
namespace pose = kintora::pose;
using State = ProposalSession::State;

namespace {

constexpr int kDeadline = 30000;

const QString kFlagsNote = QStringLiteral(
    "Los puntos marcados con un círculo rojo discontinuo se ven poco: muévalos a su sitio o "
    "confírmelos.");

struct ProposalSessionTest : ::testing::Test {
    void SetUp() override {
        measurement.photo = kintora::test::stickFigurePhoto();
        session = std::make_unique<ProposalSession>(&measurement);
        session->setSide(pose::Side::Right);
        session->runner()->setProposeFunction(
            [f = fake](const pose::Request& r) { return (*f)(r); });
        // The one who edits the measurement takes the points proposed.
        QObject::connect(session.get(), &ProposalSession::pointsProposed,
                         [this](const PhotoState& after) {
                             measurement = after;
                             ++placed;
                         });
        QObject::connect(session.get(), &ProposalSession::changed, [this] { ++changes; });
    }
    void TearDown() override {
        fake->hold = false;
        session.reset();
    }
    // Starts a search (along `axis`, for `person`) and waits for it to end.
    void searchAndWait(std::optional<pose::Axis> axis = std::nullopt,
                       std::optional<pose::Point> person = std::nullopt) {
        session->start(axis, person);
        ASSERT_TRUE(session->searching() || !measurement.hasPhoto());
        ASSERT_TRUE(waitFor([this] { return !session->searching(); }, kDeadline))
            << "the search never ended";
    }
    bool flagged(Joint j) const { return session->flagged().test(std::size_t(j)); }

    PhotoState measurement;
    std::shared_ptr<FakeModel> fake = std::make_shared<FakeModel>();
    std::unique_ptr<ProposalSession> session;
    int placed = 0;
    int changes = 0;
};

// A joint is flagged when the model hardly sees it (below 0.5) or puts it beyond
// the photo, and stays flagged while it is where the model put it.
TEST_F(ProposalSessionTest, JointsAreFlaggedFromTheirVisibilityAndTheEdgeUntilMovedOrConfirmed) {
    struct Case {
        double visibility;
        pose::Point at;
        Point placedAt;
        bool flagged;
    };
    const Case cases[] = {
        {0.0, {440, 300}, {440, 300}, true},  {0.49, {440, 300}, {440, 300}, true},
        {0.5, {440, 300}, {440, 300}, false}, {0.9, {440, 300}, {440, 300}, false},
        {0.9, {900, 650}, {799, 599}, true},  {0.9, {-3, 300}, {0, 300}, true},
        {0.9, {799, 599}, {799, 599}, false},
    };
    // The wrist, which the body's proportions leave alone (an elbow that far
    // would make the torso too short for the upper arm).
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.visibility << " at " << c.at.x << ", " << c.at.y);
        fake->answer = [c](const pose::Request&) {
            pose::Result r = figureResult();
            r.joints[pose::RightWrist] = {c.at, c.visibility};
            r.joints[pose::RightElbow].visibility = 0.9;
            r.joints[pose::RightKnee].visibility = 0.9;
            return r;
        };
        searchAndWait();
        EXPECT_EQ(measurement.posture[Joint::Wrist], c.placedAt);
        EXPECT_EQ(session->flagged().count(), c.flagged ? 1u : 0u);
        EXPECT_EQ(flagged(Joint::Wrist), c.flagged);
        EXPECT_EQ(session->notes().contains(kFlagsNote), c.flagged);
        EXPECT_EQ(session->state(), State::Idle);
    }

    // The figure's own answer: the elbow (0.2) and the knee (0.49).
    fake->answer = [](const pose::Request&) { return figureResult(); };
    searchAndWait();
    ASSERT_TRUE(flagged(Joint::Elbow) && flagged(Joint::Knee));
    ASSERT_EQ(session->flagged().count(), 2u);
    // A point confirmed (its origin no longer "proposed", as the document's
    // command leaves it) clears its own flag only; a joint not flagged
    // confirmed changes nothing.
    using kintora::posture::Origin;
    measurement.posture.setOrigin(Joint::Wrist, Origin::Confirmed);
    EXPECT_EQ(session->flagged().count(), 2u);
    measurement.posture.setOrigin(Joint::Elbow, Origin::Confirmed);
    EXPECT_FALSE(flagged(Joint::Elbow));
    EXPECT_TRUE(flagged(Joint::Knee));
    // Moved, the knee is no longer flagged; back where the model put it (Undo),
    // it is again.
    const Point knee = *measurement.posture[Joint::Knee];
    measurement.posture[Joint::Knee] = Point{knee.x, knee.y - 1};
    EXPECT_FALSE(session->flagged().any());
    measurement.posture[Joint::Knee] = knee;
    EXPECT_TRUE(flagged(Joint::Knee));
    measurement.posture.setOrigin(Joint::Knee, Origin::Confirmed);
    EXPECT_FALSE(session->flagged().any());
}

// The body's proportions flag a joint the model sees well: a hip too near its
// shoulder for the upper arm; and only while the point is unchecked.
TEST_F(ProposalSessionTest, AHipTooNearItsShoulderForTheArmIsFlagged) {
    fake->answer = [](const pose::Request&) {
        pose::Result r = figureResult();
        r.joints[pose::RightElbow] = {{400, 480}, 0.9};  // an upper arm of 280, a torso of 201
        r.joints[pose::RightKnee].visibility = 0.9;
        return r;
    };
    searchAndWait();
    EXPECT_TRUE(flagged(Joint::Hip));
    EXPECT_EQ(session->flagged().count(), 1u);
    // Said so, not that it is hardly seen.
    EXPECT_FALSE(session->notes().contains(kFlagsNote));
    EXPECT_TRUE(session->notes().contains(QStringLiteral(
        "Las proporciones del cuerpo hacen dudar de los puntos marcados con un círculo rojo "
        "discontinuo (un tronco más corto de lo que permite el brazo, un muslo hacia un lado en "
        "una persona de pie): muévalos a su sitio o confírmelos.")))
        << session->notes().join(u'\n').toStdString();
    EXPECT_EQ(measurement.posture.origin(Joint::Hip), kintora::posture::Origin::Proposed);
    measurement.posture = kintora::posture::confirmed(measurement.posture, Joint::Hip);
    EXPECT_FALSE(session->flagged().any());
}

// The search's notes, each case from its own start: the side the model sees
// better when none was said, several people, a trunk far from upright (which
// waits for the hips' click).
TEST_F(ProposalSessionTest, NotesSayTheSideTakenSeveralPeopleAndATiltedTrunk) {
    const QString leftSide = QStringLiteral(
        "El lado evaluado no está indicado: se han propuesto los puntos del lado izquierdo, el que "
        "mejor se ve.");
    const QString rightSide = QStringLiteral(
        "El lado evaluado no está indicado: se han propuesto los puntos del lado derecho, el que "
        "mejor se ve.");
    const QString several = QStringLiteral(
        "Hay varias personas en la foto: se han propuesto los puntos de una. Si no es el "
        "trabajador, pulse «Elegir persona» y haga clic en él.");
    const QString tilted = QStringLiteral(
        "El tronco propuesto está muy inclinado y los puntos pueden estar mal. Para buscar de "
        "nuevo "
        "a lo largo del cuerpo, haga clic en el centro de las caderas y después en el de los "
        "hombros (Esc para dejar los puntos así).");
    // The figure's left side better seen than its right.
    auto leftSeen = [] {
        pose::Result r = figureResult();
        for (int j :
             {pose::LeftShoulder, pose::LeftElbow, pose::LeftWrist, pose::LeftHip, pose::LeftEar})
            r.joints[std::size_t(j)].visibility = 1;
        for (int j : {pose::RightShoulder, pose::RightElbow, pose::RightWrist, pose::RightHip,
                      pose::RightEar})
            r.joints[std::size_t(j)].visibility = 0.1;
        return r;
    };
    auto twoPeople = [] {
        pose::Result r = figureResult();
        r.bodies = {{380, 400}, {700, 420}};
        return r;
    };
    struct Case {
        const char* name;
        std::optional<pose::Side> side;
        std::function<pose::Result()> answer;
        QStringList notes;
        bool severalPeople;
        State state;
    };
    const Case cases[] = {
        {"side said", pose::Side::Right, figureResult, {kFlagsNote}, false, State::Idle},
        {"right seen better",
         std::nullopt,
         figureResult,
         {rightSide, kFlagsNote},
         false,
         State::Idle},
        {"left seen better", std::nullopt, leftSeen, {leftSide, kFlagsNote}, false, State::Idle},
        {"two people", pose::Side::Right, twoPeople, {several, kFlagsNote}, true, State::Idle},
        {"lying",
         pose::Side::Right,
         kintora::test::lyingResult,
         {tilted, kFlagsNote},
         false,
         State::HipCentre},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        session->forget();
        measurement = PhotoState{};
        measurement.photo = kintora::test::stickFigurePhoto();
        session->followPhoto();
        session->setSide(c.side);
        fake->answer = [answer = c.answer](const pose::Request&) { return answer(); };
        searchAndWait();
        EXPECT_EQ(session->notes(), c.notes);
        EXPECT_EQ(session->severalPeople(), c.severalPeople);
        EXPECT_EQ(session->state(), c.state);
        EXPECT_TRUE(measurement.posture[Joint::Shoulder]);
    }
    // The worker among several: a click on them searches for the body there.
    session->setSide(pose::Side::Right);
    fake->answer = [twoPeople](const pose::Request&) { return twoPeople(); };
    searchAndWait();
    ASSERT_TRUE(session->waitForClick(State::Person));
    EXPECT_EQ(session->prompt(), QStringLiteral("Haga clic en el trabajador"));
    ASSERT_TRUE(session->click({700, 420}));
    ASSERT_TRUE(waitFor([this] { return !session->searching(); }, kDeadline));
    const auto person = fake->last().person;
    ASSERT_TRUE(person);
    EXPECT_EQ(person->x, 700);
    EXPECT_EQ(person->y, 420);
    EXPECT_FALSE(fake->last().axis);
}

// No body: two clicks, the hips' centre and the shoulders', give the axis searched
// along; nothing there either says so, and Escape leaves the clicks.
TEST_F(ProposalSessionTest, NoBodyWaitsForTheHipsAndShouldersAndSearchesAlongThem) {
    fake->answer = [](const pose::Request&) {
        pose::Result r;
        r.error = pose::Error::NoBody;
        return r;
    };
    searchAndWait();
    EXPECT_EQ(placed, 0);
    EXPECT_EQ(session->state(), State::HipCentre);
    EXPECT_TRUE(session->awaitingClick());
    EXPECT_EQ(session->prompt(), QStringLiteral("Haga clic en el centro de las caderas"));
    EXPECT_EQ(session->notes(),
              QStringList{QStringLiteral(
                  "No se ha encontrado a nadie en la foto. Si hay alguien (tumbado o muy "
                  "inclinado, por ejemplo), haga clic en el centro de sus caderas y después en el "
                  "de sus hombros para buscarlo a lo largo de esa línea (Esc para dejarlo).")});

    session->escape();
    EXPECT_EQ(session->state(), State::Idle);
    EXPECT_TRUE(session->prompt().isEmpty());
    EXPECT_FALSE(session->click({10, 10}));  // left for placing a joint
    EXPECT_EQ(fake->count(), 1u);

    searchAndWait();
    ASSERT_TRUE(session->click({380, 400}));
    EXPECT_EQ(session->state(), State::ShoulderCentre);
    EXPECT_EQ(session->prompt(), QStringLiteral("Haga clic en el centro de los hombros"));
    ASSERT_TRUE(session->click({400, 200}));
    EXPECT_EQ(session->state(), State::Searching);
    EXPECT_EQ(session->prompt(), QStringLiteral("Buscando las articulaciones..."));
    EXPECT_TRUE(session->notes().isEmpty());
    ASSERT_TRUE(waitFor([this] { return !session->searching(); }, kDeadline));
    ASSERT_EQ(fake->count(), 3u);
    const auto axis = fake->last().axis;
    ASSERT_TRUE(axis);
    EXPECT_EQ(axis->hipCentre.x, 380);
    EXPECT_EQ(axis->hipCentre.y, 400);
    EXPECT_EQ(axis->shoulderCentre.x, 400);
    EXPECT_EQ(axis->shoulderCentre.y, 200);
    EXPECT_EQ(session->state(), State::Idle);
    EXPECT_EQ(session->notes(),
              QStringList{QStringLiteral("Tampoco así se ha encontrado a nadie en la foto. Coloque "
                                         "los puntos a mano.")});

    // Found along the axis: the points placed, and no tilted trunk offered again.
    fake->answer = [](const pose::Request&) { return kintora::test::lyingResult(); };
    searchAndWait(pose::Axis{{380, 400}, {400, 200}});
    EXPECT_EQ(placed, 1);
    EXPECT_EQ(session->state(), State::Idle);
    EXPECT_EQ(session->notes(), QStringList{kFlagsNote});
}

// Why the proposal is not available, with the details on a line of their own;
// nothing is placed.
TEST_F(ProposalSessionTest, NotAvailableSaysWhy) {
    using Kind = kintora::ModuleError::Kind;
    struct Case {
        const char* name;
        std::function<pose::Result()> answer;
        const char* note;
    };
    auto failing = [](pose::Error error) {
        return [error] {
            pose::Result r;
            r.error = error;
            r.message = "details";
            return r;
        };
    };
    const Case cases[] = {
        {"no module",
         []() -> pose::Result { throw kintora::ModuleError(Kind::Missing, "details"); },
         "no se encuentra el módulo del modelo de postura"},
        {"module refused",
         []() -> pose::Result { throw kintora::ModuleError(Kind::Unloadable, "details"); },
         "el módulo del modelo de postura no se puede cargar"},
        {"failure", []() -> pose::Result { throw std::runtime_error("details"); },
         "la búsqueda ha fallado"},
        {"no model", failing(pose::Error::ModelMissing), "no se encuentra el modelo de postura"},
        {"bad model", failing(pose::Error::ModelUnreadable),
         "el modelo de postura no se puede leer"},
        {"bad photo", failing(pose::Error::BadPhoto), "la foto no se puede analizar"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        fake->answer = [answer = c.answer](const pose::Request&) { return answer(); };
        searchAndWait();
        EXPECT_EQ(session->notes(),
                  QStringList{QStringLiteral("La propuesta de puntos no está disponible: ") +
                              QString::fromUtf8(c.note) +
                              QStringLiteral(". Los puntos se pueden colocar a mano.\n(details)")});
        EXPECT_EQ(session->state(), State::Idle);
        EXPECT_EQ(placed, 0);
        EXPECT_FALSE(measurement.posture[Joint::Shoulder]);
    }
}

// A search is for the photo it was asked on: a new photo stops it and forgets
// what the last one left, and an answer for a photo no longer shown is dropped.
TEST_F(ProposalSessionTest, ANewPhotoStopsTheSearchAndForgetsAndAStaleAnswerIsDropped) {
    searchAndWait();
    ASSERT_TRUE(session->flagged().any());
    ASSERT_FALSE(session->notes().isEmpty());

    fake->hold = true;
    session->start();
    ASSERT_TRUE(waitFor([this] { return fake->count() == 2; }, kDeadline));
    EXPECT_EQ(session->state(), State::Searching);
    // The same photo again (a point moved, Undo on it) changes nothing.
    session->followPhoto();
    EXPECT_TRUE(session->searching());
    // Another photo.
    PhotoState other;
    other.photo = kintora::test::stickFigurePhoto();
    measurement = other;
    session->followPhoto();
    EXPECT_FALSE(session->searching());
    EXPECT_EQ(session->state(), State::Idle);
    EXPECT_TRUE(session->notes().isEmpty());
    EXPECT_FALSE(session->flagged().any());
    ASSERT_TRUE(waitFor([this] { return fake->sawCancel == 1; }, kDeadline));

    // An answer for a photo replaced while it was on its way (a model that
    // ignores its cancel flag) is dropped: nothing placed, nothing said.
    fake->ignoreCancel = true;
    const int placedBefore = placed;
    session->start();
    ASSERT_TRUE(waitFor([this] { return fake->count() == 3; }, kDeadline));
    measurement.photo = kintora::test::stickFigurePhoto();
    fake->hold = false;
    ASSERT_TRUE(waitFor([this] { return !session->searching(); }, kDeadline));
    EXPECT_EQ(placed, placedBefore);
    EXPECT_FALSE(measurement.posture[Joint::Shoulder]);
    EXPECT_TRUE(session->notes().isEmpty());
    EXPECT_FALSE(session->flagged().any());
}

// Closing stops the search and the clicks waited for, and keeps the flags and
// notes; forgetting (a new measurement) drops them too; nothing waits for a click
// without a photo.
TEST_F(ProposalSessionTest, ClosingStopsTheSearchAndForgettingDropsEverything) {
    fake->answer = [](const pose::Request&) {
        pose::Result r = figureResult();
        r.bodies = {{380, 400}, {700, 420}};
        return r;
    };
    searchAndWait();
    ASSERT_TRUE(session->waitForClick(State::Person));
    session->close();
    EXPECT_EQ(session->state(), State::Idle);
    EXPECT_EQ(session->flagged().count(), 2u);
    EXPECT_EQ(session->notes().size(), 2);
    EXPECT_TRUE(session->severalPeople());

    fake->hold = true;
    session->start();
    ASSERT_TRUE(waitFor([this] { return fake->count() == 2; }, kDeadline));
    session->close();
    EXPECT_FALSE(session->searching());
    ASSERT_TRUE(waitFor([this] { return fake->sawCancel == 1; }, kDeadline));

    fake->hold = false;
    searchAndWait();
    ASSERT_TRUE(session->waitForClick(State::Person));
    session->forget();
    EXPECT_EQ(session->state(), State::Idle);
    EXPECT_FALSE(session->flagged().any());
    EXPECT_TRUE(session->notes().isEmpty());
    EXPECT_FALSE(session->severalPeople());

    measurement = PhotoState{};
    session->followPhoto();
    const int changesBefore = changes;
    EXPECT_FALSE(session->waitForClick(State::HipCentre));
    EXPECT_FALSE(session->waitForClick(State::Person));
    session->start();
    EXPECT_FALSE(session->searching());
    EXPECT_EQ(changes, changesBefore);
    EXPECT_EQ(fake->count(), 3u);
}

// The body's facing and aspect against the view chosen: the view offered, the
// answers held back until the evaluator switches or confirms, and what drops the
// offer (a new proposal judges again).
TEST_F(ProposalSessionTest, AViewTheBodyContradictsIsOfferedUntilSwitchedConfirmedOrForgotten) {
    using kintora::posture::Question;
    using kintora::posture::View;
    // The figure faces right; mirrored in its head it faces left; with its
    // shoulders apart, both arms seen and the nose between the ears, it faces
    // the camera.
    auto facingLeft = [] {
        pose::Result r = figureResult();
        r.joints[pose::Nose].at = {360, 150};
        return r;
    };
    auto frontal = [] {
        pose::Result r = figureResult();
        r.joints[pose::LeftShoulder] = {{500, 200}, 0.9};
        r.joints[pose::LeftHip] = {{480, 400}, 0.9};
        r.joints[pose::LeftElbow].visibility = 0.9;
        r.joints[pose::LeftWrist].visibility = 0.9;
        r.joints[pose::RightEar].at = {410, 140};
        r.joints[pose::LeftEar].at = {440, 140};
        r.joints[pose::Nose].at = {425, 150};
        return r;
    };
    struct Case {
        const char* name;
        std::function<pose::Result()> body;
        View chosen;
        std::optional<View> offered;
        bool wristHeld;
    };
    const Case cases[] = {
        {"facing right, right view", figureResult, View::RightLateral, std::nullopt, false},
        {"facing left, right view", facingLeft, View::RightLateral, View::LeftLateral, false},
        {"facing left, frontal view", facingLeft, View::Frontal, View::LeftLateral, false},
        {"frontal, right view", frontal, View::RightLateral, View::Frontal, true},
        {"frontal, left view", frontal, View::LeftLateral, View::Frontal, true},
        {"frontal, frontal view", frontal, View::Frontal, std::nullopt, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        measurement.posture.view = c.chosen;
        fake->answer = [&c](const pose::Request&) { return c.body(); };
        searchAndWait();
        ASSERT_TRUE(session->viewJudgement());
        EXPECT_EQ(session->offeredView(), c.offered);
        EXPECT_EQ(measurement.posture.view, c.chosen);  // the view stays the evaluator's
        for (Question q : {Question::UpperArm, Question::Neck, Question::Trunk})
            EXPECT_EQ(session->holdsBack(q), c.offered.has_value());
        EXPECT_EQ(session->holdsBack(Question::Wrist), c.wristHeld);
        EXPECT_FALSE(session->holdsBack(Question::LowerArm));
    }

    // Facing left under the right view, each of these drops the offer.
    measurement.posture.view = View::RightLateral;
    fake->answer = [&](const pose::Request&) { return facingLeft(); };
    const std::function<void()> drops[] = {
        [&] { session->confirmView(); },
        [&] {
            measurement.posture.view = View::Frontal;
            session->followPhoto();
            // Back to the view judged: the evaluator has chosen once.
            measurement.posture.view = View::RightLateral;
            session->followPhoto();
        },
        [&] {
            measurement.photo = kintora::test::stickFigurePhoto();
            session->followPhoto();
        },
        [&] {
            fake->hold = true;
            session->start();
        },
    };
    for (std::size_t i = 0; i < std::size(drops); ++i) {
        SCOPED_TRACE(i);
        searchAndWait();
        ASSERT_EQ(session->offeredView(), View::LeftLateral);
        const int changesBefore = changes;
        drops[i]();
        EXPECT_FALSE(session->offeredView());
        EXPECT_FALSE(session->holdsBack(Question::Neck));
        if (i == 0) {
            EXPECT_EQ(changes, changesBefore + 1);  // confirming is shown
        }
        fake->hold = false;
        ASSERT_TRUE(waitFor([this] { return !session->searching(); }, kDeadline));
    }
    // The search that was started judges its own body again.
    EXPECT_EQ(session->offeredView(), View::LeftLateral);
}

}  // namespace

// A draft's proposal taken again (restore()) is what the search left: the same
// flags, notes, clicks waited for, several people and the view offered, on the
// points as they are, none proposed again.
TEST_F(ProposalSessionTest, ARestoredProposalIsTheOneTheSearchLeftWithoutProposingPointsAgain) {
    using kintora::posture::View;
    struct Case {
        const char* what;
        pose::Result result;
        View view;
        bool several;
        State state;
        std::optional<View> offered;
    };
    pose::Result several = figureResult();
    several.bodies = {{380, 400}, {700, 420}};
    const Case cases[] = {
        {"hardly seen joints", figureResult(), View::RightLateral, false, State::Idle, {}},
        {"several people", several, View::RightLateral, true, State::Idle, {}},
        {"a tilted body",
         kintora::test::lyingResult(),
         View::RightLateral,
         false,
         State::HipCentre,
         {}},
        {"the other view", figureResult(), View::LeftLateral, false, State::Idle,
         View::RightLateral},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        measurement = PhotoState{};
        measurement.photo = kintora::test::stickFigurePhoto();
        measurement.posture.view = c.view;
        session->followPhoto();
        fake->answer = [r = c.result](const pose::Request&) { return r; };
        searchAndWait();
        const int placedBySearch = placed;
        ASSERT_GT(placedBySearch, 0);

        ProposalSession restored(&measurement);
        restored.setSide(pose::Side::Right);
        int proposedAgain = 0;
        QObject::connect(&restored, &ProposalSession::pointsProposed,
                         [&](const PhotoState&) { ++proposedAgain; });
        restored.restore(c.result);
        EXPECT_EQ(proposedAgain, 0);
        EXPECT_FALSE(restored.searching());
        EXPECT_EQ(restored.flagged(), session->flagged());
        EXPECT_TRUE(restored.flagged().any());
        EXPECT_EQ(restored.notes(), session->notes());
        EXPECT_EQ(restored.state(), session->state());
        EXPECT_EQ(restored.severalPeople(), session->severalPeople());
        EXPECT_EQ(restored.offeredView(), session->offeredView());
        EXPECT_EQ(restored.viewJudgement().has_value(), session->viewJudgement().has_value());
        EXPECT_EQ(restored.severalPeople(), c.several);
        EXPECT_EQ(restored.state(), c.state);
        EXPECT_EQ(restored.offeredView(), c.offered);
    }
}
