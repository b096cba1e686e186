// Records that keep a video's summary beside the frame chosen as their photo:
// what is saved opens as it was, in a recovery copy too, and a summary no clip
// could give is refused naming the value.
#include <gtest/gtest.h>

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <cmath>
#include <limits>

#include "record/record_file.h"
#include "tests/record/record_test_support.h"

namespace kintora::record::test {
namespace {

// These tests take one sample record with a video and check it from three sides. The fixture's
// test writes it to files and reads it back. The value tests turn it into JSON, change one value
// through `withVideoValue` and `replaced`, and hand the bytes to `fromJson`, or give an altered
// summary straight to `videoProblem`. The last test needs no JSON: it asks a summary in memory
// about each side.
class VideoRecords : public RecordTest {};

// The sample record with its photo, chosen from the sample clip.
Record sampleWithVideo() {
    Record r = sampleRecord();
    r.photo = samplePhoto();
    r.video = sampleVideo();
    return r;
}

// Both sides of a clip analysed, the left one never scored.
VideoSummary bothSides() {
    VideoSummary v = sampleVideo();
    // Two samples, at 0 and 30 of a length of 60, carry no score, so the side has an entry in the
    // map but no worst moment.
    v.sides[Side::Left] = cycle::summarize({{0, {}, std::nullopt}, {30, {}, std::nullopt}}, 60);
    return v;
}

TEST_F(VideoRecords, OpenAsSavedAndTheirRecoveryCopiesKeepTheSummary) {
    Record r = sampleWithVideo();
    r.video = bothSides();
    // The version follows from the content: 3 with the video, and 2 further down for the same
    // record once the video is taken out.
    EXPECT_EQ(formatVersionOf(r), 3);
    const QString file = path(QStringLiteral("video.rula"));
    save(file, r, std::nullopt);
    const QByteArray bytes = bytesOf(file);
    const Record opened = load(file);
    EXPECT_EQ(opened, r);
    // Writing the opened record again must give the same bytes, which also catches a difference
    // that `==` on records would not compare. Both writings pass `std::nullopt` for the scores, or
    // they could not match.
    EXPECT_EQ(toJson(opened, std::nullopt), bytes);
    // The name alone reaches the file; the left side's empty timeline is kept.
    EXPECT_TRUE(bytes.contains("\"file\": \"encajado-línea2.mp4\""));
    // An assertion, because `at` on the next line throws when the side is missing. A side analysed
    // without a score must stay distinct from a side that is absent.
    ASSERT_TRUE(opened.video->sides.contains(Side::Left));
    EXPECT_FALSE(opened.video->sides.at(Side::Left).worst);

    // A recovery copy is written by the same writer and read in the same pass.
    const RecoveryNote note{file, QDateTime(QDate(2027, 1, 5), QTime(10, 30), Qt::UTC)};
    const QString copy = path(QStringLiteral("copy.rula"));
    write(copy, toJson(r, std::nullopt, &note));
    std::optional<RecoveryNote> read;
    EXPECT_EQ(load(copy, &read), r);
    // An optional equals a plain value only when it holds one, so this also fails if `load` left
    // `read` empty.
    EXPECT_EQ(read, note);

    // A record without a video has no "video" key and keeps its version.
    Record without = r;
    // Only the video goes; the photo stays, so the lower version and the missing key are due to
    // the video alone.
    without.video.reset();
    EXPECT_EQ(formatVersionOf(without), 2);
    EXPECT_FALSE(toJson(without, std::nullopt).contains("\"video\""));
}

// `object` with the value at `keys` replaced, or removed for an undefined value.
QJsonObject replaced(QJsonObject object, QStringList keys, const QJsonValue& value) {
    // The list is passed by value, so taking its first key leaves the caller's list whole. It must
    // not be empty here: the recursion goes on only while keys remain.
    const QString key = keys.takeFirst();
    // Qt's JSON objects are values, so the changed inner copy has to be stored back at each level.
    // For `video.sides.right.runs` the calls go through `video`, `sides` and `right`, and the last
    // one sets `runs`. A level that is missing reads as an empty object, so a misspelt path adds
    // keys instead of failing.
    if (!keys.isEmpty())
        object[key] = replaced(object[key].toObject(), keys, value);
    else if (value.isUndefined())
        object.remove(key);
    else
        object[key] = value;
    return object;
}

QByteArray withVideoValue(const QString& at, const QJsonValue& value) {
    const QJsonObject root =
        QJsonDocument::fromJson(toJson(sampleWithVideo(), std::nullopt)).object();
    return QJsonDocument(replaced(root, at.split(u'.'), value)).toJson();
}

// Each row is appended as one nested element: `rows({{0, 5}})` gives `[[0,5]]`, a list with a
// single row of two numbers.
QJsonArray rows(std::initializer_list<QJsonArray> list) {
    QJsonArray a;
    for (const QJsonArray& row : list) a.append(row);
    return a;
}

TEST(VideoValues, EachOutOfItsRangeIsRefusedNamingIt) {
    // An undefined value tells `replaced` to remove the key, so these cases expect the "falta"
    // message.
    const QJsonValue none = QJsonValue::Undefined;
    const QString right = QStringLiteral("video.sides.right.");
    const QJsonArray tooMany = [] {
        QJsonArray runs;
        // The bound is inclusive, which makes one run more than `kMaxRuns`. Each run starts where
        // the one before ends (0 to 0.01, 0.01 to 0.02), so none overlap, and the message must
        // name the list, not a row.
        for (std::size_t i = 0; i <= cycle::kMaxRuns; ++i)
            runs.append(QJsonArray{double(i) / 100, double(i + 1) / 100, 3});
        return runs;
    }();
    // `at` is the dotted path to change and `named` the text the message must contain. The closing
    // quote mark matters: «video.sides.right.runs» does not match a message about
    // «video.sides.right.runs[1]».
    const struct {
        QString at;
        QJsonValue value;
        QString named;
    } cases[] = {
        {QStringLiteral("video"), QStringLiteral("clip.mp4"), QStringLiteral("«video»")},
        {QStringLiteral("video.file"), none, QStringLiteral("falta «video.file»")},
        {QStringLiteral("video.file"), QStringLiteral("/home/ana/clip.mp4"),
         QStringLiteral("«video.file»")},
        {QStringLiteral("video.file"), QStringLiteral("clips\\a.mp4"),
         QStringLiteral("«video.file»")},
        {QStringLiteral("video.file"), QStringLiteral(".."), QStringLiteral("«video.file»")},
        {QStringLiteral("video.file"), QString(), QStringLiteral("«video.file»")},
        {QStringLiteral("video.size"), -1, QStringLiteral("«video.size»")},
        {QStringLiteral("video.size"), 1.5, QStringLiteral("«video.size»")},
        {QStringLiteral("video.size"), QStringLiteral("48213504"), QStringLiteral("«video.size»")},
        {QStringLiteral("video.sha256"), QStringLiteral("8ce98eeb"),
         QStringLiteral("«video.sha256»")},
        {QStringLiteral("video.sha256"), QString(64, u'g'), QStringLiteral("«video.sha256»")},
        {QStringLiteral("video.length"), 0, QStringLiteral("«video.length»")},
        {QStringLiteral("video.length"), 1e12, QStringLiteral("«video.length»")},
        {QStringLiteral("video.frameTime"), 60.5, QStringLiteral("«video.frameTime»")},
        {QStringLiteral("video.frameTime"), -1, QStringLiteral("«video.frameTime»")},
        {QStringLiteral("video.sides.unspecified"), QJsonObject{},
         QStringLiteral("«video.sides.unspecified»")},
        {QStringLiteral("video.sides.right"), 3, QStringLiteral("«video.sides.right»")},
        {right + "runs", none, QStringLiteral("falta «video.sides.right.runs»")},
        // Runs overlapping, going back in time, past the clip's end, of no length,
        // or not rows of three numbers.
        {right + "runs", rows({{0, 12, 3}, {11, 15, 7}}),
         QStringLiteral("«video.sides.right.runs[1]»")},
        {right + "runs", rows({{12, 15, 7}, {0, 12, 3}}),
         QStringLiteral("«video.sides.right.runs[1]»")},
        {right + "runs", rows({{0, 61, 3}}), QStringLiteral("«video.sides.right.runs[0]»")},
        {right + "runs", rows({{5, 5, 3}}), QStringLiteral("«video.sides.right.runs[0]»")},
        {right + "runs", rows({{0, 5}}), QStringLiteral("«video.sides.right.runs[0]»")},
        {right + "runs", rows({{0, 5, 2.5}}), QStringLiteral("«video.sides.right.runs[0]»")},
        {right + "runs", QJsonArray{3}, QStringLiteral("«video.sides.right.runs[0]»")},
        {right + "runs", tooMany, QStringLiteral("«video.sides.right.runs»")},
        {right + "scoredSeconds", 61, QStringLiteral("«video.sides.right.scoredSeconds»")},
        {right + "levelShares", QJsonArray{0.5, 0.5, 0.25, 0},
         QStringLiteral("«video.sides.right.levelShares»")},
        {right + "levelShares", QJsonArray{1.5, 0, 0, 0},
         QStringLiteral("«video.sides.right.levelShares»")},
        {right + "levelShares", QJsonArray{0.5, 0.5, 0},
         QStringLiteral("«video.sides.right.levelShares»")},
        {right + "worst.grand", 0, QStringLiteral("«video.sides.right.worst.grand»")},
        {right + "worst.time", 70, QStringLiteral("«video.sides.right.worst.time»")},
        {right + "worst.options.wrist", 4,
         QStringLiteral("«video.sides.right.worst.options.wrist»")},
        {right + "worst.options", none, QStringLiteral("falta «video.sides.right.worst.options»")},
        {right + "longestHeld.end", 10, QStringLiteral("«video.sides.right.longestHeld.end»")},
        {right + "sustained", rows({{12, 15}, {14, 16}}),
         QStringLiteral("«video.sides.right.sustained[1]»")},
        {right + "heldOverAMinute", 0, QStringLiteral("«video.sides.right.heldOverAMinute»")},
        {right + "repeatsPerMinute", -1, QStringLiteral("«video.sides.right.repeatsPerMinute»")},
    };
    for (const auto& c : cases) {
        // A JSON document holds an array or an object, so the value is wrapped in an array to be
        // printed. The cut at 80 keeps the list of too many runs from flooding the output.
        SCOPED_TRACE(c.at.toStdString() + " " +
                     QJsonDocument(QJsonArray{c.value})
                         .toJson(QJsonDocument::Compact)
                         .left(80)
                         .toStdString());
        try {
            // The next line is reached only when the value was accepted. An exception of another
            // type is not caught here and fails the test.
            fromJson(withVideoValue(c.at, c.value));
            ADD_FAILURE() << "read";
        } catch (const RecordError& e) {
            EXPECT_TRUE(e.message().contains(c.named)) << e.what();
        }
    }
    // The sample itself reads, and a version 2 file's "video" is a key it does
    // not know.
    EXPECT_EQ(fromJson(withVideoValue(QStringLiteral("video.size"), 0)).video->size, 0);
    // The document is made into a version 2 one by lowering its number and removing `fromPhoto`.
    // Its `video` object stays in, and must be ignored, not refused.
    QJsonObject v2 = QJsonDocument::fromJson(toJson(sampleWithVideo(), std::nullopt)).object();
    v2[QStringLiteral("version")] = 2;
    v2.remove(QStringLiteral("fromPhoto"));
    EXPECT_FALSE(fromJson(QJsonDocument(v2).toJson()).video);
}

// What the document is given to keep is checked by the reader's own rules.
TEST(VideoValues, AProblemIsSaidBeforeAnyFileIsWritten) {
    // An empty string means that there is no problem.
    EXPECT_EQ(videoProblem(sampleVideo()), QString());
    EXPECT_EQ(videoProblem(bothSides()), QString());
    VideoSummary late = sampleVideo();
    // The end is moved past the clip's, as in the `{0, 61, 3}` row above. The index counts from
    // zero, so `[2]` holds while the sample's right side has three runs.
    late.sides[Side::Right].runs.back().period.end = 61;
    EXPECT_TRUE(videoProblem(late).contains(QStringLiteral("«video.sides.right.runs[2]»")))
        << videoProblem(late).toStdString();
    VideoSummary nan = sampleVideo();
    // NaN compares false with every bound, so a check that only asks whether a value is too low or
    // too high would let it pass.
    nan.sides[Side::Right].levelShare[0] = std::numeric_limits<double>::quiet_NaN();
    EXPECT_FALSE(videoProblem(nan).isEmpty());
    VideoSummary folder = sampleVideo();
    folder.fileName = QStringLiteral("/tmp/clip.mp4");
    EXPECT_TRUE(videoProblem(folder).contains(QStringLiteral("«video.file»")));
}

TEST(VideoValues, MuscleUseIsProposedForTheSideAssessed) {
    VideoSummary v = bothSides();
    EXPECT_FALSE(proposesMuscleUse(v, Side::Right));
    v.sides[Side::Left].heldOverAMinute = true;
    // The left side's flag must not count for the right.
    EXPECT_FALSE(proposesMuscleUse(v, Side::Right));
    EXPECT_TRUE(proposesMuscleUse(v, Side::Left));
    // With no side specified, the left's flag is enough, although the right has none.
    EXPECT_TRUE(proposesMuscleUse(v, Side::Unspecified));
    // Repetition alone is enough: the right side's `heldOverAMinute` was never set here.
    v.sides[Side::Right].repeatsPerMinute = 4.5;
    v.sides.erase(Side::Left);
    EXPECT_TRUE(proposesMuscleUse(v, Side::Right));
    // A side without a summary gives false, not an exception.
    EXPECT_FALSE(proposesMuscleUse(v, Side::Left));
    // The addresses are compared: the result points into the map itself, so it must not outlive
    // that entry.
    EXPECT_EQ(sideSummaryOf(v, Side::Unspecified), &v.sides.at(Side::Right));
}

}  // namespace
}  // namespace kintora::record::test
