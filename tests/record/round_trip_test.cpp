// Records written and read again: what is saved is what opens, byte for byte, and
// the scores written are the scores given.
#include <gtest/gtest.h>

#include <QJsonDocument>
#include <QJsonObject>
#include <QRegularExpression>
#include <cmath>
#include <random>
#include <vector>

#include "core/action_level.h"
#include "core/error.h"
#include "core/score_tables.h"
#include "record/record_file.h"
#include "tests/record/record_test_support.h"

namespace kintora::record::test {
namespace {

// Characters the texts are drawn from: letters, the Spanish accents and signs,
// JSON's own quote and backslash, and emoji (two UTF-16 units each).
const QStringList kPieces = [] {
    QStringList pieces;
    for (const QChar c : QStringLiteral("abcXYZ019 .,;:-_'\"\\/áéíóúñÑüç¿¡ÁÉÍÓÚÜ€ºª"))
        pieces << QString(c);
    pieces << QStringLiteral("🦺") << QStringLiteral("👷");
    return pieces;
}();

class Random {
public:
    explicit Random(unsigned seed) : engine_(seed) {}

    int between(int min, int max) { return std::uniform_int_distribution(min, max)(engine_); }
    bool coin() { return between(0, 1) == 1; }

    // A text of exactly `length` UTF-16 units; line breaks only when `lines`.
    QString text(int length, bool lines) {
        QString s;
        while (s.size() < length) {
            QString piece = lines && between(0, 15) == 0 ? QStringLiteral("\n")
                                                         : kPieces[between(0, kPieces.size() - 1)];
            if (s.size() + piece.size() > length) piece = QStringLiteral("x");
            s += piece;
        }
        return s;
    }
    // Empty, longest, or anything between.
    QString field(int maxLength, bool lines) {
        switch (between(0, 3)) {
            case 0:
                return {};
            case 1:
                return text(maxLength, lines);
            default:
                return text(between(1, maxLength), lines);
        }
    }

    AssessmentAnswers answers() {
        AssessmentAnswers a;
        a.upperArm = between(0, 4);
        a.upperArmRotated = coin();
        a.upperArmAbducted = coin();
        a.armSupported = coin();
        a.lowerArm = between(0, 2);
        a.lowerArmAcrossOrOut = coin();
        a.wrist = between(0, 3);
        a.wristDeviated = coin();
        a.wristTwist = between(0, 2);
        a.neck = between(0, 4);
        a.neckSideBent = coin();
        a.neckTwisted = coin();
        a.trunk = between(0, 4);
        a.trunkTwisted = coin();
        a.trunkSideBent = coin();
        a.legs = between(0, 3);
        a.muscleUse = between(0, 2);
        a.force = between(0, 6);
        return a;
    }
    // Every option chosen, mostly: so that most records have scores.
    AssessmentAnswers answered() {
        AssessmentAnswers a = answers();
        for (int AssessmentAnswers::*option :
             {&AssessmentAnswers::upperArm, &AssessmentAnswers::lowerArm, &AssessmentAnswers::wrist,
              &AssessmentAnswers::wristTwist, &AssessmentAnswers::neck, &AssessmentAnswers::trunk,
              &AssessmentAnswers::legs, &AssessmentAnswers::muscleUse, &AssessmentAnswers::force})
            if (a.*option == 0) a.*option = 1;
        return a;
    }

    double coordinate(int extent) {
        switch (between(0, 5)) {
            case 0:
                return 0;
            case 1:
                return extent;  // on the far edge: still on the photo
            case 2:
                return between(0, extent);
            default:
                return std::uniform_real_distribution<double>(0, extent)(engine_);
        }
    }
    posture::Point point(QSize frame) {
        return {coordinate(frame.width()), coordinate(frame.height())};
    }
    // A small photo of any proportions, or now and then one at the longest side
    // a record keeps, with any of the points placed.
    Photo photo() {
        const QSize size = between(0, 40) == 0 ? QSize(2048, between(1, 2048))
                                               : QSize(between(1, 48), between(1, 48));
        posture::Posture p;
        p.view = static_cast<posture::View>(between(0, 2));
        for (posture::Joint joint : posture::kJoints)
            if (coin()) p[joint] = point(size);
        if (coin()) p.vertical = posture::VerticalReference{point(size), point(size)};
        std::optional<QRectF> blur;
        if (coin()) {
            const posture::Point centre = point(size);
            const double w = between(1, size.width() * 2), h = between(1, size.height() * 2);
            blur = QRectF(centre.x - w / 2, centre.y - h / 2, w, h);
        }
        const Photo photo = keptPhoto(testImage(size), p, coin(), blur);
        EXPECT_EQ(photo.size, size);  // kept at its size: the points are as given
        return photo;
    }

    Identification identification() {
        Identification id;
        for (QString Identification::*field :
             {&Identification::company, &Identification::workstation, &Identification::task,
              &Identification::worker, &Identification::evaluator})
            id.*field = this->field(kMaxFieldLength, false);
        id.observations = field(kMaxObservationsLength, true);
        if (between(0, 4) != 0) id.date = QDate(2000, 1, 1).addDays(between(0, 365 * 40));
        id.side = static_cast<Side>(between(0, 2));
        return id;
    }

private:
    std::mt19937 engine_;
};

// The records of the edges, then random ones.
std::vector<Record> records() {
    std::vector<Record> out;
    out.push_back({});  // nothing answered, nothing said
    Record all;         // every option at its last, every box ticked, every field full
    all.answers = {4, true, true, true, 2, true, 3, true, 2, 4, true, true, 4, true, true, 3, 2, 6};
    Random random(1);
    for (QString Identification::*field :
         {&Identification::company, &Identification::workstation, &Identification::task,
          &Identification::worker, &Identification::evaluator})
        all.identification.*field = random.text(kMaxFieldLength, false);
    all.identification.observations = random.text(kMaxObservationsLength, true);
    all.identification.date = QDate(9999, 12, 31);
    for (Side side : {Side::Unspecified, Side::Right, Side::Left}) {
        all.identification.side = side;
        out.push_back(all);
    }
    Record emoji;  // longest fields of emoji only: two units each
    for (QString Identification::*field :
         {&Identification::company, &Identification::workstation, &Identification::task,
          &Identification::worker, &Identification::evaluator})
        emoji.identification.*field = QStringLiteral("🦺👷").repeated(kMaxFieldLength / 4);
    emoji.identification.observations =
        QStringLiteral("🦺👷").repeated(kMaxObservationsLength / 4);
    emoji.identification.date = QDate(1, 1, 1);
    out.push_back(emoji);
    out.push_back(sampleRecord());

    Random r(20261215);
    for (int i = 0; i < 300; ++i) {
        Record record;
        record.answers = i % 3 == 0 ? r.answers() : r.answered();
        record.identification = r.identification();
        out.push_back(record);
    }
    for (int i = 0; i < 60; ++i) {
        Record record;
        record.answers = r.answered();
        record.identification = r.identification();
        record.photo = r.photo();
        out.push_back(record);
    }
    Record sample = sampleRecord();
    sample.photo = samplePhoto();
    out.push_back(sample);
    return out;
}

class RoundTrip : public RecordTest {
protected:
    static void SetUpTestSuite() { loadTables(tables_, KINTORA_DATA_DIR); }
    // The scores the program would show: none when the tables cannot score the
    // answers (a neck score Table B has no row for).
    static std::optional<ScoreReport> scoresOf(const AssessmentAnswers& answers) {
        try {
            return computeScores(answers, tables_);
        } catch (const kintora::Error&) {
            return std::nullopt;
        }
    }
    static ScoreTables tables_;
};
ScoreTables RoundTrip::tables_;

void expectScoresWritten(const QByteArray& bytes, const std::optional<ScoreReport>& scores) {
    const QJsonObject root = QJsonDocument::fromJson(bytes).object();
    ASSERT_EQ(root.contains(QStringLiteral("scores")), scores.has_value());
    if (!scores) return;
    const QJsonObject s = root.value(QStringLiteral("scores")).toObject();
    const auto at = [&s](const char* key) { return s.value(QLatin1String(key)).toInt(-1); };
    const BodyPartScores& p = scores->parts;
    EXPECT_EQ(at("upperArm"), p.upperArm);
    EXPECT_EQ(at("lowerArm"), p.lowerArm);
    EXPECT_EQ(at("wrist"), p.wrist);
    EXPECT_EQ(at("wristTwist"), p.wristTwist);
    EXPECT_EQ(at("neck"), p.neck);
    EXPECT_EQ(at("trunk"), p.trunk);
    EXPECT_EQ(at("legs"), p.legs);
    EXPECT_EQ(at("muscleUse"), p.muscleUse);
    EXPECT_EQ(at("force"), p.force);
    EXPECT_EQ(at("postureA"), scores->postureA);
    EXPECT_EQ(at("postureB"), scores->postureB);
    EXPECT_EQ(at("scoreC"), scores->scoreC);
    EXPECT_EQ(at("scoreD"), scores->scoreD);
    EXPECT_EQ(at("grand"), scores->grand);
    EXPECT_EQ(at("actionLevel"), actionLevel(scores->grand).value());
    EXPECT_EQ(s.value(QStringLiteral("actionLevelText")).toString().toStdString(),
              actionLevelText(*actionLevel(scores->grand)));
}

TEST_F(RoundTrip, SavedRecordsOpenEqualWithTheSameBytesAndTheirScores) {
    const QString file = path(QStringLiteral("evaluación ñ 🦺.rula"));
    int scored = 0;
    for (const Record& record : records()) {
        SCOPED_TRACE(toJson(record, std::nullopt).toStdString());
        const std::optional<ScoreReport> scores = scoresOf(record.answers);
        scored += scores.has_value();
        save(file, record, scores);
        const QByteArray bytes = bytesOf(file);
        ASSERT_EQ(bytes, toJson(record, scores));
        // Earlier Kintora opens every record without a photo.
        EXPECT_EQ(QJsonDocument::fromJson(bytes)[QLatin1String("version")].toInt(),
                  record.photo ? 2 : 1);

        const Record opened = load(file);
        ASSERT_EQ(opened, record);
        // Opened and saved again, as the program does: the same bytes.
        EXPECT_EQ(toJson(opened, scoresOf(opened.answers)), bytes);
        expectScoresWritten(bytes, scores);
        // A person's editor or another program may not keep the layout: still the record.
        EXPECT_EQ(fromJson(QJsonDocument::fromJson(bytes).toJson(QJsonDocument::Compact)), record);
    }
    EXPECT_GT(scored, 150);  // the scores were really written for most
    EXPECT_EQ(entries(dir_.path()), QStringList{QStringLiteral("evaluación ñ 🦺.rula")});
}

// U+FEFF, the byte-order mark's character, is a character like any other inside a
// text, even at its start, where a JSON reader would take it, written raw, for a mark.
TEST_F(RoundTrip, TextsBeginningWithTheByteOrderMarkCharacterKeepIt) {
    const QString file = path(QStringLiteral("marcas.rula"));
    Record record = sampleRecord();
    for (QString Identification::*field :
         {&Identification::company, &Identification::workstation, &Identification::task,
          &Identification::worker, &Identification::evaluator, &Identification::observations})
        record.identification.*field = QStringLiteral("\uFEFFa\uFEFFb");
    record.identification.evaluator = QStringLiteral("\uFEFF");
    save(file, record, std::nullopt);
    const QByteArray bytes = bytesOf(file);
    EXPECT_FALSE(bytes.contains("\xEF\xBB\xBF")) << bytes.toStdString();
    const Record opened = load(file);
    EXPECT_EQ(opened.identification.company, QStringLiteral("\uFEFFa\uFEFFb"));
    EXPECT_EQ(opened.identification.evaluator, QStringLiteral("\uFEFF"));
    EXPECT_EQ(opened, record);
    EXPECT_EQ(toJson(opened, std::nullopt), bytes);
}

// The format's documentation's example number `n` (from 0), in the order the
// document gives them; empty when it has fewer.
QByteArray documentedExample(int n) {
    const QString doc = QString::fromUtf8(RecordTest::bytesOf(QStringLiteral(KINTORA_FORMAT_DOC)));
    QRegularExpressionMatchIterator blocks =
        QRegularExpression(QStringLiteral("```json\n(.*?\n)```"),
                           QRegularExpression::DotMatchesEverythingOption)
            .globalMatch(doc);
    for (int i = 0; blocks.hasNext(); ++i) {
        const QRegularExpressionMatch m = blocks.next();
        if (i == n) return m.captured(1).toUtf8();
    }
    return {};
}

// The example in the format's documentation is a file the program writes.
TEST_F(RoundTrip, TheDocumentedExampleIsWhatTheProgramWrites) {
    const QByteArray example = documentedExample(0);
    ASSERT_FALSE(example.isEmpty());
    const Record record = fromJson(example);
    EXPECT_EQ(record, sampleRecord());
    EXPECT_EQ(toJson(record, scoresOf(record.answers)), example);
}

// So is the example of a record with a photo (version 2), the documentation's
// second: its JPEG is the one the encoder of the day made, kept as it is.
TEST_F(RoundTrip, TheDocumentedExampleWithAPhotoIsWhatTheProgramWrites) {
    const QByteArray example = documentedExample(1);
    ASSERT_FALSE(example.isEmpty());
    const Record record = fromJson(example);
    Record expected = sampleRecord();
    expected.photo = samplePhoto();
    ASSERT_TRUE(record.photo);
    expected.photo->jpeg = record.photo->jpeg;
    EXPECT_EQ(record, expected);
    EXPECT_EQ(photoImage(*record.photo).size(), QSize(16, 12));
    EXPECT_EQ(toJson(record, scoresOf(record.answers)), example);
    // The angles written for information are those measured on the points.
    const QJsonObject angles =
        QJsonDocument::fromJson(example)[QLatin1String("photo")][QLatin1String("angles")]
            .toObject();
    const posture::Angles measured = posture::measure(record.photo->posture);
    ASSERT_TRUE(measured.trunkFlexion && measured.elbowFlexion);
    EXPECT_NEAR(angles[QLatin1String("trunkFlexion")].toDouble(), *measured.trunkFlexion, 0.05);
    EXPECT_NEAR(angles[QLatin1String("elbowFlexion")].toDouble(), *measured.elbowFlexion, 0.05);
    EXPECT_TRUE(angles[QLatin1String("upperArmAbduction")].isNull());  // a side view
}

// The sample record with its photo, its points' origins of every kind and two
// answers taken from the photo: the documentation's version 3 example.
Record sampleWithOrigins() {
    Record r = sampleRecord();
    r.photo = samplePhoto();
    using posture::Joint;
    using posture::Origin;
    posture::Posture& p = r.photo->posture;
    p.setOrigin(Joint::Shoulder, Origin::Confirmed);
    p.setOrigin(Joint::Elbow, Origin::Moved);
    p.setOrigin(Joint::Hip, Origin::Confirmed);
    p.setOrigin(Joint::Knee, Origin::Proposed);
    p.setOrigin(Joint::Ear, Origin::Proposed);
    r.fromPhoto = {{posture::Question::UpperArm, 60.2}, {posture::Question::Trunk, 22.6}};
    return r;
}

// The example of version 3, the documentation's third.
TEST_F(RoundTrip, TheDocumentedExampleWithOriginsIsWhatTheProgramWrites) {
    const QByteArray example = documentedExample(2);
    ASSERT_FALSE(example.isEmpty());
    const Record record = fromJson(example);
    Record expected = sampleWithOrigins();
    ASSERT_TRUE(record.photo);
    expected.photo->jpeg = record.photo->jpeg;
    EXPECT_EQ(record, expected);
    EXPECT_EQ(toJson(record, scoresOf(record.answers)), example);
}

// The example of a record whose photo is a video's frame, the documentation's
// fourth.
TEST_F(RoundTrip, TheDocumentedExampleWithAVideoIsWhatTheProgramWrites) {
    const QByteArray example = documentedExample(3);
    ASSERT_FALSE(example.isEmpty());
    const Record record = fromJson(example);
    Record expected = sampleWithOrigins();
    expected.video = sampleVideo();
    ASSERT_TRUE(record.photo);
    expected.photo->jpeg = record.photo->jpeg;
    EXPECT_EQ(record, expected);
    EXPECT_EQ(toJson(record, scoresOf(record.answers)), example);
}

// What makes a record version 3, and what leaves it as before: a record whose
// points the evaluator placed, with no answer taken from the photo, is the
// version 2 file it was, byte for byte, even after its points went through the
// proposal and back.
TEST_F(RoundTrip, OnlyOriginsAndAnswersFromThePhotoMakeVersionThree) {
    using posture::Joint;
    using posture::Origin;
    Record placed = sampleRecord();
    placed.photo = samplePhoto();
    EXPECT_EQ(formatVersionOf(placed), 2);
    EXPECT_EQ(formatVersionOf(sampleRecord()), 1);
    const QByteArray v2 = toJson(placed, std::nullopt);
    EXPECT_FALSE(v2.contains("origins"));
    EXPECT_FALSE(v2.contains("fromPhoto"));
    // An origin of a point not placed is none: nothing to keep.
    Record unplaced = placed;
    unplaced.photo->posture.setOrigin(Joint::OtherHip, Origin::Proposed);
    EXPECT_EQ(toJson(unplaced, std::nullopt), v2);

    struct Case {
        const char* what;
        Record record;
    };
    Record proposed = placed, confirmed = placed, moved = placed, marked = sampleRecord(),
           both = sampleWithOrigins();
    proposed.photo->posture.setOrigin(Joint::Knee, Origin::Proposed);
    confirmed.photo->posture.setOrigin(Joint::Hip, Origin::Confirmed);
    moved.photo->posture.setOrigin(Joint::Elbow, Origin::Moved);
    // Answers taken from a photo taken away since: "photo" is null.
    marked.fromPhoto = {{posture::Question::Neck, -12.5}};
    const Case cases[] = {{"proposed", proposed},
                          {"confirmed", confirmed},
                          {"moved", moved},
                          {"answers without a photo", marked},
                          {"both", both}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(formatVersionOf(c.record), 3);
        const QString file = path(QStringLiteral("v3.rula"));
        save(file, c.record, std::nullopt);
        const QByteArray bytes = bytesOf(file);
        EXPECT_TRUE(bytes.contains("\"version\": 3,"));
        const Record opened = load(file);
        EXPECT_EQ(opened, c.record);
        EXPECT_EQ(toJson(opened, std::nullopt), bytes);
    }
    EXPECT_TRUE(toJson(marked, std::nullopt).contains("\"photo\": null"));
}

// The view is kept in the record and read from it: a record seen from either
// side or from the front reopens with its view, and its angles are measured for
// that view (the same points lean forward seen from the left, backward seen from
// the right, and give no flexion from the front).
TEST_F(RoundTrip, TheViewIsKeptAndTheAnglesAreMeasuredForIt) {
    posture::Posture p;
    using posture::Joint;
    p[Joint::Hip] = posture::Point{200, 250};
    p[Joint::Shoulder] =
        posture::Point{150, 250 - 50 * std::sqrt(3.0)};  // 30 degrees to the photo's left
    p[Joint::Ear] = posture::Point{140, 120};
    p[Joint::Elbow] = posture::Point{110, 230};
    p[Joint::Wrist] = posture::Point{160, 280};
    p[Joint::OtherShoulder] = posture::Point{260, 160};
    p[Joint::OtherHip] = posture::Point{250, 250};
    const struct {
        posture::View view;
        const char* key;
        std::optional<double> trunk;
        bool abduction;
    } cases[] = {
        {posture::View::LeftLateral, "leftLateral", 30.0, false},
        {posture::View::Frontal, "frontal", std::nullopt, true},
        {posture::View::RightLateral, "rightLateral", -30.0, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.key);
        p.view = c.view;
        Record record = sampleRecord();
        record.photo = keptPhoto(testImage(QSize(400, 300)), p);
        const QString file = path(QString::fromLatin1(c.key) + QStringLiteral(".rula"));
        save(file, record, scoresOf(record.answers));
        const QJsonObject written =
            QJsonDocument::fromJson(bytesOf(file))[QLatin1String("photo")].toObject();
        EXPECT_EQ(written[QLatin1String("view")].toString(), QLatin1String(c.key));

        const Record back = load(file);
        ASSERT_TRUE(back.photo);
        EXPECT_EQ(back.photo->posture.view, c.view);
        const posture::Angles angles = posture::measure(back.photo->posture);
        ASSERT_EQ(angles.trunkFlexion.has_value(), c.trunk.has_value());
        if (c.trunk) {
            EXPECT_NEAR(*angles.trunkFlexion, *c.trunk, 1e-6);
        }
        EXPECT_EQ(angles.upperArmAbduction.has_value(), c.abduction);
        EXPECT_TRUE(angles.elbowFlexion.has_value());
    }
    // The view read is the file's: the right side's file with its view changed by
    // hand opens as seen from the left.
    QByteArray edited = bytesOf(path(QStringLiteral("rightLateral.rula")));
    ASSERT_EQ(edited.count("\"rightLateral\""), 1);
    edited.replace("\"rightLateral\"", "\"leftLateral\"");
    write(path(QStringLiteral("edited.rula")), edited);
    const Record back = load(path(QStringLiteral("edited.rula")));
    ASSERT_TRUE(back.photo);
    EXPECT_EQ(back.photo->posture.view, posture::View::LeftLateral);
    EXPECT_NEAR(posture::measure(back.photo->posture).trunkFlexion.value_or(0), 30, 1e-6);
}

TEST(Identification, IsEmptyWithNoTextAndNoSideWhateverTheDate) {
    Identification id;
    id.date = QDate(2026, 12, 15);
    EXPECT_TRUE(id.isEmpty());
    for (QString Identification::*field :
         {&Identification::company, &Identification::workstation, &Identification::task,
          &Identification::worker, &Identification::evaluator, &Identification::observations}) {
        Identification one = id;
        one.*field = QStringLiteral(" ");
        EXPECT_FALSE(one.isEmpty());
    }
    for (Side side : {Side::Right, Side::Left}) {
        Identification one = id;
        one.side = side;
        EXPECT_FALSE(one.isEmpty());
    }
}

// A draft made from a photo: the sample's identification, no answer, every
// point proposed and the pose model's landmarks, two of them hardly seen and
// some off the photo: the documentation's version 3 draft example.
Record sampleDraft() {
    Record r;
    r.identification = sampleRecord().identification;
    r.photo = samplePhoto();
    for (posture::Joint j : posture::kJoints)
        if (r.photo->posture[j]) r.photo->posture.setOrigin(j, posture::Origin::Proposed);
    r.photo->faceBlurred = true;
    r.photo->blur = QRectF(8.5, 0.25, 6, 5.5);
    Draft draft;
    for (std::size_t i = 0; i < draft.landmarks.size(); ++i)
        draft.landmarks[i] = {0.5 * double(i) - 2, 12.5 - 0.25 * double(i),
                              i % 7 == 3 ? 0.25 : 0.875};
    draft.severalPeople = true;
    r.draft = draft;
    return r;
}

// The draft's example, the documentation's fifth; a draft is of a photo, and
// its landmarks are checked as the rest of the file is.
TEST_F(RoundTrip, TheDocumentedDraftIsWhatTheProgramWritesAndItsLandmarksAreRead) {
    const QByteArray example = documentedExample(4);
    ASSERT_FALSE(example.isEmpty());
    const Record record = fromJson(example);
    Record expected = sampleDraft();
    ASSERT_TRUE(record.photo);
    expected.photo->jpeg = record.photo->jpeg;
    EXPECT_EQ(record, expected);
    EXPECT_EQ(formatVersionOf(record), 3);
    EXPECT_EQ(toJson(record, scoresOf(record.answers)), example);

    // Without the draft, the same record is a record like any other.
    Record reviewed = record;
    reviewed.draft.reset();
    EXPECT_FALSE(toJson(reviewed, std::nullopt).contains("\"draft\""));
    EXPECT_EQ(fromJson(toJson(reviewed, std::nullopt)), reviewed);
    // No photo, no draft: none is written, and a file that has one is refused.
    Record photoless = record;
    photoless.photo.reset();
    EXPECT_FALSE(toJson(photoless, std::nullopt).contains("\"draft\""));

    QJsonObject root = QJsonDocument::fromJson(example).object();
    const auto refused = [](const QJsonObject& o, const char* what) {
        SCOPED_TRACE(what);
        try {
            fromJson(QJsonDocument(o).toJson());
            ADD_FAILURE() << "read";
        } catch (const RecordError& e) {
            EXPECT_TRUE(e.message().contains(QLatin1String("draft"))) << e.what();
        }
    };
    QJsonObject noPhoto = root;
    noPhoto[QLatin1String("photo")] = QJsonValue::Null;
    refused(noPhoto, "no photo");
    const auto withLandmark = [&](const char* name, const char* key, const QJsonValue& value) {
        QJsonObject o = root;
        QJsonObject draft = o[QLatin1String("draft")].toObject();
        QJsonObject landmarks = draft[QLatin1String("landmarks")].toObject();
        QJsonObject l = landmarks[QLatin1String(name)].toObject();
        if (value.isUndefined())
            l.remove(QLatin1String(key));
        else
            l[QLatin1String(key)] = value;
        landmarks[QLatin1String(name)] = l;
        draft[QLatin1String("landmarks")] = landmarks;
        o[QLatin1String("draft")] = draft;
        return o;
    };
    refused(withLandmark("nose", "visibility", 1.5), "visibility over 1");
    refused(withLandmark("left_hip", "x", QStringLiteral("3")), "a text");
    refused(withLandmark("left_hip", "y", 1e9), "far off the photo");
    refused(withLandmark("right_knee", "x", QJsonValue::Undefined), "x missing");
    QJsonObject fewer = root;
    QJsonObject draft = fewer[QLatin1String("draft")].toObject();
    QJsonObject landmarks = draft[QLatin1String("landmarks")].toObject();
    landmarks.remove(QLatin1String("nose"));
    draft[QLatin1String("landmarks")] = landmarks;
    fewer[QLatin1String("draft")] = draft;
    refused(fewer, "a landmark missing");
    QJsonObject notObject = root;
    notObject[QLatin1String("draft")] = true;
    refused(notObject, "not an object");
}

}  // namespace
}  // namespace kintora::record::test
