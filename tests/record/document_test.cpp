// The assessment as a document: the other side, the changes and the modified
// state, their undo and redo, the names a save proposes, the scores; and the
// answers' table that the record file, the other side and the scores read.
#include "record/document.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDate>
#include <QDateTime>
#include <QDir>
#include <QTranslator>
#include <algorithm>
#include <cmath>
#include <filesystem>
#include <functional>
#include <limits>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "core/answer_fields.h"
#include "core/score_tables.h"
#include "record/record_file.h"
#include "tests/record/record_test_support.h"

namespace kintora::record {
namespace {

// A record where every answer is set: each option at its last number, each box
// ticked. Written out member by member, not from the table, so that a member the
// table leaves out shows.
Record everythingSet() {
    Record r;
    r.identification.worker = QStringLiteral("Íñigo Martínez");
    r.identification.date = QDate(2026, 12, 1);
    r.identification.side = Side::Right;
    AssessmentAnswers& a = r.answers;
    a.upperArm = 4;
    a.upperArmRotated = a.upperArmAbducted = a.armSupported = true;
    a.lowerArm = 2;
    a.lowerArmAcrossOrOut = true;
    a.wrist = 3;
    a.wristDeviated = true;
    a.wristTwist = 2;
    a.neck = 4;
    a.neckSideBent = a.neckTwisted = true;
    a.trunk = 4;
    a.trunkTwisted = a.trunkSideBent = true;
    a.legs = 3;
    a.muscleUse = 2;
    a.force = 6;
    return r;
}

// The answers of the upper limb (group A), named apart from the table.
bool isUpperLimb(const std::string& key) {
    static const std::vector<std::string> upperLimb = {
        "upperArm",     "upperArmRotated", "upperArmAbducted",
        "armSupported", "lowerArm",        "lowerArmAcrossOrOut",
        "wrist",        "wristDeviated",   "wristTwist"};
    return std::find(upperLimb.begin(), upperLimb.end(), key) != upperLimb.end();
}

TEST(AnswerFields, CoverEveryAnswerOnceWithItsRangeAndGroup) {
    AssessmentAnswers a = everythingSet().answers;
    for (const AnswerField& f : kAnswerFields) {
        EXPECT_NE(answerValue(a, f), 0) << f.key;  // everythingSet() sets it
        if (f.option) {
            EXPECT_EQ(answerValue(a, f), f.max) << f.key;
        }
        EXPECT_EQ(f.group == Group::A, isUpperLimb(f.key)) << f.key;
        setAnswerValue(a, f, 0);
    }
    // Every member was reached through the table.
    EXPECT_EQ(a, AssessmentAnswers{});
}

// The other side: from a record with every answer set, each answer of group A
// is cleared and each of group B, muscle use and force is kept, whichever it is.
class OtherSide : public ::testing::TestWithParam<AnswerField> {};

TEST_P(OtherSide, ClearsGroupAAndKeepsTheRest) {
    const AnswerField& f = GetParam();
    const Record from = everythingSet();
    const int before = answerValue(from.answers, f);
    ASSERT_NE(before, 0);

    const Record other = otherSide(from);
    EXPECT_EQ(other.identification.side, Side::Left);
    EXPECT_EQ(answerValue(other.answers, f), f.group == Group::A ? 0 : before);

    // The same through the document, whose "Evaluar el otro lado" it is.
    Document document;
    document.setRecord(from, QString(), false);
    document.startOtherSide();
    EXPECT_EQ(document.answers(), other.answers);
    EXPECT_EQ(answerValue(document.answers(), f), f.group == Group::A ? 0 : before);
}

INSTANTIATE_TEST_SUITE_P(EveryAnswer, OtherSide, ::testing::ValuesIn(kAnswerFields),
                         [](const ::testing::TestParamInfo<AnswerField>& info) {
                             return std::string(info.param.key);
                         });

// The other side keeps no origin of the points it drops, nor the marks of the
// answers it clears; group B's answers keep theirs.
TEST(OtherSideOfProposedPoints, DropsTheOriginsAndTheMarksOfTheAnswersItClears) {
    Record r = everythingSet();
    r.photo = test::samplePhoto();
    r.photo->posture.setOrigin(posture::Joint::Hip, posture::Origin::Proposed);
    r.fromPhoto = {{posture::Question::UpperArm, 60.2}, {posture::Question::Trunk, 22.6}};
    const Record other = otherSide(r);
    ASSERT_TRUE(other.photo);
    EXPECT_EQ(other.photo->posture.origins, (std::array<posture::Origin, posture::kJointCount>{}));
    EXPECT_EQ(other.fromPhoto, (FromPhoto{{posture::Question::Trunk, 22.6}}));
    EXPECT_EQ(formatVersionOf(other), 3);
}

TEST(OtherSideOfNoSide, LeavesTheRecordAsItIs) {
    Record r = everythingSet();
    r.identification.side = Side::Unspecified;
    EXPECT_EQ(otherSide(r), r);
    Document document;
    document.setRecord(r, QStringLiteral("/tmp/a.rula"), false);
    int changes = 0;
    QObject::connect(&document, &Document::changed, [&] { ++changes; });
    document.startOtherSide();
    EXPECT_EQ(changes, 0);
    EXPECT_EQ(document.record(), r);
    EXPECT_FALSE(document.isModified());
}

TEST(DocumentOtherSide, IsANewUnsavedRecordUnderTheFilesNameWithTheNewSide) {
    Document document;
    int changes = 0, replaced = 0;
    QObject::connect(&document, &Document::changed, [&] { ++changes; });
    QObject::connect(&document, &Document::replaced, [&] { ++replaced; });
    document.setRecord(everythingSet(), QStringLiteral("/srv/ana-derecho.rula"), false);
    EXPECT_EQ(document.proposedName(), QStringLiteral("ana-derecho"));
    document.startOtherSide();
    EXPECT_EQ(changes, 2);
    EXPECT_EQ(replaced, 2);
    EXPECT_TRUE(document.filePath().isEmpty());
    EXPECT_TRUE(document.isModified());
    EXPECT_EQ(document.proposedName(), QStringLiteral("ana-izquierdo"));
    EXPECT_EQ(document.proposedReportName(), QStringLiteral("ana-izquierdo.pdf"));
    // And back: the side's word is replaced, not added to.
    document.startOtherSide();
    EXPECT_EQ(document.identification().side, Side::Right);
    EXPECT_EQ(document.proposedName(), QStringLiteral("ana-derecho"));
}

// The program's English texts for as long as the object lives, with the
// application object a translator needs while there is none; loaded() is false
// when the build has no English texts.
class EnglishTexts {
public:
    EnglishTexts() {
#ifdef KINTORA_EN_QM
        if (!QCoreApplication::instance()) app_ = std::make_unique<QCoreApplication>(argc_, argv_);
        loaded_ = translator_.load(QStringLiteral(KINTORA_EN_QM)) &&
                  QCoreApplication::installTranslator(&translator_);
#endif
    }
    ~EnglishTexts() {
        if (loaded_) QCoreApplication::removeTranslator(&translator_);
    }
    EnglishTexts(const EnglishTexts&) = delete;
    EnglishTexts& operator=(const EnglishTexts&) = delete;
    bool loaded() const { return loaded_; }

private:
    int argc_ = 1;
    char name_[13] = "record_tests";
    char* argv_[2] = {name_, nullptr};
    std::unique_ptr<QCoreApplication> app_;
    QTranslator translator_;
    bool loaded_ = false;
};

// The names proposed for a report: an unsaved record's carries the worker, as the
// record's own name does, and a name that ends with the side's word in either
// language gets no second one.
struct ReportNameCase {
    const char* name;
    const char* worker;
    Side side;
    const char* path;  // empty: not saved
    bool english;
    const char16_t* report;
};

class ReportName : public ::testing::TestWithParam<ReportNameCase> {};

TEST_P(ReportName, CarriesTheWorkerAndTheSideOnce) {
    const ReportNameCase& c = GetParam();
    std::optional<EnglishTexts> english;
    if (c.english) {
        english.emplace();
        if (!english->loaded()) GTEST_SKIP() << "the English texts are not built";
    }
    Record r;
    r.identification.worker = QString::fromUtf8(c.worker);
    r.identification.date = QDate(2027, 1, 5);
    r.identification.side = c.side;
    Document document;
    document.setRecord(r, QString::fromUtf8(c.path), false);
    EXPECT_EQ(document.proposedReportName(), QString::fromUtf16(c.report));
}

const ReportNameCase kReportNames[] = {
    {"UnsavedWithWorker", "Ana Pérez", Side::Right, "", false,
     u"informe-rula-Ana Pérez-2027-01-05-derecho.pdf"},
    {"UnsavedWithWorkerInEnglish", "Ana Pérez", Side::Left, "", true,
     u"rula-report-Ana Pérez-2027-01-05-left.pdf"},
    {"UnsavedWorkerMadeSafe", " Ana/Pérez: 2 ", Side::Left, "", false,
     u"informe-rula-Ana_Pérez_ 2-2027-01-05-izquierdo.pdf"},
    {"UnsavedWithoutWorker", "  ", Side::Right, "", false, u"informe-rula-2027-01-05-derecho.pdf"},
    {"UnsavedWithoutSide", "Ana", Side::Unspecified, "", false, u"informe-rula-Ana-2027-01-05.pdf"},
    {"SpanishNameInEnglish", "Ana", Side::Right, "/srv/ana-derecho.rula", true, u"ana-derecho.pdf"},
    {"EnglishNameInSpanish", "Ana", Side::Left, "/srv/ana-left.rula", false, u"ana-left.pdf"},
    {"NameWithoutSideInEnglish", "Ana", Side::Right, "/srv/ana.rula", true, u"ana-right.pdf"},
    {"SavedWithoutSide", "Ana", Side::Unspecified, "/srv/ana-derecho.rula", false,
     u"ana-derecho.pdf"},
};

INSTANTIATE_TEST_SUITE_P(Records, ReportName, ::testing::ValuesIn(kReportNames),
                         [](const auto& info) { return std::string(info.param.name); });

// The other side of a record named in Spanish, in the English program: the
// Spanish side's word is replaced, not followed by the English one.
TEST(DocumentOtherSide, ReplacesTheSidesWordOfEitherLanguage) {
    const EnglishTexts english;
    if (!english.loaded()) GTEST_SKIP() << "the English texts are not built";
    Document document;
    document.setRecord(everythingSet(), QStringLiteral("/srv/ana-derecho.rula"), false);
    document.startOtherSide();
    EXPECT_EQ(document.proposedName(), QStringLiteral("ana-left"));
    EXPECT_EQ(document.proposedReportName(), QStringLiteral("ana-left.pdf"));
}

TEST(Document, ChangesMarkItModifiedAndSignalOnlyWhenSomethingChanges) {
    Document document;
    int changes = 0;
    QObject::connect(&document, &Document::changed, [&] { ++changes; });
    EXPECT_FALSE(document.isModified());
    EXPECT_EQ(document.identification().date, QDate::currentDate());

    document.setAnswers(AssessmentAnswers{});
    document.setIdentification(document.identification());
    EXPECT_EQ(changes, 0);

    const AnswerField& armSupported = kAnswerFields[3];
    ASSERT_STREQ(armSupported.key, "armSupported");
    document.setAnswer(armSupported, 1);
    EXPECT_EQ(changes, 1);
    EXPECT_TRUE(document.answers().armSupported);
    EXPECT_TRUE(document.isModified());
    // Cleared again: an unsaved record with nothing in it holds nothing to save.
    document.setAnswer(armSupported, 0);
    EXPECT_EQ(changes, 2);
    EXPECT_FALSE(document.isModified());

    Identification id = document.identification();
    id.worker = QStringLiteral("Ana/Pérez");
    document.setIdentification(id);
    EXPECT_EQ(changes, 3);
    EXPECT_TRUE(document.isModified());
    EXPECT_EQ(
        document.proposedName(),
        QStringLiteral("Ana_Pérez-") + QDate::currentDate().toString(QStringLiteral("yyyy-MM-dd")));

    document.markSaved(QStringLiteral("/srv/evaluaciones/../ana.rula"));
    EXPECT_EQ(changes, 4);
    EXPECT_FALSE(document.isModified());
    EXPECT_EQ(document.filePath(), QStringLiteral("/srv/ana.rula"));
    EXPECT_EQ(document.proposedName(), QStringLiteral("ana"));

    // "Nueva" keeps the evaluator and nothing else.
    id.evaluator = QStringLiteral("Luis");
    document.setIdentification(id);
    document.startNew();
    EXPECT_TRUE(document.filePath().isEmpty());
    EXPECT_FALSE(document.isModified());
    EXPECT_EQ(document.identification().evaluator, QStringLiteral("Luis"));
    EXPECT_TRUE(document.identification().worker.isEmpty());
    EXPECT_EQ(document.answers(), AssessmentAnswers{});
    EXPECT_EQ(document.proposedReportName(),
              QStringLiteral("informe-rula-") +
                  QDate::currentDate().toString(QStringLiteral("yyyy-MM-dd")) +
                  QStringLiteral(".pdf"));
}

// The photo's operations: each change marks the record modified and says so once;
// a change that changes nothing says nothing; the points need a photo.
TEST(Document, PhotoChangesMarkItModifiedAndSignal) {
    Document document;
    int changes = 0;
    QObject::connect(&document, &Document::changed, [&] { ++changes; });
    posture::Posture moved;
    moved[posture::Joint::Elbow] = posture::Point{3, 4};
    document.setPosture(moved);  // no photo: nothing to place points on
    EXPECT_FALSE(document.photo());
    EXPECT_EQ(changes, 0);
    EXPECT_FALSE(document.isModified());

    const Photo photo = test::samplePhoto();
    document.setPhoto(photo);
    EXPECT_EQ(changes, 1);
    EXPECT_TRUE(document.isModified());  // a photo alone is worth saving
    document.setPhoto(photo);
    EXPECT_EQ(changes, 1);

    document.markSaved(QDir::temp().filePath(QStringLiteral("foto.rula")));
    changes = 0;
    document.setPosture(moved);
    EXPECT_EQ(changes, 1);
    EXPECT_TRUE(document.isModified());
    EXPECT_EQ(document.photo()->posture, moved);
    EXPECT_EQ(document.photo()->jpeg, photo.jpeg);  // the pixels as they were
    document.setPosture(moved);
    EXPECT_EQ(changes, 1);

    document.markSaved(document.filePath());
    changes = 0;
    document.clearPhoto();
    EXPECT_EQ(changes, 1);
    EXPECT_FALSE(document.photo());
    EXPECT_TRUE(document.isModified());
    document.clearPhoto();
    EXPECT_EQ(changes, 1);
}

// What the record file cannot hold never reaches it, so that a saved record opens:
// a point dragged off the photo stops at its edge, a point that is no number and
// a face ellipse off the photo are dropped.
TEST(Document, KeepsThePhotosPointsOnThePhoto) {
    Document document;
    Photo photo = test::samplePhoto();  // 16 x 12
    photo.posture[posture::Joint::Elbow] = posture::Point{20, -3};
    photo.blur = QRectF(40, 40, 5, 5);
    document.setPhoto(photo);
    EXPECT_EQ(document.photo()->posture[posture::Joint::Elbow], (posture::Point{16, 0}));
    EXPECT_FALSE(document.photo()->blur);
    posture::Posture p = document.photo()->posture;
    p[posture::Joint::Wrist] = posture::Point{std::nan(""), 3};
    p.vertical = posture::VerticalReference{{1, 1}, {1, std::numeric_limits<double>::infinity()}};
    document.setPosture(p);
    EXPECT_FALSE(document.photo()->posture[posture::Joint::Wrist]);
    EXPECT_FALSE(document.photo()->posture.vertical);
    Record saved = document.record();
    EXPECT_EQ(fromJson(toJson(saved, std::nullopt)), saved);
}

// The other side is of the same photo: its pixels, view, vertical reference and
// face ellipse stay, the points placed (the side assessed before) go; a new
// record has no photo.
TEST(Document, TheOtherSideKeepsThePhotoWithoutItsPointsAndANewRecordHasNone) {
    Document document;
    Record r = everythingSet();
    r.photo = test::samplePhoto();
    r.photo->posture.vertical = posture::VerticalReference{{3, 11}, {4, 1}};
    r.photo->faceBlurred = false;
    document.setRecord(r, QString(), false);
    document.startOtherSide();
    ASSERT_TRUE(document.photo());
    const Photo& kept = *document.photo();
    EXPECT_EQ(kept.jpeg, r.photo->jpeg);
    EXPECT_EQ(kept.size, r.photo->size);
    EXPECT_EQ(kept.posture.view, posture::View::RightLateral);
    EXPECT_EQ(kept.posture.vertical, r.photo->posture.vertical);
    EXPECT_EQ(kept.blur, r.photo->blur);
    EXPECT_FALSE(kept.faceBlurred);
    for (const auto& point : kept.posture.points) EXPECT_FALSE(point);
    EXPECT_EQ(document.record(), otherSide(r));
    // What the record file keeps of it opens again.
    EXPECT_EQ(fromJson(toJson(document.record(), std::nullopt)), document.record());

    document.setRecord(r, QString(), false);
    document.startNew();
    EXPECT_FALSE(document.photo());
}

// Whether the evaluator chose about the face: asked for an unsaved photo or a
// recovered copy's, not for one opened from its file or saved; it goes with the
// photo to the other side, and not to a new record or another photo. A face
// blurred is a choice made.
TEST(Document, TheFaceBlurChoiceGoesWithThePhoto) {
    Record r = everythingSet();
    r.photo = test::samplePhoto();
    r.photo->faceBlurred = false;
    Document document;
    auto chosen = [&] { return document.photoState().faceBlurChosen(); };
    EXPECT_FALSE(chosen());
    document.setFaceBlur(FaceBlur::Declined);  // no photo: nothing to choose about
    EXPECT_FALSE(chosen());
    EXPECT_EQ(document.undoStack()->count(), 0);

    document.setRecord(r, QString(), true);  // a recovered copy, say
    EXPECT_FALSE(chosen());
    document.startOtherSide();
    EXPECT_FALSE(chosen());
    document.setFaceBlur(FaceBlur::Declined);
    document.startOtherSide();
    EXPECT_TRUE(chosen());
    EXPECT_EQ(document.identification().side, Side::Right);

    // A recovered copy of a saved record may hold a photo placed since.
    document.setRecord(r, QStringLiteral("/tmp/ana.rula"), true);
    EXPECT_FALSE(chosen());
    document.setRecord(r, QStringLiteral("/tmp/ana.rula"), false);
    EXPECT_TRUE(chosen());
    document.startOtherSide();
    EXPECT_TRUE(chosen());
    document.clearPhoto();
    EXPECT_FALSE(chosen());
    document.setPhoto(*r.photo);
    EXPECT_FALSE(chosen());
    document.markSaved(QStringLiteral("/tmp/ana-izquierdo.rula"));
    EXPECT_TRUE(chosen());
    EXPECT_EQ(document.photoState().faceBlur, FaceBlur::Declined);
    document.startNew();
    EXPECT_FALSE(chosen());

    Record without = everythingSet();
    document.setRecord(without, QStringLiteral("/tmp/ana.rula"), false);
    EXPECT_FALSE(chosen());

    Record blurred = everythingSet();
    blurred.photo = test::samplePhoto();
    document.setRecord(blurred, QString(), true);
    EXPECT_EQ(document.photoState().faceBlur, FaceBlur::Blurred);
    EXPECT_TRUE(chosen());
}

// An ellipse the program placed follows the points, in the command that moves
// them; one the evaluator placed, or one of a photo opened again (its kept pixels
// blurred where it was), stays where it is.
TEST(DocumentTest, TheProgramsEllipseFollowsThePointsInTheSameCommand) {
    using posture::Joint;
    Document document;
    PhotoState start;
    start.photo = QImage(400, 300, QImage::Format_RGB32);
    start.photo.fill(Qt::gray);
    document.setPhotoState(start);
    PhotoState blurred = document.photoState();
    const QRectF byDefault(150, 0, 100, 75);
    blurred.faceBlur = FaceBlur::Blurred;
    blurred.blur = byDefault;
    blurred.blurByProgram = true;
    document.setPhotoState(blurred);

    posture::Posture p = document.photoState().posture;
    p[Joint::Ear] = posture::Point{200, 60};
    document.setPosture(p);
    EXPECT_EQ(document.photoState().blur, byDefault);  // no shoulder: nothing suggested
    p[Joint::Shoulder] = posture::Point{200, 100};
    document.setPosture(p);
    const std::optional<QRectF> head = suggestedBlur(p);
    ASSERT_TRUE(head);
    EXPECT_EQ(document.photoState().blur, head);
    EXPECT_TRUE(head->contains(QPointF(200, 60)));
    // Named and undone as the point it moves with.
    EXPECT_EQ(document.undoStack()->undoText(), QStringLiteral("colocar el hombro"));
    document.undoStack()->undo();
    EXPECT_FALSE(document.photoState().posture[Joint::Shoulder]);
    EXPECT_EQ(document.photoState().blur, byDefault);
    document.undoStack()->redo();
    EXPECT_EQ(document.photoState().blur, head);
    // Through the whole state too, as the photo window changes it.
    PhotoState moved = document.photoState();
    moved.posture[Joint::Ear] = posture::Point{260, 50};
    document.setPhotoState(moved);
    EXPECT_EQ(document.photoState().blur, suggestedBlur(moved.posture));
    EXPECT_NE(document.photoState().blur, head);

    // The evaluator's ellipse stays.
    const QRectF placed(20, 20, 60, 60);
    document.setFaceBlur(FaceBlur::Blurred, placed);
    p = document.photoState().posture;
    p[Joint::Ear] = posture::Point{210, 40};
    document.setPosture(p);
    EXPECT_EQ(document.photoState().blur, placed);

    // So does a reopened one.
    Record record;
    record.photo = test::samplePhoto();
    document.setRecord(record, QString(), false);
    const std::optional<QRectF> kept = document.photoState().blur;
    ASSERT_TRUE(kept);
    EXPECT_FALSE(document.photoState().blurByProgram);
    p = document.photoState().posture;
    p[Joint::Ear] = posture::Point{9, 2};
    document.setPosture(p);
    EXPECT_EQ(document.photoState().posture[Joint::Ear], p[Joint::Ear]);
    EXPECT_EQ(document.photoState().blur, kept);
}

// The suggested ellipse on joints marked by hand (tests/pose/hand_marked.csv):
// it holds the ear and the face ahead of it toward the nose (the forehead and
// chin taken half the ear-to-nose length either side of that line), and not the
// wrist or the knuckles of a hand raised beside the head.
TEST(DocumentTest, TheSuggestedEllipseHoldsTheHeadAndNotTheHand) {
    using posture::Joint;
    using posture::Point;
    struct Marked {
        const char* photo;
        posture::View view;
        Point ear, shoulder, hip, wrist, knuckles, nose;
        bool faceAcross;  // the forehead and chin are estimated (a lateral view)
    };
    const Marked cases[] = {
        // Bent over a camera at eye level, the hand at its grip below the face.
        {"camera.png",
         posture::View::RightLateral,
         {188, 140},
         {142, 138},
         {40, 390},
         {205, 238},
         {222, 222},
         {254, 165},
         true},
        // Facing the camera, the hand holding a ball beside the chin.
        {"basketball1.png",
         posture::View::Frontal,
         {67, 117},
         {50, 155},
         {62, 293},
         {130, 160},
         {144, 151},
         {92, 121},
         false},
    };
    auto inside = [](const QRectF& e, Point q) {
        const double dx = (q.x - e.center().x()) / (e.width() / 2);
        const double dy = (q.y - e.center().y()) / (e.height() / 2);
        return dx * dx + dy * dy <= 1;
    };
    for (const Marked& c : cases) {
        SCOPED_TRACE(c.photo);
        posture::Posture p;
        p.view = c.view;
        p[Joint::Ear] = c.ear;
        p[Joint::Shoulder] = c.shoulder;
        p[Joint::Hip] = c.hip;
        const std::optional<QRectF> alone = suggestedBlur(p);
        p[Joint::Wrist] = c.wrist;
        p[Joint::Knuckles] = c.knuckles;
        const std::optional<QRectF> e = suggestedBlur(p);
        ASSERT_TRUE(alone && e);
        EXPECT_TRUE(inside(*e, c.ear));
        EXPECT_TRUE(inside(*e, c.nose));
        if (c.faceAcross) {
            const double ux = c.nose.x - c.ear.x, uy = c.nose.y - c.ear.y;
            const Point mid{(c.ear.x + c.nose.x) / 2, (c.ear.y + c.nose.y) / 2};
            EXPECT_TRUE(inside(*e, {mid.x + uy / 2, mid.y - ux / 2}));
            EXPECT_TRUE(inside(*e, {mid.x - uy / 2, mid.y + ux / 2}));
        }
        EXPECT_FALSE(inside(*e, c.wrist));
        EXPECT_FALSE(inside(*e, c.knuckles));
        // Kept off the hand only where it reached it, and never smaller than half.
        EXPECT_TRUE(alone->contains(*e));
        EXPECT_GE(e->width(), kSmallestHeadScale * alone->width());
    }
    // A hand on the face itself cannot be left out: the head is shrunk no further.
    posture::Posture onFace;
    onFace[Joint::Ear] = Point{200, 60};
    onFace[Joint::Shoulder] = Point{200, 100};
    const QRectF whole = *suggestedBlur(onFace);
    onFace[Joint::Knuckles] = Point{205, 60};
    const QRectF smallest = *suggestedBlur(onFace);
    EXPECT_NEAR(smallest.width(), kSmallestHeadScale * whole.width(), 1e-9);
    EXPECT_TRUE(smallest.contains(QPointF(200, 60)));
}

// A photo made from an image larger than kept: its points and its face ellipse
// scaled with it, a point on the far edge still on it.
TEST(PhotoFromImage, ScalesThePointsToTheKeptImage) {
    posture::Posture p;
    p[posture::Joint::Shoulder] = posture::Point{1000, 500};
    p[posture::Joint::Hip] = posture::Point{4096, 2048};
    p.vertical = posture::VerticalReference{{0, 0}, {4096, 1024}};
    const Photo photo =
        keptPhoto(test::testImage(QSize(4096, 2048)), p, true, QRectF(100, 200, 400, 600));
    EXPECT_EQ(photo.size, QSize(2048, 1024));
    EXPECT_EQ(photoImage(photo).size(), QSize(2048, 1024));
    EXPECT_EQ(photo.posture[posture::Joint::Shoulder], (posture::Point{500, 250}));
    EXPECT_EQ(photo.posture[posture::Joint::Hip], (posture::Point{2048, 1024}));
    EXPECT_EQ(photo.posture.vertical->b, (posture::Point{2048, 512}));
    EXPECT_EQ(*photo.blur, QRectF(50, 100, 200, 300));
    EXPECT_TRUE(photo.faceBlurred);
    EXPECT_FALSE(photo.posture[posture::Joint::Elbow]);
}

// The record's photo made from the photo as edited: its points scaled with the
// kept image; its pixels encoded once for each photo and blur, not again for a
// point moved nor for an undo back to pixels already kept; blurred, the kept
// pixels are made again while the unblurred ones stay in memory.
TEST(Document, TheRecordsPhotoIsMadeFromThePhotoAsEdited) {
    Document document;
    PhotoState state;
    state.photo = test::testImage(QSize(4096, 2048));
    state.posture[posture::Joint::Shoulder] = posture::Point{1000, 500};
    document.setPhotoState(state);
    EXPECT_EQ(document.undoStack()->undoText(), QStringLiteral("poner la foto"));
    ASSERT_TRUE(document.photo());
    EXPECT_EQ(document.photo()->size, QSize(2048, 1024));
    EXPECT_EQ(document.photo()->posture[posture::Joint::Shoulder], (posture::Point{500, 250}));
    const QByteArray first = document.photo()->jpeg;

    posture::Posture moved = document.photoState().posture;
    moved[posture::Joint::Elbow] = posture::Point{2000, 1000};
    document.setPosture(moved);
    EXPECT_EQ(document.undoStack()->undoText(), QStringLiteral("colocar el codo"));
    EXPECT_EQ(document.photo()->posture[posture::Joint::Elbow], (posture::Point{1000, 500}));
    EXPECT_EQ(document.photo()->jpeg.constData(), first.constData());  // not encoded again

    document.setFaceBlur(FaceBlur::Blurred, QRectF(0, 0, 400, 400));
    EXPECT_TRUE(document.photo()->faceBlurred);
    EXPECT_EQ(document.photo()->blur, QRectF(0, 0, 200, 200));
    EXPECT_NE(document.photo()->jpeg, first);
    EXPECT_EQ(document.photoState().photo, state.photo);  // the unblurred pixels kept
    document.undoStack()->undo();
    EXPECT_FALSE(document.photo()->faceBlurred);
    EXPECT_EQ(document.photo()->jpeg.constData(), first.constData());
}

TEST(Document, ScoresAreTheScorersWithTheProgramsTables) {
    scoreTables() = ScoreTables{};
    loadTables(scoreTables(), std::filesystem::path(KINTORA_DATA_DIR));
    Document document;
    EXPECT_FALSE(document.scores().has_value());  // nothing answered
    document.setRecord(everythingSet(), QString(), false);
    const std::optional<ScoreReport> expected =
        computeScores(everythingSet().answers, scoreTables());
    ASSERT_TRUE(expected.has_value());
    const std::optional<ScoreReport> scores = document.scores();
    ASSERT_TRUE(scores.has_value());
    EXPECT_EQ(scores->grand, expected->grand);
    EXPECT_EQ(scores->scoreC, expected->scoreC);
    EXPECT_EQ(scores->scoreD, expected->scoreD);
}

// A recovery copy is the record's own bytes, in the record's key order, with its
// "recovery" object last; it is read back with the record in one pass.
class RecoveryNotes : public test::RecordTest {};

TEST_F(RecoveryNotes, FollowTheRecordsBytesAndAreReadInOnePass) {
    const Record record = everythingSet();
    const RecoveryNote note{QStringLiteral("/home/ana/Documentos/ana «1».rula"),
                            QDateTime(QDate(2026, 12, 15), QTime(9, 30, 5, 120), Qt::UTC)};
    const QByteArray plain = toJson(record, std::nullopt);
    const QByteArray copy = toJson(record, std::nullopt, &note);
    ASSERT_TRUE(plain.endsWith("\n}\n"));
    EXPECT_TRUE(copy.startsWith(plain.chopped(3) + ",\n    \"recovery\": {")) << copy.toStdString();

    const QString file = path(QStringLiteral("1-0.rula"));
    write(file, copy);
    std::optional<RecoveryNote> read;
    EXPECT_EQ(load(file, &read), record);
    ASSERT_TRUE(read.has_value());
    EXPECT_EQ(*read, note);
    // A record file has none.
    write(file, plain);
    EXPECT_EQ(load(file, &read), record);
    EXPECT_FALSE(read.has_value());
}

// A recovery copy is a record: the photo's bytes in it as they were, its points.
TEST_F(RecoveryNotes, CarryThePhoto) {
    Record record = everythingSet();
    record.photo = test::samplePhoto();
    const RecoveryNote note{QString(), QDateTime(QDate(2026, 12, 15), QTime(9, 30), Qt::UTC)};
    const QString file = path(QStringLiteral("1-0.rula"));
    write(file, toJson(record, std::nullopt, &note));
    std::optional<RecoveryNote> read;
    const Record copy = load(file, &read);
    EXPECT_EQ(copy, record);
    EXPECT_EQ(copy.photo->jpeg, record.photo->jpeg);
    ASSERT_TRUE(read.has_value());
    EXPECT_EQ(*read, note);
}

// A recovery copy keeps where each point came from and the answers taken from
// the photo, as the record file does.
TEST_F(RecoveryNotes, CarryThePointsOriginsAndTheAnswersFromThePhoto) {
    Record record = everythingSet();
    record.photo = test::samplePhoto();
    record.photo->posture.setOrigin(posture::Joint::Hip, posture::Origin::Proposed);
    record.photo->posture.setOrigin(posture::Joint::Elbow, posture::Origin::Moved);
    record.fromPhoto = {{posture::Question::Trunk, 22.6}};
    const RecoveryNote note{QString(), QDateTime(QDate(2026, 12, 15), QTime(9, 30), Qt::UTC)};
    const QString file = path(QStringLiteral("1-1.rula"));
    write(file, toJson(record, std::nullopt, &note));
    const Record copy = load(file);
    EXPECT_EQ(copy.photo->posture.origin(posture::Joint::Hip), posture::Origin::Proposed);
    EXPECT_EQ(copy, record);
}

// -- Undo and redo ------------------------------------------------------------

// The photo the undo cases start from: the sample's points but the wrist, its
// face not blurred.
Photo startingPhoto() {
    posture::Posture p = test::samplePhoto().posture;
    p[posture::Joint::Wrist].reset();
    return keptPhoto(test::testImage(QSize(16, 12)), p, false, {});
}

// One kind of change: what it does to a saved record with a photo, the signal it
// sends, and how the undo stack names it.
struct Kind {
    const char* name;
    std::function<void(Document&)> change;
    void (Document::*signal)();
    const char* text;
};
void PrintTo(const Kind& k, std::ostream* os) { *os << k.name; }

posture::Posture movedPosture(const Document& d, void (*move)(posture::Posture&)) {
    posture::Posture p = d.photo()->posture;
    move(p);
    return p;
}

const Kind kKinds[] = {
    {"OneAnswer", [](Document& d) { d.setAnswer(kAnswerFields[0], 3); }, &Document::answersChanged,
     "cambiar la posición del brazo"},
    {"ABoxOfTheNeck", [](Document& d) { d.setAnswer(kAnswerFields[11], 1); },
     &Document::answersChanged, "cambiar la posición del cuello"},
    {"TheWristTwist", [](Document& d) { d.setAnswer(kAnswerFields[8], 2); },
     &Document::answersChanged, "cambiar el giro de la muñeca"},
    {"EveryAnswer", [](Document& d) { d.setAnswers(everythingSet().answers); },
     &Document::answersChanged, "cambiar las respuestas"},
    {"Identification",
     [](Document& d) {
         Identification id = d.identification();
         id.worker = QStringLiteral("Luis");
         d.setIdentification(id);
     },
     &Document::identificationChanged, "cambiar los datos de la evaluación"},
    {"AnotherPhoto",
     [](Document& d) { d.setPhoto(keptPhoto(test::testImage(QSize(20, 10)), {}, false, {})); },
     &Document::photoChanged, "cambiar la foto"},
    {"NoPhoto", [](Document& d) { d.clearPhoto(); }, &Document::photoChanged, "quitar la foto"},
    {"TheFaceBlurred",
     [](Document& d) {
         Photo photo =
             keptPhoto(photoImage(*d.photo()), d.photo()->posture, true, QRectF(5.5, 0, 5, 4));
         d.setPhoto(photo);
     },
     &Document::photoChanged, "cambiar el difuminado de la cara"},
    {"TheElbowMoved",
     [](Document& d) {
         d.setPosture(movedPosture(d, [](posture::Posture& p) {
             p[posture::Joint::Elbow] = posture::Point{10, 8};
         }));
     },
     &Document::photoChanged, "mover el codo"},
    {"TheWristPlaced",
     [](Document& d) {
         d.setPosture(movedPosture(d, [](posture::Posture& p) {
             p[posture::Joint::Wrist] = posture::Point{12, 6};
         }));
     },
     &Document::photoChanged, "colocar la muñeca"},
    {"TheKneeTakenAway",
     [](Document& d) {
         d.setPosture(
             movedPosture(d, [](posture::Posture& p) { p[posture::Joint::Knee].reset(); }));
     },
     &Document::photoChanged, "quitar la rodilla"},
    {"TwoPointsMoved",
     [](Document& d) {
         d.setPosture(movedPosture(d, [](posture::Posture& p) {
             p[posture::Joint::Elbow] = posture::Point{10, 8};
             p[posture::Joint::Hip] = posture::Point{3, 10};
         }));
     },
     &Document::photoChanged, "mover los puntos"},
    {"TheVertical",
     [](Document& d) {
         d.setPosture(movedPosture(d, [](posture::Posture& p) {
             p.vertical = posture::VerticalReference{{3, 11}, {4, 1}};
         }));
     },
     &Document::photoChanged, "cambiar la vertical"},
    {"TheView",
     [](Document& d) {
         d.setPosture(
             movedPosture(d, [](posture::Posture& p) { p.view = posture::View::Frontal; }));
     },
     &Document::photoChanged, "cambiar la vista"},
};

// Counts each signal the document sends.
struct Signals {
    explicit Signals(Document& d) {
        for (auto [signal, count] :
             {std::pair{&Document::answersChanged, &answers},
              std::pair{&Document::identificationChanged, &identification},
              std::pair{&Document::photoChanged, &photo}, std::pair{&Document::changed, &changed}})
            QObject::connect(&d, signal, [count] { ++*count; });
    }
    int of(void (Document::*signal)()) const {
        return signal == &Document::answersChanged          ? answers
               : signal == &Document::identificationChanged ? identification
                                                            : photo;
    }
    int total() const { return answers + identification + photo; }
    int answers = 0, identification = 0, photo = 0, changed = 0;
};

class UndoRedo : public ::testing::TestWithParam<Kind> {};

// Each kind of change is one command named by what it changes; undo gives the
// record back as it was saved, unmodified, and redo the change, modified again;
// each step sends the part's signal (and no other part's) and changed(), and
// makes a new revision.
TEST_P(UndoRedo, GivesEachPartBackWithItsSignal) {
    const Kind& kind = GetParam();
    Document document;
    Record saved = everythingSet();
    saved.answers = AssessmentAnswers{};
    saved.photo = startingPhoto();
    document.setRecord(saved, QStringLiteral("/tmp/ana.rula"), false);
    ASSERT_EQ(document.undoStack()->count(), 0);
    const quint64 opened = document.revision();

    Signals sent(document);
    kind.change(document);
    const Record changed = document.record();
    ASSERT_NE(changed, saved);
    EXPECT_EQ(document.undoStack()->count(), 1);
    EXPECT_EQ(document.undoStack()->undoText(), QString::fromUtf8(kind.text));
    EXPECT_TRUE(document.isModified());
    EXPECT_EQ(sent.of(kind.signal), 1);
    EXPECT_EQ(sent.total(), 1);
    EXPECT_EQ(sent.changed, 1);
    const quint64 afterChange = document.revision();
    EXPECT_GT(afterChange, opened);

    document.undoStack()->undo();
    EXPECT_EQ(document.record(), saved);
    EXPECT_FALSE(document.isModified());
    EXPECT_EQ(sent.of(kind.signal), 2);
    EXPECT_EQ(sent.total(), 2);
    EXPECT_EQ(sent.changed, 2);
    EXPECT_GT(document.revision(), afterChange);
    EXPECT_EQ(document.undoStack()->redoText(), QString::fromUtf8(kind.text));

    document.undoStack()->redo();
    EXPECT_EQ(document.record(), changed);
    EXPECT_TRUE(document.isModified());
    EXPECT_EQ(sent.of(kind.signal), 3);
    EXPECT_EQ(sent.total(), 3);
    EXPECT_EQ(sent.changed, 3);
}

INSTANTIATE_TEST_SUITE_P(EveryKind, UndoRedo, ::testing::ValuesIn(kKinds),
                         [](const auto& info) { return std::string(info.param.name); });

// The modified state follows the stack's clean index: back at the save it is
// unmodified, either side of it modified; a change on top of an undone one drops
// the redo, and the save point with it when the save was after it.
// Answers taken from the photo are marked with their angles in one command; a
// later change of one answer by any other command drops its mark only, and undo
// brings it back. A confirmation is a command of its own, named for the joint.
TEST(UndoRedoFromPhoto, AnAnswerChangedOtherwiseLosesItsMarkUntilUndone) {
    Document d;
    d.setPhoto(startingPhoto());
    AssessmentAnswers a = d.answers();
    a.neck = 1;
    a.trunk = 3;
    // An angle no record file holds marks nothing: the record must open again.
    d.setAnswersFromPhoto(a, {{posture::Question::Neck, 8.3},
                              {posture::Question::Trunk, 22.6},
                              {posture::Question::Wrist, std::nan("")},
                              {posture::Question::UpperArm, 190}});
    const FromPhoto both{{posture::Question::Neck, 8.3}, {posture::Question::Trunk, 22.6}};
    EXPECT_EQ(d.fromPhoto(), both);
    EXPECT_EQ(d.record().fromPhoto, both);
    const int steps = d.undoStack()->count();

    // The same answer set again by its window changes nothing; another drops
    // that mark.
    d.setAnswer(*std::find_if(kAnswerFields.begin(), kAnswerFields.end(),
                              [](const AnswerField& f) { return f.key == std::string("neck"); }),
                1);
    EXPECT_EQ(d.undoStack()->count(), steps);
    EXPECT_EQ(d.fromPhoto(), both);
    a.trunk = 2;
    a.force = 2;
    d.setAnswers(a);
    EXPECT_EQ(d.fromPhoto(), (FromPhoto{{posture::Question::Neck, 8.3}}));
    d.undoStack()->undo();
    EXPECT_EQ(d.fromPhoto(), both);
    EXPECT_EQ(d.answers().trunk, 3);
    d.undoStack()->undo();
    EXPECT_TRUE(d.fromPhoto().empty());
    d.undoStack()->redo();
    EXPECT_EQ(d.fromPhoto(), both);

    // Confirming a proposed point: one command, undone back to proposed.
    posture::Posture p = d.photoState().posture;
    p.setOrigin(posture::Joint::Hip, posture::Origin::Proposed);
    p.setOrigin(posture::Joint::Elbow, posture::Origin::Proposed);
    d.setPosture(p);
    d.setPosture(posture::confirmed(d.photoState().posture, posture::Joint::Hip));
    EXPECT_EQ(d.undoStack()->undoText(), QStringLiteral("confirmar la cadera"));
    EXPECT_EQ(d.photoState().posture.origin(posture::Joint::Hip), posture::Origin::Confirmed);
    EXPECT_EQ(d.photo()->posture.origin(posture::Joint::Hip), posture::Origin::Confirmed);
    d.setPosture(posture::allConfirmed(d.photoState().posture));
    EXPECT_EQ(d.undoStack()->undoText(), QStringLiteral("confirmar el codo"));
    d.undoStack()->undo();
    d.undoStack()->undo();
    EXPECT_TRUE(posture::unchecked(d.photoState().posture, posture::Joint::Hip));
    p.setOrigin(posture::Joint::Shoulder, posture::Origin::Proposed);
    d.setPosture(p);
    d.setPosture(posture::allConfirmed(p));
    EXPECT_EQ(d.undoStack()->undoText(), QStringLiteral("confirmar los puntos"));
    // A point moved is moved, and one taken away has no origin left.
    const posture::Posture movedHip =
        posture::moved(d.photoState().posture, posture::Joint::Hip, posture::Point{5, 11});
    EXPECT_EQ(movedHip.origin(posture::Joint::Hip), posture::Origin::Moved);
    posture::Posture gone = movedHip;
    gone[posture::Joint::Hip].reset();
    d.setPosture(gone);
    EXPECT_EQ(d.photoState().posture.origin(posture::Joint::Hip), posture::Origin::Placed);
}

TEST(UndoRedoModified, FollowsWhereTheRecordWasSaved) {
    Document document;
    const AnswerField& upperArm = kAnswerFields[0];
    document.setAnswer(upperArm, 1);
    document.markSaved(QStringLiteral("/tmp/ana.rula"));
    document.setAnswer(upperArm, 2);
    EXPECT_TRUE(document.isModified());
    QUndoStack* stack = document.undoStack();
    stack->undo();
    EXPECT_FALSE(document.isModified());
    EXPECT_EQ(document.answers().upperArm, 1);
    stack->undo();
    EXPECT_TRUE(document.isModified());  // before the save: not what the file holds
    EXPECT_EQ(document.answers().upperArm, 0);
    stack->redo();
    EXPECT_FALSE(document.isModified());
    stack->undo();
    document.setAnswer(upperArm, 3);  // the save can no longer be reached
    EXPECT_FALSE(stack->canRedo());
    EXPECT_TRUE(document.isModified());
    document.setAnswer(upperArm, 0);
    EXPECT_TRUE(document.isModified());  // equal to nothing, but saved as 1
}

// An unsaved empty record holds nothing to save however it got there; a
// recovered copy and the other side hold changes until saved, undo or not.
TEST(UndoRedoModified, AnEmptyRecordHasNoneAndARecoveredCopyKeepsItsOwn) {
    Document document;
    document.setAnswer(kAnswerFields[0], 1);
    EXPECT_TRUE(document.isModified());
    document.undoStack()->undo();
    EXPECT_FALSE(document.isModified());

    document.setRecord(everythingSet(), QStringLiteral("/tmp/ana.rula"), true);
    EXPECT_TRUE(document.isModified());
    document.setAnswer(kAnswerFields[0], 1);
    document.undoStack()->undo();
    EXPECT_TRUE(document.isModified());
    document.markSaved(QStringLiteral("/tmp/ana.rula"));
    EXPECT_FALSE(document.isModified());

    document.startOtherSide();
    EXPECT_TRUE(document.isModified());
    EXPECT_FALSE(document.undoStack()->canUndo());
}

// Putting another record in place clears the stack: nothing of the record that
// went can be undone into the one that came.
TEST(UndoRedoReplaced, EveryReplacementStartsAfresh) {
    const std::pair<const char*, std::function<void(Document&)>> replacements[] = {
        {"setRecord", [](Document& d) { d.setRecord(everythingSet(), QString(), false); }},
        {"startNew", [](Document& d) { d.startNew(); }},
        {"startOtherSide", [](Document& d) { d.startOtherSide(); }},
    };
    for (const auto& [name, replace] : replacements) {
        SCOPED_TRACE(name);
        Document document;
        document.setRecord(everythingSet(), QStringLiteral("/tmp/ana.rula"), false);
        document.setAnswer(kAnswerFields[0], 1);
        Identification id = document.identification();
        id.worker = QStringLiteral("Luis");
        document.setIdentification(id);
        ASSERT_EQ(document.undoStack()->count(), 2);
        replace(document);
        const Record replaced = document.record();
        EXPECT_EQ(document.undoStack()->count(), 0);
        EXPECT_FALSE(document.undoStack()->canUndo());
        document.undoStack()->undo();
        EXPECT_EQ(document.record(), replaced);
    }
}

// The face's blur is a change of its own, undone and redone; a photo saved
// unasked was declined with the change that put it there, undone and redone
// with it; another photo is not asked about.
TEST(UndoRedoPhoto, TheFaceBlurChoiceComesBackWithItsPhoto) {
    Document document;
    Photo unblurred = test::samplePhoto();
    unblurred.faceBlurred = false;
    document.setPhoto(unblurred);
    document.setFaceBlur(FaceBlur::Declined);
    EXPECT_EQ(document.undoStack()->undoText(), QStringLiteral("cambiar el difuminado de la cara"));
    document.undoStack()->undo();
    ASSERT_TRUE(document.photo());
    EXPECT_EQ(document.photoState().faceBlur, FaceBlur::NotAsked);
    document.undoStack()->undo();
    EXPECT_FALSE(document.photo());
    EXPECT_FALSE(document.photoState().faceBlurChosen());
    document.undoStack()->redo();
    document.undoStack()->redo();
    EXPECT_EQ(document.photoState().faceBlur, FaceBlur::Declined);
    // Another photo, not yet asked about: undone, the choice of the first is back.
    document.setPhoto(keptPhoto(test::testImage(QSize(20, 10)), {}, false, {}));
    EXPECT_FALSE(document.photoState().faceBlurChosen());
    document.undoStack()->undo();
    EXPECT_EQ(document.photo(), unblurred);
    EXPECT_EQ(document.photoState().faceBlur, FaceBlur::Declined);
    document.undoStack()->redo();
    EXPECT_FALSE(document.photoState().faceBlurChosen());
    // Saved unasked: declined, and so again after its undo and redo.
    document.markSaved(QDir::temp().filePath(QStringLiteral("foto.rula")));
    EXPECT_EQ(document.photoState().faceBlur, FaceBlur::Declined);
    document.undoStack()->undo();
    document.undoStack()->redo();
    EXPECT_EQ(document.photoState().faceBlur, FaceBlur::Declined);
    EXPECT_FALSE(document.isModified());
}
// A draft stays one until the evaluator saves it, and only with its own photo:
// saved, undone, or given another photo, it is a record like any other; the
// other side of a draft is none.
class Drafts : public test::RecordTest {};

TEST_F(Drafts, ADraftIsNoLongerOneOnceSavedOrGivenAnotherPhoto) {
    Record r;
    r.photo = test::samplePhoto();
    r.draft = Draft{};
    r.draft->severalPeople = true;
    const QString file = path(QStringLiteral("borrador.rula"));
    save(file, r, std::nullopt);

    Document document;
    ASSERT_TRUE(document.open(file).isEmpty());
    ASSERT_TRUE(document.draft());
    EXPECT_EQ(document.draft(), r.draft);
    // A recovery copy, unlike a save, is still the draft.
    EXPECT_TRUE(document.record().draft);
    EXPECT_TRUE(document.save(path(QStringLiteral("revisada.rula"))).isEmpty());
    EXPECT_FALSE(document.draft());
    EXPECT_FALSE(load(path(QStringLiteral("revisada.rula"))).draft);
    // The file it came from is left a draft.
    EXPECT_TRUE(load(file).draft);

    ASSERT_TRUE(document.open(file).isEmpty());
    Photo other = *r.photo;
    other.jpeg = keptPhoto(test::testImage(QSize(20, 10)), {}).jpeg;
    other.size = QSize(20, 10);
    other.posture = {};
    other.blur.reset();
    document.setPhoto(other);
    EXPECT_FALSE(document.draft());
    document.undoStack()->undo();
    EXPECT_FALSE(document.draft());

    ASSERT_TRUE(document.open(file).isEmpty());
    r.identification.side = Side::Left;
    EXPECT_FALSE(otherSide(r).draft);
}

// A frame of a video as the photo window hands it: its face's blur declined.
PhotoState videoFrame() {
    PhotoState frame;
    frame.photo = test::testImage(QSize(32, 24));
    frame.faceBlur = FaceBlur::Declined;
    return frame;
}

// The frame and the video's summary are one command: undone, the photo there
// before is back without a summary; another photo or none takes the summary
// away with it, and undone gives it back.
TEST(DocumentVideo, TheFrameAndTheSummaryComeAndGoTogether) {
    Document document;
    document.setPhoto(test::samplePhoto());
    const Photo before = *document.photo();
    int photoSignals = 0;
    QObject::connect(&document, &Document::photoChanged, [&] { ++photoSignals; });

    const VideoSummary video = test::sampleVideo();
    EXPECT_EQ(document.setVideoFrame(videoFrame(), video), QString());
    EXPECT_EQ(photoSignals, 1);
    EXPECT_EQ(document.undoStack()->undoText(), QStringLiteral("usar el fotograma del vídeo"));
    EXPECT_EQ(document.record().video, video);
    EXPECT_EQ(document.photo()->size, QSize(32, 24));
    EXPECT_EQ(formatVersionOf(document.record()), 3);
    document.undoStack()->undo();
    EXPECT_EQ(document.photo(), before);
    EXPECT_FALSE(document.video());
    document.undoStack()->redo();
    EXPECT_EQ(document.video(), video);
    // The same again changes nothing.
    const int count = document.undoStack()->count();
    document.setVideoFrame(document.photoState(), video);
    EXPECT_EQ(document.undoStack()->count(), count);

    // Points moved on the frame keep the summary; another photo, or none, does not.
    posture::Posture moved;
    moved[posture::Joint::Elbow] = posture::Point{3, 4};
    document.setPosture(moved);
    EXPECT_EQ(document.video(), video);
    PhotoState other = videoFrame();
    other.photo = test::testImage(QSize(20, 10));
    document.setPhotoState(other);
    EXPECT_FALSE(document.video());
    document.undoStack()->undo();
    EXPECT_EQ(document.video(), video);
    document.clearPhoto();
    EXPECT_FALSE(document.video());
    document.undoStack()->undo();
    document.setPhoto(test::samplePhoto());
    EXPECT_FALSE(document.video());
    document.undoStack()->undo();
    // Taken away alone, the frame stays the photo.
    document.clearVideo();
    EXPECT_EQ(document.undoStack()->undoText(), QStringLiteral("quitar el vídeo"));
    EXPECT_FALSE(document.video());
    EXPECT_EQ(document.photo()->size, QSize(32, 24));
    document.undoStack()->undo();
    EXPECT_EQ(document.video(), video);
}

TEST(DocumentVideo, ASummaryAFileCannotHoldIsRefusedChangingNothing) {
    Document document;
    VideoSummary video = test::sampleVideo();
    video.frameTime = 61;
    EXPECT_TRUE(document.setVideoFrame(videoFrame(), video).contains(u"«video.frameTime»"));
    EXPECT_EQ(document.undoStack()->count(), 0);
    EXPECT_FALSE(document.photoState().hasPhoto());
    // Nor is a summary set without a frame.
    EXPECT_EQ(document.setVideoFrame(PhotoState{}, test::sampleVideo()), QString());
    EXPECT_FALSE(document.video());
}

class DocumentVideoFiles : public test::RecordTest {};

TEST_F(DocumentVideoFiles, ASavedSummaryOpensAgainWithItsFrame) {
    Document document;
    document.setIdentification(test::sampleRecord().identification);
    ASSERT_EQ(document.setVideoFrame(videoFrame(), test::sampleVideo()), QString());
    const QString file = path(QStringLiteral("vídeo.rula"));
    ASSERT_EQ(document.save(file), QString());
    // Saved, the choice about the face holds for the frame after undo and redo.
    document.undoStack()->undo();
    document.undoStack()->redo();
    EXPECT_EQ(document.photoState().faceBlur, FaceBlur::Declined);
    Document opened;
    ASSERT_EQ(opened.open(file), QString());
    EXPECT_EQ(opened.video(), test::sampleVideo());
    EXPECT_EQ(opened.record(), document.record());
}

}  // namespace
}  // namespace kintora::record
